#pragma once
// Text that stays readable whatever the desktop's theme: a dark theme turns the palette's text
// light, which reads on the palette's own background but not on a background a window paints
// itself, and the reverse for a colour a window fixes.
#include <QColor>

namespace quarda {

// How far apart two colours are to the eye: the contrast ratio of the web's accessibility
// guidelines, 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);

// wanted where it reads on the background, else instead.
QColor readableOn(const QColor& wanted, const QColor& background, const QColor& instead);

}  // namespace quarda
