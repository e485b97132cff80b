// Plain-text forms of what the terminal front end prints.
#pragma once

#include <string>

// A message box text as terminal lines: "\r\n" becomes "\n" and line breaks
// at the end are dropped.
std::string ConsoleBoxText(const std::string& text);

// The progress line for a percentage (clamped to 0..100), without line ends.
std::string ProgressLine(int percent);

// True for "y" and "yes" in any case.
bool IsYes(const std::string& answer);
