#include "ZipCreateThread.h"

#include <string>

#include "ZipArchive.h"
#include "base/ListFile.h"
#include "base/PathHelpers.h"
#include "base/Translation.h"
#include "job/JobState.h"

namespace {

int JobLevel(const job::JobState& job) {
  if (job.m_verb != "?ZipTo?") return -1;
  const int level = job.m_compressionLevel;
  return (level >= 0 && level <= 9) ? level : -1;
}

// A heading and one line per item, at most `listed` of them.
std::string ItemList(const std::string& heading, const std::vector<std::string>& lines, std::size_t listed = 20) {
  std::string text = heading;
  for (std::size_t i = 0; i < lines.size() && i < listed; ++i) text += "\r\n" + lines[i];
  if (lines.size() > listed) {
    const int more = static_cast<int>(lines.size() - listed);
    text += "\r\n" + base::Tr("ZipJob", "(and %n more)", nullptr, more);
  }
  return text;
}

// Tells the user what the finished archive does not hold as selected.
void ReportChanges(job::JobState& job, const CZipArchive& archive) {
  if (!archive.GoneFiles().empty()) {
    job.m_errors.push_back(
        ItemList(base::Tr("ZipJob", "These files were gone before they could be added and are not in the archive:"),
                 archive.GoneFiles()));
  }
  if (!archive.Notes().empty()) {
    job.m_errors.push_back(
        ItemList(base::Tr("ZipJob", "These items are left out of the archive or stored otherwise than listed:"),
                 archive.Notes()));
  }
  if (!archive.RenamedEntries().empty()) {
    std::vector<std::string> lines;
    const std::string pattern = base::Tr("ZipJob", "%1 as %2");
    for (const auto& renamed : archive.RenamedEntries()) {
      lines.push_back(base::FormatText(pattern, {renamed.path, renamed.name}));
    }
    job.m_notices.push_back(
        ItemList(base::Tr("ZipJob", "These items are stored under other names, as their names were taken:"), lines));
  }
}

bool CancelRequested(const job::JobState& job) {
  return job.m_cancelRequested.load(std::memory_order_relaxed) != 0;
}

// Builds the archive; throws on any failure. The archive is written to an
// unnamed file that replaces m_zipPath only when the whole job succeeded.
void BuildArchive(job::JobState& job, CZipArchive& archive) {
  if (!base::AnyItemExists(job.m_paths)) {
    // Whatever is at the archive's path stays as it is.
    job.m_errors.push_back(
        job.m_paths.empty()
            ? base::Tr("ZipJob", "Nothing to zip: no item was selected.")
            : ItemList(base::Tr("ZipJob", "Nothing to zip: none of the selected items exists:"), job.m_paths, 5));
    return;
  }
  archive.Open(job.m_zipPath, CZipArchive::zipCreate);
  if (job.m_passwordGiven) {
    archive.SetEncryptionMethod(job.m_encryptionMethod == job::ZipEncryption::aes256
                                    ? CZipArchive::encWinZipAes256
                                    : CZipArchive::encStandard);
    archive.SetPassword(job.m_password);
  }
  archive.SetRootPath(job.m_sourceFolder);
  archive.PlanSelection(job.m_paths);
  const int level = JobLevel(job);
  for (const std::string& item : job.m_paths) {
    if (CancelRequested(job)) break;
    if (IsFolder(item)) {
      archive.AddNewFile(item, 0);
      archive.AddNewFiles(item, level);
    } else {
      archive.AddNewFile(item, level);
    }
  }
  // A cancelled job leaves no new archive and any earlier file untouched.
  if (CancelRequested(job)) {
    archive.Close(CZipArchive::afterException);
    return;
  }
  archive.Close(CZipArchive::afterNormal);
  if (archive.TrashedEarlierFile()) job.m_trashedFiles = 1;
  ReportChanges(job, archive);
}

}  // namespace

unsigned ZipCreateThread(job::JobState& job) {
  {
    // Declared first so that it outlives the archive that reports to it.
    CZipArchiveCallback callback(job);
    CZipArchive archive;
    archive.SetCallback(&callback);
    try {
      BuildArchive(job, archive);
    } catch (const JobError& error) {
      // The reason in full: a path deep in a tree may be longer than any
      // bound that would cut it.
      job.m_errors.push_back(
          base::FormatText(base::Tr("ZipJob", "Error trying to create Zip file.\r\n%1"), {error.what()}));
    } catch (...) {
      job.m_errors.push_back(
          base::FormatText(base::Tr("ZipJob", "Unknown error trying to create %1"), {job.m_zipPath}));
    }
    archive.Close(CZipArchive::afterException);
  }
  job.PostMessage(UWM_JOB_END, 0);
  return 0;
}
