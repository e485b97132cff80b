// Plain-text forms of what the terminal front end prints.
#pragma once

#include <cstddef>
#include <string>

namespace ui {

// A message box text as terminal lines: "\r\n" becomes "\n" and line breaks
// at the end are dropped.
std::string ConsoleBoxText(const std::string& text);

// The progress line for a percentage (clamped to 0..100), without line ends;
// a detail (the time left, the entry) follows it, cut in the middle so that
// the line keeps within 79 columns.
std::string ProgressLine(int percent, const std::string& detail = "");

// The UTF-8 text cut to at most `columns` characters by putting "..." in
// its middle; shorter texts stay as they are.
std::string ElideMiddle(const std::string& text, std::size_t columns);

// The text with every control character (a line break, an escape, ...)
// shown as "?", so that a name from an archive cannot steer the terminal.
std::string PrintableText(const std::string& text);

// The number of characters (not bytes) of a UTF-8 text.
std::size_t TextColumns(const std::string& text);

// True for "y" and "yes" in any case.
bool IsYes(const std::string& answer);

}  // namespace ui
