#include "ZipExtractThread.h"

#include <cerrno>
#include <memory>
#include <optional>

#include "PathHelpers.h"
#include "PelorixDlg.h"
#include "TextLimit.h"
#include "ZipArchive.h"
#include "ZipEntryLayout.h"
#include "ZipEntryOutput.h"
#include "output/FileErrorText.h"
#include "output/FreeSpace.h"

namespace {

constexpr std::size_t kMaxErrorText = 1023;

// An encrypted entry whose data fail their check under a password that
// passed the entry's password check: traditional encryption checks one
// byte, so this is most often a wrong password.
bool FailedItsDataCheck(const CZipFileHeader& header, const CZipException& error) {
  if (header.encryption == 0) return false;
  switch (error.m_iCause) {
    case CZipException::badCrc:
    case CZipException::dataError:
    case CZipException::badZipFile:
    case CZipException::aesAuthFailed:
      return true;
    default:
      return false;
  }
}

}  // namespace

unsigned ZipExtractThread(CPelorixDlg* dialog) {
  dialog->m_totalBytes = 0;
  dialog->m_doneBytes = 0;
  CZipArchive archive;
  auto callback = std::make_unique<CZipArchiveCallback>(dialog);
  archive.SetCallback(callback.get());
  const std::string archivePath = dialog->m_paths.empty() ? std::string() : dialog->m_paths.front();
  // Texts of entries passed over are dropped again when the run ends in the
  // password prompt, since the next run meets the same entries.
  const std::size_t errorsBefore = dialog->m_errors.size();
  bool wrongPassword = false;
  CZipEntryOutput output(dialog->m_destination, {archivePath}, dialog->m_destinationCreated != 0);

  try {
    archive.SetNameCodePage(dialog->m_nameCodePage);
    // libzip has no word of its own for a folder.
    if (IsFolder(archivePath)) {
      throw CZipException(CZipException::fileError, output::FileErrorText(archivePath, EISDIR));
    }
    archive.Open(archivePath, CZipArchive::zipOpenReadOnly);
    // Entries sharing their data unpack a few kilobytes into gigabytes.
    if (!ZipEntriesLieApart(archivePath)) {
      throw CZipException(CZipException::badZipFile,
                          CZipException::DescriptionFor(CZipException::badZipFile));
    }
    const std::uint64_t count = archive.GetCount();
    for (std::uint64_t index = 0; index < count; ++index) {
      if (dialog->m_cancelRequested) return 0;  // the dialog is already closing
      const CZipFileHeader header = archive.GetFileInfo(index);
      if (!header.isDirectory) dialog->m_totalBytes += static_cast<std::int64_t>(header.uncompressedSize);
    }
    if (dialog->m_testOnly != 1) {
      const std::uint64_t needed = static_cast<std::uint64_t>(dialog->m_totalBytes.load());
      const std::optional<std::uint64_t> available = output::FreeSpaceAt(dialog->m_destination);
      if (available && needed > *available) {
        throw CZipException(CZipException::fileError,
                            output::NotEnoughSpaceText(dialog->m_destination, needed, *available));
      }
    }

    if (dialog->m_passwordGiven == 1) {
      archive.SetPassword(dialog->m_password);
    } else if (!dialog->m_savedPassword.empty()) {
      archive.SetPassword(dialog->m_savedPassword);
    }

    for (std::uint64_t index = 0; index < count && !dialog->m_cancelRequested; ++index) {
      const CZipFileHeader header = archive.GetFileInfo(index);
      if (header.isDirectory) continue;
      callback->EntryStarted(header.name);
      try {
        if (dialog->m_testOnly == 1) {
          archive.TestFile(index);
        } else {
          output.Extract(archive, index);
        }
      } catch (const CZipException& error) {
        if (error.m_iCause == CZipException::entrySkipped) {
          dialog->m_errors.push_back(LimitUtf8(error.m_description, kMaxErrorText));
          continue;
        }
        if (!FailedItsDataCheck(header, error)) throw;
        // The first failure under a password is taken for a wrong password;
        // the same password failing the same entry again is damage.
        const std::string entry = archivePath + '\n' + std::to_string(index);
        if (dialog->m_dataCheckMemo.Matches(entry, archive.Password())) throw;
        dialog->m_dataCheckMemo.Remember(entry, archive.Password());
        throw CZipException(CZipException::badPassword,
                            CZipException::DescriptionFor(CZipException::badPassword));
      }
    }
    archive.Close(CZipArchive::afterNormal);
  } catch (const CZipException& error) {
    if (error.m_iCause == CZipException::badPassword) {
      wrongPassword = true;
    } else {
      dialog->m_errors.push_back(LimitUtf8(error.m_description, kMaxErrorText));
    }
    archive.Close(CZipArchive::afterException);
  } catch (...) {
    dialog->m_errors.push_back("Unknown error trying to process " + archivePath);
    archive.Close(CZipArchive::afterException);
  }

  if (wrongPassword || dialog->m_cancelRequested) output.RemoveCreatedEmptyFolders();
  callback.reset();
  if (wrongPassword) {
    dialog->m_errors.resize(errorsBefore);
    dialog->PostMessage(UWM_ASK_PASSWORD, 0, 0);
  } else {
    dialog->PostMessage(UWM_JOB_END, 0, 0);
  }
  return 0;
}
