#include "RarEngine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "RarRun.h"
#include "base/FileErrorText.h"
#include "base/JobError.h"
#include "base/PathHelpers.h"
#include "format/rar/RarContext.h"
#include "format/rar/RarCrypto.h"
#include "format/rar/RarSet.h"
#include "format/rar/RarVolume.h"
#include "format/rar/RarVolumeFiles.h"
#include "format/rar/RarVolumeNames.h"
#include "output/FreeSpace.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Records what ended an activity the way the driver does.
template <typename Body>
void RecordFailures(CRarContext& context, Body body) {
  try {
    body();
  } catch (const JobError& error) {
    context.SetExitCode(RarExitCodeFor(error.code));
  } catch (const std::bad_alloc&) {
    context.SetExitCode(RAR_MEMORY);
  } catch (...) {
    context.SetExitCode(RAR_FATAL);
  }
}

bool IsRar(rar::Signature signature) {
  return signature == rar::Signature::kRar4 || signature == rar::Signature::kRar5;
}

bool IsFirstVolumeArchive(const std::string& path) {
  rar::RarVolume volume;
  return volume.Open(path) && IsRar(volume.Identify()) &&
         (volume.MainFlags() & rar::kMainVolume) && volume.IsFirstVolume(nullptr);
}

// Another file with the first volume's name and any extension that is the
// first volume of its set, or "".
std::string FirstVolumeWithOtherExtension(const std::string& name) {
  const std::string folder = rar::FolderOf(name);
  const std::string stem = GetNamePart(RemoveExtension(name)) + ".";
  std::string found;
  rar::ListFolder(folder, [&](const std::string& entry) {
    if (!rar::StartsWithIgnoringCase(entry, stem)) return false;
    const std::string candidate = folder + entry;
    if (candidate == name || !IsFirstVolumeArchive(candidate)) return false;
    found = candidate;
    return true;
  });
  return found;
}

// Opens a volume, or reports that it cannot be opened and why.
bool OpenOrReport(CRarContext& context, rar::RarVolume& volume, const std::string& path) {
  if (volume.Open(path)) return true;
  const int error = errno;
  ReportRarMessage(context, rarmsg::CannotOpen(path));
  ReportRarMessage(context, rarmsg::General(std::strerror(error)));
  return false;
}

// The lookup of FindFirstVolume; `keys` read the main header of a RAR 5
// volume whose headers are encrypted (null: what is plain is read).
std::string FirstVolumeOf(CRarContext& context, const std::string& archive, rar::RarKeyring* keys) {
  std::string result = archive;
  rar::RarVolume volume;
  if (!OpenOrReport(context, volume, archive)) return result;
  RecordFailures(context, [&] {
    if (!IsRar(volume.Identify(keys))) return;
    if (!(volume.MainFlags() & rar::kMainVolume) || volume.IsFirstVolume(keys)) return;
    std::size_t cut = 0;
    std::string first = rar::ExistingVolumeName(
        rar::FirstVolumeName(archive, (volume.MainFlags() & rar::kMainNewNumbering) != 0, &cut));
    if (!Exists(first)) {
      const std::string other = FirstVolumeWithOtherExtension(first);
      if (!other.empty()) first = other;
    }
    result = first;
    if (first.find_first_of("*?") == std::string::npos && Exists(first)) return;
    // The first volume is missing: settle on a volume of the set whose name
    // has the same length.
    const std::string folder = rar::FolderOf(first);
    const std::string prefix = first.substr(folder.size(), cut - std::min(cut, folder.size()));
    rar::ListFolder(folder, [&](const std::string& entry) {
      if (!rar::StartsWithIgnoringCase(entry, prefix)) return false;
      if (folder.size() + entry.size() != first.size()) return false;
      result = folder + entry;
      return true;
    });
  });
  return result;
}

// A RAR 5 volume whose headers are encrypted does not tell without the
// password whether it is the first of a set.
bool HidesItsMainHeader(const std::string& path) {
  rar::RarVolume volume;
  return volume.Open(path) && volume.Identify() == rar::Signature::kRar5 &&
         volume.MainFlags() == rar::kMainEncryptedHeaders;
}

}  // namespace

std::string FindFirstVolume(CRarContext& context, std::string archive) {
  return FirstVolumeOf(context, archive, nullptr);
}

