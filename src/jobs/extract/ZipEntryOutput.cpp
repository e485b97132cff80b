/*
 * Turns one archive entry into a header and a data source for the extraction driver, then turns
 * the driver's outcome into a return value or a thrown error. The data come either from the
 * decode-ahead workers or from the archive's reader, behind one interface, so the driver need not
 * know which. Data that fail on the workers' path are delivered a second time through the reader,
 * whose findings then decide the outcome.
 */
#include "ZipEntryOutput.h"

#include <sys/stat.h>

#include <optional>

#include "EntryDecodeAhead.h"
#include "base/Translation.h"
#include "format/zip/EntryReader.h"
#include "format/zip/ZipError.h"
#include "jobs/zip/ZipArchive.h"

namespace jobs {

namespace {

output::ExtractionPolicy ZipPolicy() {
  output::ExtractionPolicy policy;
  policy.folderEntries = output::ExtractionPolicy::FolderEntries::kOnlyAsParents;
  policy.specialFiles = output::ExtractionPolicy::SpecialFiles::kWriteAsFiles;
  policy.checksumFailure = output::ExtractionPolicy::ChecksumFailure::kKeepNewUnencryptedFile;
  return policy;
}

// A type outside the four listed also ends up as a plain file.
output::EntryKind KindOf(zipformat::EntryType type) {
  switch (type) {
    case zipformat::EntryType::kFolder: return output::EntryKind::kFolder;
    case zipformat::EntryType::kLink: return output::EntryKind::kLink;
    case zipformat::EntryType::kSpecialFile: return output::EntryKind::kSpecialFile;
    case zipformat::EntryType::kFile: break;
  }
  return output::EntryKind::kFile;
}

output::EntryHeader HeaderOf(const zipformat::ZipEntry& entry) {
  output::EntryHeader header;
  header.name = entry.name;
  header.kind = KindOf(entry.type);
  header.size = entry.size;
  // A mode of 0 leaves the header's default in place instead of setting a mode without any
  // permission bits.
  if (entry.unixMode != 0) header.permissions = entry.unixMode;
  header.readOnly = entry.readOnly;
  header.encrypted = entry.IsEncrypted();
  header.mtime = timespec{static_cast<time_t>(entry.ModificationTime()), 0};
  return header;
}

output::DataVerdict VerdictOf(bool crcMatches) {
  return crcMatches ? output::DataVerdict::kSound : output::DataVerdict::kChecksumFailed;
}

// An entry's data as the reader reads them; opening them checks the
// password before anything is touched.
class ReaderData final : public output::EntryData {
 public:
  // `countedBefore` is how many bytes of this entry were already reported as progress by an
  // earlier delivery.
  ReaderData(const CZipArchive& archive, std::uint64_t index, std::uint64_t countedBefore = 0)
      : m_archive(archive), m_index(index), m_countedBefore(countedBefore) {}

  // Opens the reader once; Deliver calls this too, so a call beforehand is optional and a repeated
  // one does nothing.
  void Prepare() override {
    if (!m_reader) m_reader = m_archive.OpenEntry(m_index);
  }
  output::DataVerdict Deliver(const output::BlockSink& sink) override {
    Prepare();
    return VerdictOf(m_archive.ReadEntry(
        *m_reader, [&sink](const std::uint8_t* data, std::size_t size) { sink(reinterpret_cast<const char*>(data), size); },
        m_countedBefore));
  }

 private:
  const CZipArchive& m_archive;
  std::uint64_t m_index;
  std::uint64_t m_countedBefore;
  std::unique_ptr<zipformat::EntryReader> m_reader;
};

// A plain file's data as the decode-ahead workers hand them on. Data that
// fail there are delivered again by the reader, which tells what is wrong
// with them (or finds them sound after all: a read that failed once), each
// byte counted once.
class DecodedAheadData final : public output::EntryData {
 public:
  DecodedAheadData(const CZipArchive& archive, std::uint64_t index, EntryDecodeAhead& ahead)
      : m_archive(archive), m_index(index), m_ahead(ahead) {}

