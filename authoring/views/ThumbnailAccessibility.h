#pragma once
// The thumbnail grid as screen readers see it: a list whose items are the
// thumbnails, each named by its file name and placed where its cell is drawn.
// The grid is painted, not made of widgets, so it describes its cells itself.

namespace authoring {

class CMontarraView;

namespace ThumbnailAccessibility {

/// Makes the show view describe its cells; once per process is enough.
void Install();
/// Tells screen readers that thumbnail `index` became the selected one.
void SelectionChanged(CMontarraView* view, int index);

} // namespace ThumbnailAccessibility
} // namespace authoring
