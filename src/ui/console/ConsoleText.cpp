/*
 * Shapes text so that it fits one terminal line and cannot carry control characters where
 * PrintableText is used. Widths are counted in UTF-8 characters by skipping continuation bytes,
 * which also keeps a cut from landing inside a character. ProgressLine builds the bar and leaves
 * the remaining columns to ElideMiddle for the detail.
 */
#include "ConsoleText.h"

#include <algorithm>

#include "base/AsciiText.h"
#include "base/Translation.h"

namespace ui {

// A lone "\r" inside the text stays, while one at the end goes with the line breaks: "a\r\nb\r\n"
// becomes "a\nb".
std::string ConsoleBoxText(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
  return lines;
}

namespace {

constexpr std::size_t kLineColumns = 79;

// Continuation bytes have the form 10xxxxxx, so the pair 0xC3 0xA9 counts once.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte offset where the character numbered `count` starts.
std::size_t OffsetOfCharacter(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!StartsCharacter(text[i])) continue;
    if (seen == count) return i;
    ++seen;
  }
  return text.size();
}

}  // namespace

std::string PrintableText(const std::string& text) {
  std::string printable;
  printable.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // C1 controls are U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
    if (byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
      // Two bytes become one mark, as they were one character. 0xC2 0xA9 is printable and fails
      // the mask test.
      printable += '?';
      ++i;
    } else if (byte < 0x20 || byte == 0x7F) {
      printable += '?';
    } else {
      printable += text[i];
    }
  }
  return printable;
}

std::size_t TextColumns(const std::string& text) {
  std::size_t columns = 0;
  for (char byte : text) columns += StartsCharacter(byte) ? 1 : 0;
  return columns;
}

std::string ElideMiddle(const std::string& text, std::size_t columns) {
  const std::size_t length = TextColumns(text);
  if (length <= columns) return text;
  if (columns <= 3) return std::string(columns, '.');
  // An odd column goes to the tail: 10 columns give 3 characters, the dots and 4 characters.
  const std::size_t head = (columns - 3) / 2;
  const std::size_t tail = columns - 3 - head;
  return text.substr(0, OffsetOfCharacter(text, head)) + "..." +
         text.substr(OffsetOfCharacter(text, length - tail));
}

std::string ProgressLine(int percent, const std::string& detail) {
  constexpr int kWidth = 30;
  percent = std::clamp(percent, 0, 100);
  // Rounding down keeps the bar from looking full early: 99 percent fills 29 of 30 places.
  const int filled = percent * kWidth / 100;
  std::string line = "Pelorix [";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kWidth - filled), '.');
  line += "] ";
  const std::string number = std::to_string(percent);
  // The clamp keeps the number within three digits, so this subtraction cannot wrap.
  line.append(3 - number.size(), ' ');
  line += number + "%";
  if (detail.empty() || line.size() + 2 >= kLineColumns) return line;
  // The bar is ASCII and always 45 bytes long here, which leaves 79 - 45 - 2 = 32 columns for the
  // detail.
  return line + "  " + ElideMiddle(detail, kLineColumns - line.size() - 2);
}

bool IsYes(const std::string& answer) {
  const std::string lower = base::ToLowerAscii(answer);
  // The English answers stand in every language, so that scripts keep working.
  return lower == "y" || lower == "yes" ||
         lower == base::ToLowerAscii(base::Tr("Console", "y", "the short answer yes")) ||
         lower == base::ToLowerAscii(base::Tr("Console", "yes", "the answer yes"));
}

}  // namespace ui
