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
extern const RarMessage kNotEnoughMemory;
extern const RarMessage kCannotRename;
extern const RarMessage kCannotCreate;
extern const RarMessage kCannotOpen;
extern const RarMessage kCannotCreateDirectory;
extern const RarMessage kFileHeaderCorrupt;
extern const RarMessage kPathTooLong;
extern const RarMessage kUnexpectedEnd;
extern const RarMessage kStreamDataCorrupt;
extern const RarMessage kInvalidFileName;
extern const RarMessage kExtendedAttributesCorrupt;
extern const RarMessage kCannotGetExtendedAttributes;
extern const RarMessage kCannotReadContents;
extern const RarMessage kNtfsOnlyLargeFiles;
extern const RarMessage kSfxNoSupport;
extern const RarMessage kAlreadyEncrypted;
extern const RarMessage kCannotEmail;
extern const RarMessage kTotalPathTooLong;
extern const RarMessage kCannotDelete;
extern const RarMessage kNotEnoughDiskSpace;
extern const RarMessage kPackedDataCrcFailedInVolume;
extern const RarMessage kVolumesMissing;
extern const RarMessage kTooManyVolumes;
extern const RarMessage kCorruptDataBlock;
extern const RarMessage kArchiveHeaderCorrupt;
extern const RarMessage kCannotModifyOldFormat;
extern const RarMessage kLockedArchive;
extern const RarMessage kCannotModifyVolume;
extern const RarMessage kCannotUpdateSolidWithPassword;
extern const RarMessage kNotSfxArchive;
extern const RarMessage kNotRarArchive;
extern const RarMessage kCannotFindVolume;
extern const RarMessage kNotFirstVolume;
extern const RarMessage kBadArchive;
extern const RarMessage kCrcFailed;
extern const RarMessage kTooLargeSfx;
extern const RarMessage kDifferentSets;
extern const RarMessage kReconstructionImpossible;

// Messages the sink drops (the layer still reports them where they arise).
extern const RarMessage kWriteError;
extern const RarMessage kGeneral;
extern const RarMessage kRenaming;
extern const RarMessage kCorruptHeaderIgnored;
extern const RarMessage kUnknownHeaderIgnored;
extern const RarMessage kNotVolume;

}  // namespace rarmsg