  // The first call drains the workers' pieces; after kDeliverAgain, the next call goes to the
  // reader and starts from the entry's first byte.
  output::DataVerdict Deliver(const output::BlockSink& sink) override {
    if (m_again) return m_again->Deliver(sink);
    const char* data = nullptr;
    std::size_t size = 0;
    std::uint64_t handedOn = 0;
    // The loop must run until Next answers false, since only then does Result hold the entry's
    // verdict. A cancel leaves it by an exception from HandOnInBlocks.
    while (m_ahead.Next(&data, &size)) {
      jobs::HandOnInBlocks(data, size, m_archive.Callback(), sink);
      handedOn += size;
    }
    if (m_ahead.Result() == EntryDecodeAhead::Verdict::kPassed) return output::DataVerdict::kSound;
    // A failed piece has size 0 and adds nothing here: if the third 1 MiB piece of a 5 MiB entry
    // fails, `handedOn` is 2 MiB. After a CRC mismatch it is the full 5 MiB.
    m_again.emplace(m_archive, m_index, handedOn);
    return output::DataVerdict::kDeliverAgain;
  }

 private:
  const CZipArchive& m_archive;
  std::uint64_t m_index;
  EntryDecodeAhead& m_ahead;
  std::optional<ReaderData> m_again;
};

// lstat does not follow links, so a dangling link counts as an existing item. Any failure of the
// call counts as absent.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

ZipEntryOutput::ZipEntryOutput(std::string destination, std::vector<std::string> protectedFiles,
                                 bool destinationMadeForJob)
    : m_driver(output::ExtractionTarget{std::move(destination), destinationMadeForJob, std::move(protectedFiles)},
               ZipPolicy()) {}

output::EntryOutcome ZipEntryOutput::Extract(const CZipArchive& archive, std::uint64_t index,
                                             EntryDecodeAhead* ahead) {
  const zipformat::ZipEntry entry = archive.Entry(index);
  const output::EntryHeader header = HeaderOf(entry);
  // Both live in this scope because `data` points into one of them until the driver returns.
  std::optional<DecodedAheadData> decoded;
  std::optional<ReaderData> read;
  output::EntryData* data = nullptr;
  // Begin comes last because it moves the workers' queue on, dropping earlier entries. When it
  // answers false, nothing of this entry has been handed on, so the reader can start with no bytes
  // counted.
  if (ahead && header.kind != output::EntryKind::kLink && header.kind != output::EntryKind::kFolder &&
      ahead->Begin(index)) {
    data = &decoded.emplace(archive, index, *ahead);
  } else {
    data = &read.emplace(archive, index);
  }
  const output::EntryOutcome outcome = m_driver.Extract(header, *data);
  switch (outcome.kind) {
    case output::EntryOutcome::Kind::kDone:
    case output::EntryOutcome::Kind::kPassedOver:
      return outcome;
    case output::EntryOutcome::Kind::kLinkTooLong:
      throw zipformat::EntryError(JobError::Code::kBadArchive, entry,
                                  base::Tr("ZipEntry", "its link target is longer than a path can be"));
    case output::EntryOutcome::Kind::kFailed:
      throw zipformat::EntryError(JobError::Code::kBadArchive, entry);
    case output::EntryOutcome::Kind::kChecksumFailed:
      throw zipformat::EntryError(JobError::Code::kCrcMismatch, entry);
    case output::EntryOutcome::Kind::kOutputFailed:
      break;
  }
  // Only kOutputFailed gets here, and it must carry an error. With an item at the path, EACCES
  // becomes kTargetNotReplaced, while ENOSPC and EDQUOT are thrown unchanged, as they concern
  // space and not the item.
  const JobError& error = *outcome.error;
  // A file that could not be replaced: what stays is the earlier item.
  if (error.code == JobError::Code::kFileError && error.systemError != 0 && error.systemError != ENOSPC &&
      error.systemError != EDQUOT && Exists(outcome.shownPath)) {
    throw JobError(JobError::Code::kTargetNotReplaced, outcome.shownPath, error.systemError);
  }
  throw error;
}

}  // namespace jobs
