// The ZIP layer: one archive, opened for creation (written by our own
// ZipWriter) or for reading (by our own ZipReader). Every handle is held in
// RAII; failures throw JobError (ZipError.h).
//
// Creation writes into an unnamed file in the target's folder that takes the
// target's place only when Close(afterNormal) succeeds; Close(afterException),
// a failure or a kill leave the target untouched and no file behind.
#pragma once

#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "CallbackSink.h"
#include "EntryNameTable.h"
#include "ZipArchiveCallback.h"
#include "format/zip/ZipError.h"
#include "format/zip/WinZipAesKeysAhead.h"
#include "format/zip/ZipReader.h"
#include "format/zip/ZipWriter.h"

namespace jobs {
class ArchiveEntryWriter;
}  // namespace jobs
namespace zipformat {
class ArchiveOutputFile;
}
namespace jobs {
class FolderHandle;
}  // namespace jobs

class CZipArchive {
 public:
  enum OpenMode { zipCreate, zipOpenReadOnly };
  enum CloseMode { afterNormal, afterException };
  enum EncryptionMethod { encStandard, encWinZipAes256 };

  CZipArchive();
  ~CZipArchive();
  CZipArchive(const CZipArchive&) = delete;
  CZipArchive& operator=(const CZipArchive&) = delete;

  // The callback is told about every block of file data; not owned.
  void SetCallback(CZipActionCallback* callback) {
    m_callback = callback;
    if (m_readSink) m_readSink->SetCallback(callback);
  }
  CZipActionCallback* Callback() const { return m_callback; }

  void Open(const std::string& path, OpenMode mode);
  void SetPassword(const std::string& password);
  const std::string& Password() const { return m_password; }
  // How entries added after SetPassword are encrypted; traditional PKWARE
  // encryption unless told otherwise.
  void SetEncryptionMethod(EncryptionMethod method) { m_encryptionMethod = method; }
  void Close(CloseMode mode = afterNormal);
  bool IsOpen() const { return m_reader || m_output; }
  const std::string& Path() const { return m_path; }

  // ---- Creation -----------------------------------------------------------
  // Entry names are made relative to the root (case-insensitive match);
  // a path outside it is stored by its last component.
  void SetRootPath(const std::string& root);
  // Names every item that will be added (after SetRootPath), so that the
  // names inside a folder no other item can clash with are not kept.
  void PlanSelection(const std::vector<std::string>& items);
  // One entry for a file (or a folder, stored with no data and never
  // encrypted). Level 0 stores, 1..9 deflate at that level, any other value
  // deflates at zlib's default 6. Data under 5 bytes and links are stored.
  void AddNewFile(const std::string& path, int level);
  // One entry per file in the folder's tree, walked breadth first; no entries
  // for subfolders; symbolic links stored as link entries, not followed.
  void AddNewFiles(const std::string& folder, int level);

  // Entries stored under another name than their own, as that was taken.
  const std::vector<jobs::EntryNameTable::Renamed>& RenamedEntries() const { return m_names.RenamedEntries(); }
  // Whether closing the new archive moved an earlier file at its path to the trash.
  bool TrashedEarlierFile() const { return m_trashedEarlierFile; }
  // Files listed in a folder's tree that were gone before they could be added.
  const std::vector<std::string>& GoneFiles() const { return m_goneFiles; }
  // One line for each item left out (not a file, no longer the one listed,
  // the archive itself under another name) or stored otherwise than listed.
  const std::vector<std::string>& Notes() const { return m_notes; }

  // ---- Reading ------------------------------------------------------------
  // The code page of names that are not valid UTF-8; 0 (the default) takes
  // the OEM code page of the user's locale.
  void SetNameCodePage(int codePage) { m_nameCodePage = codePage; }
  std::uint64_t GetCount() const;
  // The entry as the reader has it, valid until the next call.
  const zipformat::ZipEntry& Entry(std::uint64_t index) const;
  // Reads, decrypts and decompresses the entry, writing nothing; the
  // callback is told of every block but the first `countedBefore` bytes.
  // Entries are written by the extract job through OpenEntry.
  void TestFile(std::uint64_t index, std::uint64_t countedBefore = 0);
  // Opens an entry's data under the password set, checking the password.
  std::unique_ptr<zipformat::EntryReader> OpenEntry(std::uint64_t index) const;
  // Reads the data opened, handing each block to `blocks` and telling the
  // callback of each but the first `countedBefore` bytes. Answers whether
  // the CRC matches.
  bool ReadEntry(zipformat::EntryReader& reader, const zipformat::ZipReader::Blocks& blocks,
                 std::uint64_t countedBefore = 0) const;
  // What is wrong with the directory as a whole (ZipReader); empty when nothing.
  const std::string& DirectoryDamage() const { return m_reader->DirectoryDamage(); }
  const zipformat::ZipReader& Reader() const { return *m_reader; }

 private:
  // The archive being written, or the earlier file it replaces.
  bool IsOwnOutput(const struct stat& info) const;
  std::string EntryName(const std::string& path) const;
  // Adds one entry for a file system object described by `info`, named
  // `wantedName` unless another object has that name; objects that are
  // neither folders, files nor symbolic links are passed over, and so is the
  // archive's own file, each named in the notes.
  // `selected` tells an item of the selection (reached by its path, at
  // AT_FDCWD) from one found in a folder's tree, reached by its name in the
  // open folder `folderFd`; `folder`, when given, holds that folder open for
  // the workers.
  void AddEntry(const std::string& path, const std::string& wantedName, const struct stat& info,
                int level, bool selected, int folderFd, const std::shared_ptr<const jobs::FolderHandle>& folder);
  // The one place that decides whether an entry is encrypted.
  zipformat::ZipEntryHeader::Encryption EntryEncryption(bool hasData, bool isLink) const;
  // Made at the first entry, once the password is known.
  jobs::ArchiveEntryWriter& EntryWriter();
  // Ends the archive being created; the target stays untouched.
  void DiscardCreation();

  std::unique_ptr<jobs::CallbackSink> m_readSink;
  mutable std::unique_ptr<zipformat::ZipReader> m_reader;
  // Keys of the AES entries ahead, once one is read under the password.
  mutable std::unique_ptr<zipformat::WinZipAesKeysAhead> m_aesKeys;
  std::string m_path;
  std::string m_password;
  EncryptionMethod m_encryptionMethod = encStandard;
  int m_nameCodePage = 0;
  std::string m_root;
  CZipActionCallback* m_callback = nullptr;
  std::unique_ptr<zipformat::ArchiveOutputFile> m_output;  // while an archive is created
  std::unique_ptr<jobs::ArchiveEntryWriter> m_entryWriter;
  jobs::EntryNameTable m_names;
  std::map<std::string, std::string> m_folderNames;  // selected folder -> its entry name
  std::vector<std::string> m_goneFiles;
  std::vector<std::string> m_notes;
  bool m_trashedEarlierFile = false;
};
