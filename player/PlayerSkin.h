#pragma once
// The look of the show window: the design, the frame drawn from its bitmap
// pieces, the layout of the picture area and the control bar, and the video
// bar.

#include "kit/QtRect.h"
#include "player/PictureSlots.h"
#include "player/core/WindowGeometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <string>

namespace player {

inline QColor ToQColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

class PlayerSkin {
public:
    PlayerSkin(kit::Program program, const DesignChoice& design, QSize client);

    const DesignChoice& Design() const { return design_; }
    const SkinLayout& Layout() const { return layout_; }
    QRect PictureArea() const { return kit::ToQRect(layout_.pictureArea); }
    QRect FileNameStrip() const { return kit::ToQRect(layout_.fileNameStrip); }
    /// The margin the picture is placed with: the picture area's left edge.
    int PictureMargin() const;
    /// A bitmap of this program by resource number; null when it is missing.
    QPixmap Bitmap(int number) const;
    const QFont& SmallFont() const { return smallFont_; }
    const QFont& BoldFont() const { return boldFont_; }
    void SetTitle(const QString& title) { title_ = title; }
    const QString& Title() const { return title_; }
    bool FrameSaved() const { return !savedFrame_.isNull(); }

    /// Frame (from the saved copy after the first time), title and file name,
    /// picture with its copyright text, video bar. Texts are show text.
    /// Returns true when a picture was drawn.
    bool Draw(QPainter& painter, const DrawableSlot* slot, const std::string& fileName = {},
              const std::string& copyright = {});

    /// The picture area as a paint fills it, background and fitted picture
    /// (no copyright text), for drawing a transition.
    QImage PictureAreaImage(const DrawableSlot* slot) const;

    /// Places the video bar below `video`; returns where its buttons go.
    VideoBarPlacement ShowVideoBar(const kit::Rect& video);
    /// Hides the bar; the next paint clears where it was. Returns its rectangle.
    QRect HideVideoBar();
    bool VideoBarShown() const { return videoBarShown_; }

private:
    void DrawFrame(QPainter& painter);

    kit::Program program_;
    DesignChoice design_;
    SkinLayout layout_;
    QSize client_;
    std::array<QPixmap, kFramePieces> pieces_;
    QPixmap savedFrame_;
    QFont smallFont_;
    QFont boldFont_;
    QString title_;
    bool videoBarShown_ = false;
    QRect videoBar_;
    std::optional<QRect> clearBar_;
};

} // namespace player
