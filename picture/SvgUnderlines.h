#pragma once
// QtSvg draws SVG Tiny, which has no text decorations: the converter marks
// underlined metafile text with text-decoration="underline" and QtSvg drops
// it. The underline is added as a filled rectangle beside each such text,
// measured with the font the text is drawn in, in the same group (so the
// same transforms apply).

#include <string>

namespace picture {

/// `svg` with a rectangle under every text element marked as underlined.
std::string WithDrawnUnderlines(const std::string& svg);

} // namespace picture
