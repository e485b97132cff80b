#include "RarMessages.h"

#include <initializer_list>
#include <string_view>

#include "base/Translation.h"

namespace {

// A name is shown up to its first NUL byte, which a hostile header may hold.
std::string Shown(const std::string& name) { return name.substr(0, name.find('\0')); }

using base::Tr;

// A translated pattern with its conversions (%s, %d, and a width such as
// %-20s, left-aligned with '-') filled in turn with the texts.
std::string Formatted(const std::string& translated, std::initializer_list<std::string_view> values) {
  std::string result;
  auto value = values.begin();
  for (std::size_t at = 0; at < translated.size(); ++at) {
    std::size_t end = at + 1;
    const bool left = end < translated.size() && translated[end] == '-';
    if (left) ++end;
    std::size_t width = 0;
    for (; end < translated.size() && translated[end] >= '0' && translated[end] <= '9'; ++end) {
      width = width * 10 + static_cast<std::size_t>(translated[end] - '0');
    }
    const bool conversion = translated[at] == '%' && value != values.end() && end < translated.size() &&
                            (translated[end] == 's' || translated[end] == 'd');
    if (!conversion) {
      result += translated[at];
      continue;
    }
    const std::string_view text = *value++;
    const std::string padding(width > text.size() ? width - text.size() : 0, ' ');
    result += left ? std::string(text) + padding : padding + std::string(text);
    at = end;
  }
  return result;
}

}  // namespace

namespace rarmsg {

RarMessage NeedRarVersion(int major, int minor) {
  return {RarMessageId::kNeedRarVersion, Formatted(Tr("RarMessages", "\nYou need RAR %d.%d to unpack it"),
                                                   {std::to_string(major), std::to_string(minor)})};
}

RarMessage UnsupportedFormat() {
  return {RarMessageId::kUnsupportedFormat,
          Tr("RarMessages", "\nUnsupported archive format. Please update RAR to a newer version.")};
}

RarMessage EncryptedCrcFailed(const std::string& name) {
  return {RarMessageId::kEncryptedCrcFailed,
          Formatted(Tr("RarMessages", "\nCRC failed in the encrypted file %s. Corrupt file or wrong password."),
                    {Shown(name)})};
}

RarMessage NeedPreviousVolume(const std::string& name) {
  return {RarMessageId::kNeedPreviousVolume,
          Formatted(Tr("RarMessages", "\nWARNING: You need to start extraction from a previous volume to unpack %s"),
                    {Shown(name)})};
}

RarMessage NoFilesToExtract() { return {RarMessageId::kNoFilesToExtract, Tr("RarMessages", "\nNo files to extract")}; }

RarMessage ReadError(const std::string& file) {
  return {RarMessageId::kReadError, Formatted(Tr("RarMessages", "Read error in the file %s"), {Shown(file)})};
}

RarMessage CannotCreate(const std::string& path) {
  return {RarMessageId::kCannotCreate, Formatted(Tr("RarMessages", "\nCannot create %s"), {Shown(path)})};
}

RarMessage CannotOpen(const std::string& path) {
  return {RarMessageId::kCannotOpen, Formatted(Tr("RarMessages", "\nCannot open %s"), {Shown(path)})};
}

RarMessage CannotCreateDirectory(const std::string& path) {
  return {RarMessageId::kCannotCreateDirectory,
          Formatted(Tr("RarMessages", "\nCannot create directory %s"), {Shown(path)})};
}

RarMessage FileHeaderCorrupt(const std::string& name) {
  return {RarMessageId::kFileHeaderCorrupt,
          Formatted(Tr("RarMessages", "\n%s - the file header is corrupt"), {Shown(name)})};
}

RarMessage UnexpectedEnd() { return {RarMessageId::kUnexpectedEnd, Tr("RarMessages", "\nUnexpected end of archive")}; }

RarMessage CannotReadContents(const std::string& name) {
  return {RarMessageId::kCannotReadContents,
          Formatted(Tr("RarMessages", "\nCannot read contents of %s"), {Shown(name)})};
}

RarMessage NotEnoughDiskSpace(const std::string& name) {
  return {RarMessageId::kNotEnoughDiskSpace,
          Formatted(Tr("RarMessages", "\nERROR: Not enough disk space for %s."), {Shown(name)})};
}

RarMessage ArchiveHeaderCorrupt() {
  return {RarMessageId::kArchiveHeaderCorrupt, Tr("RarMessages", "\nThe archive header is corrupt")};
}

RarMessage CannotFindVolume(const std::string& name) {
  return {RarMessageId::kCannotFindVolume, Formatted(Tr("RarMessages", "\nCannot find volume %s"), {Shown(name)})};
}

RarMessage CrcFailed(const std::string& name) {
  return {RarMessageId::kCrcFailed, Formatted(Tr("RarMessages", "\n%-20s - CRC failed"), {Shown(name)})};
}

RarMessage PackedDataCrcFailed(const std::string& name, const std::string& volume) {
  return {RarMessageId::kPackedDataCrcFailed,
          Formatted(Tr("RarMessages", "\n%-20s : packed data CRC failed in volume %s"), {Shown(name), Shown(volume)})};
}

RarMessage NotEnoughMemoryFor(const std::string& name, std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1 << 20;
  return {RarMessageId::kNotEnoughMemoryFor,
          Formatted(
              Tr("RarMessages", "\nNot enough memory to unpack %s: it needs %d MiB, more than this computer can give"),
              {Shown(name), std::to_string((bytes + kMiB - 1) / kMiB)})};
}

RarMessage DictionaryTooLargeToDecode(const std::string& name, std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1 << 20;
  return {RarMessageId::kDictionaryTooLargeToDecode,
          Formatted(Tr("RarMessages",
                       "\nCannot unpack %s: its dictionary of %d MiB is larger than the 64 MiB the decoder reads"),
                    {Shown(name), std::to_string(bytes / kMiB)})};
}

RarMessage CorruptDataBlock(const std::string& name) {
  return {RarMessageId::kCorruptDataBlock,
          Formatted(Tr("RarMessages", "\nERROR: Corrupt %s data block"), {Shown(name)})};
}

RarMessage DecoderUnconfined(const std::string& archive) {
  return {RarMessageId::kDecoderUnconfined,
          Formatted(Tr("RarMessages", "\nCannot unpack %s: the decoder could not be confined"), {Shown(archive)})};
}

RarMessage WriteError(const std::string& file) {
  return {RarMessageId::kWriteError, Formatted(Tr("RarMessages", "Write error in the file %s"), {Shown(file)})};
}

RarMessage General(const std::string& text) { return {RarMessageId::kGeneral, "\n" + Shown(text)}; }

}  // namespace rarmsg
