// The messages the RAR layer can report, each made by a call of its own
// that gives its text. The message table (ReportRarMessage) tells them
// apart by their id, never by their text.
#pragma once

#include <cstdint>
#include <string>

enum class RarMessageId {
  // Messages with a rule of their own.
  kNeedRarVersion,
  kUnsupportedFormat,
  kEncryptedCrcFailed,
  kNeedPreviousVolume,
  kNoFilesToExtract,
  // Messages collected as they are.
  kReadError,
  kCannotCreate,
  kCannotOpen,
  kCannotCreateDirectory,
  kFileHeaderCorrupt,
  kUnexpectedEnd,
  kCannotReadContents,
  kNotEnoughDiskSpace,
  kArchiveHeaderCorrupt,
  kCannotFindVolume,
  kCrcFailed,
  kCorruptDataBlock,
  kPackedDataCrcFailed,
  // Texts of this layer's own, collected as they are.
  kNotEnoughMemoryFor,
  kDictionaryTooLargeToDecode,
  kDecoderUnconfined,
  // Messages the table drops (the layer still reports them where they arise).
  kWriteError,
  kGeneral,
};

struct RarMessage {
  RarMessageId id;
  std::string text;
};

namespace rarmsg {

RarMessage NeedRarVersion(int major, int minor);
RarMessage UnsupportedFormat();
RarMessage EncryptedCrcFailed(const std::string& name);
RarMessage NeedPreviousVolume(const std::string& name);
RarMessage NoFilesToExtract();

RarMessage ReadError(const std::string& file);
RarMessage CannotCreate(const std::string& path);
RarMessage CannotOpen(const std::string& path);
RarMessage CannotCreateDirectory(const std::string& path);
RarMessage FileHeaderCorrupt(const std::string& name);
RarMessage UnexpectedEnd();
RarMessage CannotReadContents(const std::string& name);
RarMessage NotEnoughDiskSpace(const std::string& name);
RarMessage ArchiveHeaderCorrupt();
RarMessage CannotFindVolume(const std::string& name);
// The name is padded to 20 characters.
RarMessage CrcFailed(const std::string& name);
RarMessage CorruptDataBlock(const std::string& name);
// The name is padded to 20 characters; the volume is the file's path.
RarMessage PackedDataCrcFailed(const std::string& name, const std::string& volume);
// An entry whose decoder needs more memory than the machine can give.
RarMessage NotEnoughMemoryFor(const std::string& name, std::uint64_t bytes);
RarMessage DictionaryTooLargeToDecode(const std::string& name, std::uint64_t bytes);
// The decoder helper could not lock itself down, so nothing is decoded.
RarMessage DecoderUnconfined(const std::string& archive);

RarMessage WriteError(const std::string& file);
RarMessage General(const std::string& text);

}  // namespace rarmsg
