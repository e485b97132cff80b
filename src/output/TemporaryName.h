// Names for the short-lived items the library must name: links replacing
// an earlier item, and files on file systems without unnamed files.
#pragma once

#include <string>

namespace output {

constexpr int kTemporaryNameAttempts = 100;

// ".pelorix-" and 16 random hex digits.
std::string TemporaryName();

}  // namespace output
