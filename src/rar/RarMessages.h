// The messages the RAR layer can report. Each one is a distinct constant
// object: the sink tells them apart by address, never by text.
#pragma once

struct RarMessage {
  const char* format;  // printf format
};

namespace rarmsg {

// Messages with a rule of their own.
extern const RarMessage kNeedRarVersion;
extern const RarMessage kUnsupportedFormat;
extern const RarMessage kCorruptArchiveRepair;
extern const RarMessage kEncryptedCrcFailed;
extern const RarMessage kNeedPreviousVolume;
extern const RarMessage kNoFilesToExtract;

// Messages collected as formatted.
extern const RarMessage kReadError;
extern const RarMessage kCannotCreate;
extern const RarMessage kCannotOpen;
extern const RarMessage kCannotCreateDirectory;
extern const RarMessage kFileHeaderCorrupt;
extern const RarMessage kUnexpectedEnd;
extern const RarMessage kInvalidFileName;
extern const RarMessage kCannotReadContents;
extern const RarMessage kNotEnoughDiskSpace;
extern const RarMessage kArchiveHeaderCorrupt;
extern const RarMessage kCannotFindVolume;
extern const RarMessage kCrcFailed;
extern const RarMessage kCorruptDataBlock;

// Messages the sink drops (the layer still reports them where they arise).
extern const RarMessage kWriteError;
extern const RarMessage kGeneral;

}  // namespace rarmsg
