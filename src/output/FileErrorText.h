// The text of a failed file operation, naming the file.
#pragma once

#include <string>

namespace output {

std::string FileErrorText(const std::string& path, int systemError);

}  // namespace output
