// The progress window's placement as kept in the profile: a small versioned
// byte record of the window's normal geometry (never its minimised state).
//   byte 0..1  "PW"
//   byte 2     version (1)
//   byte 3..18 x, y, width, height: signed 32-bit, little-endian
#pragma once

#include <QRect>

#include <optional>

#include "dialogs/FrontEnd.h"

namespace ui {

dialogs::WindowPlacement EncodePlacement(const QRect& normalGeometry);
// Nothing for a record of another length, mark or version, or without area.
std::optional<QRect> DecodePlacement(const dialogs::WindowPlacement& record);

}  // namespace ui
