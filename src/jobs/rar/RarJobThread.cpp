// The worker procedure of the RAR job and the probe of a lone argument: the
// parts of the job that talk to the job state.
#include "RarEngine.h"
#include "RarJob.h"

#include <unistd.h>

#include "job/JobState.h"
#include "format/rar/RarContext.h"
#include "format/rar/RarCrypto.h"
#include "RarJobSink.h"
#include "format/rar/RarVolume.h"

namespace {

// The probe of a lone argument that could not open it has said so, and
// the run would only say it again.
bool ProbeFoundNoArchive(const job::JobState& job, const std::string& archive) {
  return !job.m_errors.empty() && job.m_errors.back() == rarmsg::CannotOpen(archive).text &&
         ::access(archive.c_str(), F_OK) != 0;
}

}  // namespace

unsigned RarJobThread(job::JobState& job) {
  RarJobSink sink(job);
  CRarContext context(sink);
  job.m_totalBytes.store(0, std::memory_order_relaxed);
  job.m_doneBytes.store(0, std::memory_order_relaxed);
  if (job.m_paths.empty() || ProbeFoundNoArchive(job, job.m_paths[0])) {
    job.PostMessage(UWM_JOB_END, 0);
    return 0;
  }
  context.m_test = job.m_testOnly != 0;
  std::string password;
  if (job.m_passwordGiven) {
    password = job.m_password;
  } else if (!job.m_savedPassword.empty()) {
    password = job.m_savedPassword;
  }
  const int code = RunRarEngine(context, job.m_paths[0], job.m_destination, password);
  base::SecureWipe(password.data(), password.size());
  if (code == RAR_NEED_PASSWORD) {
    job.PostMessage(UWM_ASK_PASSWORD, 0, 0);
  } else if (code == RAR_BAD_PASSWORD) {
    job.PostMessage(UWM_WRONG_PASSWORD, 0, 0);
  } else {
    job.PostMessage(UWM_JOB_END, 0, 0);
  }
  return 0;
}

bool ProbeRarArchive(job::JobState& job, const std::string& path) {
  RarJobSink sink(job);
  CRarContext context(sink);
  return IsRarArchive(context, path);
}

namespace {

rar::Signature SignatureOf(const std::string& path) {
  rar::RarVolume volume;
  if (!volume.Open(path)) return rar::Signature::kNone;
  try {
    return volume.Identify();
  } catch (...) {
    return rar::Signature::kNone;
  }
}

}  // namespace

bool HasRarSignature(const std::string& path) { return SignatureOf(path) != rar::Signature::kNone; }