std::int64_t CountRarBytes(CRarContext& context, std::string archive) {
  context.m_listedBytes = 0;
  context.m_messagesOff = true;
  RecordFailures(context, [&] {
    rar::SetReader reader(archive, nullptr, [&] {
      if (context.m_sink.CancelRequested()) throw JobError(JobError::Code::kCancelled);
    });
    rar::SetItem item;
    while (reader.Next(item)) {
      if (item.kind == rar::SetItem::kNeedPassword) throw JobError(JobError::Code::kNeedPassword);
      if (item.kind != rar::SetItem::kEntry) continue;
      const rar::SetEntry& entry = item.entry;
      // RAR 5 links have no data of their own to unpack.
      const bool link = entry.header.redirection.kind != rar::Redirection::kNone;
      if (!entry.continued && !entry.header.OldVersion() && !link) {
        context.m_listedBytes += static_cast<std::int64_t>(entry.header.unpSize);
      }
    }
  });
  return context.m_listedBytes;
}

bool IsRarArchive(CRarContext& context, std::string path) {
  const bool rarExtension = GetExtension(path) == "rar";
  rar::RarVolume volume;
  if (!OpenOrReport(context, volume, path)) return rarExtension;
  try {
    const rar::Signature signature = volume.Identify();
    return IsRar(signature) || signature == rar::Signature::kRar14;
  } catch (...) {
    return rarExtension;
  }
}

// An extraction whose files cannot fit stops before it writes anything, as
// a ZIP extraction does; the sizes are those the headers declare.
bool RoomForTheFiles(CRarContext& context, const std::string& destination, std::int64_t total) {
  const std::optional<std::uint64_t> available = output::FreeSpaceAt(destination);
  const std::uint64_t needed = static_cast<std::uint64_t>(total);
  if (context.m_test || !available || needed <= *available) return true;
  context.m_sink.AddError(output::NotEnoughSpaceText(destination, needed, *available));
  context.SetExitCode(RAR_WRITE);
  return false;
}

int RunRarEngine(CRarContext& context, std::string archive, std::string destination,
                 std::string password) {
  const std::size_t errorsAtStart = context.m_sink.ErrorCount();
  struct stat info {};
  if (::stat(archive.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    context.m_sink.AddError(base::FileErrorText(archive, EISDIR));
    context.SetExitCode(RAR_OPEN);
    base::SecureWipe(password.data(), password.size());
    return context.m_exitCode;
  }
  // Bare drives and network shares have no counterpart here: the
  // destination is handed over as it is.
  context.m_destFolder = destination;
  // One keyring for the run: each key is derived once, however often the
  // set is read.
  std::optional<rar::RarKeyring> keyring;
  if (!password.empty()) keyring.emplace(password);
  rar::RarKeyring* keys = keyring ? &*keyring : nullptr;
  std::string first = FindFirstVolume(context, archive);
  if (keys && HidesItsMainHeader(first)) first = FirstVolumeOf(context, archive, keys);
  const std::int64_t total = CountRarBytes(context, first);
  context.m_sink.SetTotalBytes(total);
  context.m_messagesOff = false;
  if (!RoomForTheFiles(context, destination, total)) {
    base::SecureWipe(password.data(), password.size());
    return context.m_exitCode;
  }
  const std::size_t errorsBefore = context.m_sink.ErrorCount();
  jobs::RarRunFindings findings;
  // Entries encrypted across volumes are first read as their format mostly
  // has them; when that fails their check, the set is read again the other
  // way, as some archivers write them.
  for (const jobs::SplitCipher splitCipher : {jobs::SplitCipher::kUsual, jobs::SplitCipher::kOther}) {
    context.m_sink.DropErrorsAfter(errorsBefore);
    context.m_sink.ResetDoneBytes();
    context.m_archiveName = first;
    context.m_exitCode = 0;
    findings.splitEncryptedFailed = false;
    RecordFailures(context, [&] {
      jobs::RunRarExtraction(context, first, keys, splitCipher, &findings);
    });
    const bool readAgain = (context.m_exitCode == RAR_BAD_PASSWORD && findings.splitEncrypted) ||
                           findings.splitEncryptedFailed;
    if (!readAgain) break;
  }
  // The next failure of this entry under this password is damage.
  if (context.m_exitCode == RAR_BAD_PASSWORD && !findings.failedEncryptedEntry.empty()) {
    context.m_sink.RememberFailure(findings.failedEncryptedEntry, password);
  }
  // A run that stops for the password is done again from the start once
  // there is one: what it collected would be listed twice.
  if (context.m_exitCode == RAR_NEED_PASSWORD || context.m_exitCode == RAR_BAD_PASSWORD) {
    context.m_sink.DropErrorsAfter(errorsAtStart);
  }
  base::SecureWipe(password.data(), password.size());
  return context.m_exitCode;
}
