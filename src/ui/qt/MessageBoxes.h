// The program's message boxes in Qt: captioned "Pelorix", with the error,
// warning, information or question icon; a question offers Yes and No. A
// long text keeps its first lines in the box and puts the rest, in order,
// in the box's scrollable details, so the box fits any screen.
#pragma once

#include <QString>

#include <string>

#include "dialogs/FrontEnd.h"

class QWidget;

namespace ui {

// A text of the dialogs as Qt shows it: "\r\n" line breaks become "\n".
QString DisplayText(const std::string& text);

// The lines a box shows itself; the rest go into its details.
inline constexpr int kBoxLines = 15;

struct BoxText {
  QString shown;    // the first kBoxLines lines
  QString details;  // the other lines, "" when there are none
  int moreLines = 0;
};
BoxText SplitBoxText(const std::string& text);

dialogs::BoxAnswer ShowMessageBox(QWidget* parent, const std::string& text, dialogs::BoxIcon icon);

}  // namespace ui
