// The program's message boxes in Qt: captioned "Pelorix", with the error,
// information or question icon; a question offers Yes and No.
#pragma once

#include <QString>

#include <string>

#include "FrontEnd.h"

class QWidget;

// A text of the dialogs as Qt shows it: "\r\n" line breaks become "\n".
QString DisplayText(const std::string& text);

BoxAnswer ShowMessageBox(QWidget* parent, const std::string& text, BoxIcon icon);
