#include "ZipError.h"

#include "base/Translation.h"

namespace zipformat {

using base::Tr;

std::string ZipDescription(JobError::Code code) {
  switch (code) {
    case JobError::Code::kBadArchive:
      return Tr("ZipError", "Damaged or not a zip file.");
    case JobError::Code::kCrcMismatch:
      return Tr("ZipError", "Crc is mismatched.");
    case JobError::Code::kCancelled:
      return Tr("ZipError", "Action aborted.");
    case JobError::Code::kNoMemory:
      return Tr("ZipError", "Not enough memory.");
    case JobError::Code::kWrongPassword:
      return Tr("ZipError", "An incorrect password set for the file being decrypted.");
    case JobError::Code::kTargetNotReplaced:
      return Tr("ZipError", "Error while removing a file");
    case JobError::Code::kNoCentralDirectory:
      return Tr("ZipError",
                "The central directory was not found in the archive (or you were trying to open not "
                "the last volume of a segmented archive).");
    case JobError::Code::kAuthenticationFailed:
      return Tr("ZipError", "Mismatched authentication code in WinZip AEC decrypted data.");
    default:
      return Tr("ZipError", "Unknown error.");
  }
}

JobError ZipError(JobError::Code code) { return JobError(code, ZipDescription(code)); }

}  // namespace zipformat
