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
const RarMessage kNotEnoughMemory{"Not enough memory"};
const RarMessage kCannotRename{"\nCannot rename %s to %s"};
const RarMessage kCannotCreate{"\nCannot create %s"};
const RarMessage kCannotOpen{"\nCannot open %s"};
const RarMessage kCannotCreateDirectory{"\nCannot create directory %s"};
const RarMessage kFileHeaderCorrupt{"\n%s - the file header is corrupt"};
const RarMessage kPathTooLong{"\nERROR: Path too long\n"};
const RarMessage kUnexpectedEnd{"\nUnexpected end of archive"};
const RarMessage kStreamDataCorrupt{"\nERROR: %s stream data are corrupt\n"};
const RarMessage kInvalidFileName{"\nERROR: Invalid file name %s"};
const RarMessage kExtendedAttributesCorrupt{"\nERROR: %s extended attributes are corrupt\n"};
const RarMessage kCannotGetExtendedAttributes{"\nERROR: Cannot get extended attributes of %s\n"};
const RarMessage kCannotReadContents{"\nCannot read contents of %s"};
const RarMessage kNtfsOnlyLargeFiles{
    "\nWrite error: only NTFS file system supports files larger than 4 GB"};
const RarMessage kSfxNoSupport{"\nERROR: default SFX module does not support RAR %d.%d archives"};
const RarMessage kAlreadyEncrypted{"\nCannot encrypt archive already contained encrypted files"};
const RarMessage kCannotEmail{"\nCannot email the file %s"};
const RarMessage kTotalPathTooLong{"\nTotal path and file name length must not exceed %d characters"};
const RarMessage kCannotDelete{"\nCannot delete %s"};
const RarMessage kNotEnoughDiskSpace{"\nERROR: Not enough disk space for %s."};
const RarMessage kPackedDataCrcFailedInVolume{"\n%-20s : packed data CRC failed in volume %s"};
const RarMessage kVolumesMissing{"\n%d volumes missing"};
const RarMessage kTooManyVolumes{"\nTotal number of usual and recovery volumes must not exceed 255"};
const RarMessage kCorruptDataBlock{"\nERROR: Corrupt %s data block"};
const RarMessage kArchiveHeaderCorrupt{"\nThe archive header is corrupt"};
const RarMessage kCannotModifyOldFormat{"\n\nERROR: Cannot modify old format archive"};
const RarMessage kLockedArchive{"\n\nERROR: Locked archive"};
const RarMessage kCannotModifyVolume{"\n\nERROR: Cannot modify volume"};
const RarMessage kCannotUpdateSolidWithPassword{"\nERROR: Cannot update solid archives with password\n"};
const RarMessage kNotSfxArchive{"\n%s is not SFX archive"};
const RarMessage kNotRarArchive{"\n%s is not RAR archive"};
const RarMessage kCannotFindVolume{"\nCannot find volume %s"};
const RarMessage kNotFirstVolume{"\n%s is not the first volume"};
const RarMessage kBadArchive{"\nERROR: Bad archive %s\n"};
const RarMessage kCrcFailed{"\n%-20s - CRC failed"};
const RarMessage kTooLargeSfx{
    "\nWARNING: Too large SFX archive. Windows cannot run the executable file exceeding 4 GB."};
const RarMessage kDifferentSets{"\nERROR: %s and %s belong to different sets"};
const RarMessage kReconstructionImpossible{"\nReconstruction impossible"};

const RarMessage kWriteError{"Write error in the file %s"};
const RarMessage kGeneral{"\n%s"};
const RarMessage kRenaming{"\nRenaming %s to %s"};
const RarMessage kCorruptHeaderIgnored{"\nERROR: Corrupt data header found, ignored"};
const RarMessage kUnknownHeaderIgnored{"\nWARNING: Unknown data header format, ignored"};
const RarMessage kNotVolume{"\n%s is not volume"};

}  // namespace rarmsg
