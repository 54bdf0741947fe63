#pragma once
// Draws the title and file name in the control bar's strip and the copyright
// text on the picture.

#include <QColor>
#include <QFont>
#include <QRect>
#include <string>

class QPainter;

namespace player {

/// Arial 10 pixels, normal: the file name.
QFont SmallBarFont();
/// Arial 11 pixels, bold: the title.
QFont BoldBarFont();

/// Draws title and file name (show text) into `strip`; returns the font used
/// last, which the copyright text then uses.
QFont DrawBarTexts(QPainter& painter, const QRect& strip, const std::string& title,
                   const std::string& fileName, const QColor& textColour);

/// Draws the copyright text (show text) into the picture's lower right corner:
/// white with a dark shadow, cut from its end to fit the picture.
void DrawCopyright(QPainter& painter, const QRect& picture, const std::string& copyright,
                   const QFont& font);

} // namespace player
