// The ZIP layer's errors: JobErrors whose text, where the thrower has none
// better, is the layer's fixed description of the code.
#pragma once

#include <string>

#include "base/JobError.h"

namespace zipformat {

// "Damaged or not a zip file." for kBadArchive, and so on; "Unknown error."
// for a code without a description of its own.
std::string ZipDescription(JobError::Code code);

// An error with the description of its code.
JobError ZipError(JobError::Code code);

}  // namespace zipformat
