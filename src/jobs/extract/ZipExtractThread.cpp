#include "ZipExtractThread.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "EntryDecodeAhead.h"
#include "ZipEntryOutput.h"
#include "base/FileErrorText.h"
#include "base/PathHelpers.h"
#include "base/TextLimit.h"
#include "base/UsableCores.h"
#include "base/Translation.h"
#include "format/zip/EntryReader.h"
#include "format/zip/OverlapCheck.h"
#include "format/zip/ZipError.h"
#include "job/JobState.h"
#include "jobs/zip/ZipArchive.h"
#include "output/FreeSpace.h"

namespace {

constexpr std::size_t kMaxErrorText = 1023;

// What is wrong with one entry's data, or its place: the run goes on with
// the entries after it.
bool IsEntryDamage(JobError::Code code) {
  switch (code) {
    case JobError::Code::kBadArchive:
    case JobError::Code::kCrcMismatch:
    case JobError::Code::kDataError:
    case JobError::Code::kTruncated:
    case JobError::Code::kAuthenticationFailed:
    case JobError::Code::kNoMemory:
      return true;
    default:
      return false;
  }
}


// An encrypted entry whose data fail their check under a password that
// passed the entry's password check: traditional encryption checks one
// byte, so this is most often a wrong password.
bool FailedItsDataCheck(const zipformat::ZipEntry& entry, const JobError& error) {
  return entry.IsEncrypted() && IsEntryDamage(error.code) && error.code != JobError::Code::kNoMemory;
}

// The text the user sees for what ended the run: the error's own, except
// for an earlier item at an entry's target that stays, which the ZIP job
// reports as a file it could not remove.
std::string ErrorText(const JobError& error) {
  if (error.code == JobError::Code::kTargetNotReplaced) {
    return base::FormatText(base::Tr("ExtractJob", "%1 (%2)."),
                            {zipformat::ZipDescription(error.code), std::strerror(error.systemError)});
  }
  return error.what();
}

// A file entry that the workers may decode ahead: a sound place, no
// encryption, a method of theirs.
bool IsPlainFile(const zipformat::ZipEntry& entry, jobs::ZipEntryPlace* place) {
  if (entry.type == zipformat::EntryType::kFolder || entry.type == zipformat::EntryType::kLink ||
      entry.IsEncrypted() || !entry.damage.empty()) {
    return false;
  }
  *place = jobs::ZipEntryPlace{entry.dataStart, entry.packedSize, entry.size, entry.crc, entry.method, entry.flags};
  return jobs::EntryDecodeAhead::Decodable(*place);
}

// Tests one entry, its data decoded by the workers when they can; the
// reader tells what is wrong with data that fail there.
void TestEntry(CZipArchive& archive, std::uint64_t index, jobs::EntryDecodeAhead& ahead) {
  if (!ahead.Begin(index)) {
    archive.TestFile(index);
    return;
  }
  const char* data = nullptr;
  std::size_t size = 0;
  std::uint64_t handedOn = 0;
  while (ahead.Next(&data, &size)) {
    jobs::HandOnInBlocks(data, size, archive.Callback());
    handedOn += size;
  }
  if (ahead.Result() == jobs::EntryDecodeAhead::Verdict::kPassed) return;
  // The bytes handed on were counted; the reader counts the rest.
  archive.TestFile(index, handedOn);
}

// "Damaged or not a zip file." and what is wrong with the archive as a whole.
std::string ArchiveDamageText(const std::string& what) {
  std::string sentence = what;
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  return base::FormatText(base::Tr("ExtractJob", "%1 %2."),
                          {zipformat::ZipDescription(JobError::Code::kBadArchive), sentence});
}

}  // namespace

