#include "ConsoleText.h"

#include <algorithm>

#include "PathHelpers.h"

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

std::string ProgressLine(int percent) {
  constexpr int kWidth = 30;
  percent = std::clamp(percent, 0, 100);
  const int filled = percent * kWidth / 100;
  std::string line = "Pelorix [";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kWidth - filled), '.');
  line += "] ";
  const std::string number = std::to_string(percent);
  line.append(3 - number.size(), ' ');
  return line + number + "%";
}

bool IsYes(const std::string& answer) {
  const std::string lower = ToLowerAscii(answer);
  return lower == "y" || lower == "yes";
}
