#include "RarMessages.h"

namespace rarmsg {

const RarMessage kNeedRarVersion{"\nYou need RAR %d.%d to unpack it"};
const RarMessage kUnsupportedFormat{
    "\nUnsupported archive format. Please update RAR to a newer version."};
const RarMessage kCorruptArchiveRepair{"Corrupt archive - use 'Repair' command"};
const RarMessage kEncryptedCrcFailed{
    "\nCRC failed in the encrypted file %s. Corrupt file or wrong password."};
const RarMessage kNeedPreviousVolume{
    "\nWARNING: You need to start extraction from a previous volume to unpack %s"};
const RarMessage kNoFilesToExtract{"\nNo files to extract"};

const RarMessage kReadError{"Read error in the file %s"};
const RarMessage kCannotCreate{"\nCannot create %s"};
const RarMessage kCannotOpen{"\nCannot open %s"};
const RarMessage kCannotCreateDirectory{"\nCannot create directory %s"};
const RarMessage kFileHeaderCorrupt{"\n%s - the file header is corrupt"};
const RarMessage kUnexpectedEnd{"\nUnexpected end of archive"};
const RarMessage kInvalidFileName{"\nERROR: Invalid file name %s"};
const RarMessage kCannotReadContents{"\nCannot read contents of %s"};
const RarMessage kNotEnoughDiskSpace{"\nERROR: Not enough disk space for %s."};
const RarMessage kArchiveHeaderCorrupt{"\nThe archive header is corrupt"};
const RarMessage kCannotFindVolume{"\nCannot find volume %s"};
const RarMessage kCrcFailed{"\n%-20s - CRC failed"};
const RarMessage kCorruptDataBlock{"\nERROR: Corrupt %s data block"};

const RarMessage kWriteError{"Write error in the file %s"};
const RarMessage kGeneral{"\n%s"};

}  // namespace rarmsg