unsigned ZipExtractThread(job::JobState& job) {
  job.m_totalBytes = 0;
  job.m_doneBytes = 0;
  CZipArchive archive;
  auto callback = std::make_unique<CZipArchiveCallback>(job);
  archive.SetCallback(callback.get());
  const std::string archivePath = job.m_paths.empty() ? std::string() : job.m_paths.front();
  // Texts of entries passed over are dropped again when the run ends in the
  // password prompt, since the next run meets the same entries.
  const std::size_t errorsBefore = job.m_errors.size();
  const auto report = [&job](const std::string& text) {
    job.m_errors.push_back(base::LimitUtf8(text, kMaxErrorText));
  };
  bool wrongPassword = false;
  jobs::ZipEntryOutput output(job.m_destination, {archivePath}, job.m_destinationCreated != 0);

  try {
    archive.SetNameCodePage(job.m_nameCodePage);
    if (IsFolder(archivePath)) {
      throw JobError(JobError::Code::kFileError, base::FileErrorText(archivePath, EISDIR));
    }
    archive.Open(archivePath, CZipArchive::zipOpenReadOnly);
    const std::uint64_t count = archive.GetCount();
    // Entries sharing their data unpack a few kilobytes into gigabytes: the
    // walk that sums the sizes checks their places.
    zipformat::OverlapCheck places(archive.Reader().Directory());
    for (std::uint64_t index = 0; index < count; ++index) {
      if (job.m_cancelRequested) {
        output.RemoveCreatedEmptyFolders();
        return 0;  // the dialog is already closing
      }
      const zipformat::ZipEntry& entry = archive.Entry(index);
      if (entry.type != zipformat::EntryType::kFolder) job.m_totalBytes += static_cast<std::int64_t>(entry.size);
      places.Add(entry);
    }
    if (const std::string overlap = places.Finish(); !overlap.empty()) {
      throw JobError(JobError::Code::kBadArchive, ArchiveDamageText(overlap));
    }
    // The sizes of a directory cut short say nothing of what fits.
    if (job.m_testOnly != 1 && archive.DirectoryDamage().empty()) {
      const std::uint64_t needed = static_cast<std::uint64_t>(job.m_totalBytes.load());
      const std::optional<std::uint64_t> available = output::FreeSpaceAt(job.m_destination);
      if (available && needed > *available) {
        throw JobError(JobError::Code::kFileError, output::NotEnoughSpaceText(job.m_destination, needed, *available));
      }
    }

    if (job.m_passwordGiven == 1) {
      archive.SetPassword(job.m_password);
    } else if (!job.m_savedPassword.empty()) {
      archive.SetPassword(job.m_savedPassword);
    }

    // The workers walk the directory on a cursor of their own, ahead of
    // the entries taken here; what they cannot read is left to the reader.
    zipformat::ZipDirectory::Cursor plainFiles = archive.Reader().Directory().CursorAt(0);
    const auto nextPlainFile = [&plainFiles](jobs::EntryDecodeAhead::Job* next) {
      zipformat::ZipEntry entry;
      try {
        while (plainFiles.Next(&entry)) {
          if (IsPlainFile(entry, &next->place)) {
            next->index = entry.index;
            return true;
          }
        }
      } catch (const JobError&) {
      }
      return false;
    };
    jobs::EntryDecodeAhead ahead(archive.Reader().Bytes(), nextPlainFile, base::UsableCores(), job.m_testOnly != 1);
    for (std::uint64_t index = 0; index < count && !job.m_cancelRequested; ++index) {
      const zipformat::ZipEntry entry = archive.Entry(index);
      if (entry.type == zipformat::EntryType::kFolder) continue;
      callback->EntryStarted(entry.name);
      try {
        if (job.m_testOnly == 1) {
          TestEntry(archive, index, ahead);
        } else {
          // One refused for the destination's safety is named, and the run goes on.
          const output::EntryOutcome outcome = output.Extract(archive, index, &ahead);
          if (outcome.kind == output::EntryOutcome::Kind::kPassedOver) report(outcome.text);
        }
      } catch (const JobError& error) {
        // One whose method is not decoded here is named too.
        if (error.code == JobError::Code::kUnsupportedMethod) {
          report(error.what());
          continue;
        }
        if (FailedItsDataCheck(entry, error)) {
          // The first failure under a password is taken for a wrong
          // password; the same password failing the same entry again is
          // damage.
          const std::string memo = archivePath + '\n' + std::to_string(index);
          if (!job.m_dataCheckMemo.Matches(memo, archive.Password())) {
            job.m_dataCheckMemo.Remember(memo, archive.Password());
            throw zipformat::ZipError(JobError::Code::kWrongPassword);
          }
        }
        if (!IsEntryDamage(error.code)) throw;
        report(error.what());
      }
    }
    if (!archive.DirectoryDamage().empty()) {
      report(ArchiveDamageText(archive.DirectoryDamage()));
    }
    archive.Close(CZipArchive::afterNormal);
  } catch (const JobError& error) {
    if (error.code == JobError::Code::kWrongPassword) {
      wrongPassword = true;
    } else {
      report(ErrorText(error));
    }
    archive.Close(CZipArchive::afterException);
  } catch (...) {
    report(base::FormatText(base::Tr("ExtractJob", "Unknown error trying to process %1"), {archivePath}));
    archive.Close(CZipArchive::afterException);
  }

  job.m_trashedFiles += static_cast<std::int64_t>(output.TrashedFiles());
  job.m_filesWritten = static_cast<std::int64_t>(output.PlacedFiles());
  // Whatever ended the run, a folder it made and left empty goes.
  output.RemoveCreatedEmptyFolders();
  callback.reset();
  if (wrongPassword) {
    job.m_errors.resize(errorsBefore);
    job.PostMessage(UWM_ASK_PASSWORD, 0, 0);
  } else {
    job.PostMessage(UWM_JOB_END, 0, 0);
  }
  return 0;
}
