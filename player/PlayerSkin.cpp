#include "player/PlayerSkin.h"

#include "kit/NamedFormatImages.h"
#include "kit/QtText.h"
#include "player/overlay/OverlayPainter.h"

#include <QPainter>

// Stays outside the namespace because Q_INIT_RESOURCE declares an external function and does not
// work inside one.
static void InitSkinResources() {
    Q_INIT_RESOURCE(skin);
}

namespace player {

PlayerSkin::PlayerSkin(kit::Program program, const DesignChoice& design, QSize client)
    : program_(program), design_(design), client_(client) {
    InitSkinResources();
    smallFont_ = SmallBarFont();
    boldFont_ = BoldBarFont();
    layout_ = ComputeSkinLayout(design.design, client.width(), client.height());
    if (design.HasFrame()) {
        for (int piece = 0; piece < kFramePieces; ++piece)
            pieces_[static_cast<size_t>(piece)] =
                Bitmap(FrameBitmap(design.design, static_cast<FramePiece>(piece)));
    }
}

// Half the width that the picture area leaves free: a layout 800 wide with an area of 768 gives
// 16. This equals the area's left edge only while the area is centred.
int PlayerSkin::PictureMargin() const {
    return (layout_.layout.Width() - layout_.pictureArea.Width()) / 2;
}

QPixmap PlayerSkin::Bitmap(int number) const {
    const QString prefix =
        program_ == kit::Program::Glimmora ? ":/skin/glimmora/" : ":/skin/montarra/";
    return kit::LoadPng(prefix + QString::number(number) + ".png");
}

// The first call composes the frame into a pixmap and later calls just copy it, so a change to the
// design or layout would not show once it is saved.
void PlayerSkin::DrawFrame(QPainter& painter) {
    if (!savedFrame_.isNull()) {
        painter.drawPixmap(layout_.layout.left, layout_.layout.top, savedFrame_);
        return;
    }
    const QRect layout = kit::ToQRect(layout_.layout);
    QPixmap frame(layout.size());
    frame.fill(ToQColor(design_.background));
    {
        // The inner scope ends this painter before the pixmap is copied into savedFrame_.
        QPainter p(&frame);
        p.translate(-layout.topLeft());
        const int W = layout_.layout.Width();
        const int H = layout_.layout.Height();
        if (!design_.HasFrame()) {
            p.fillRect(PictureArea(), ToQColor(design_.background));
            p.setPen(QColor(0, 0, 0));
            p.drawLine(1, H - 22, W - 2, H - 22);
            p.setPen(QColor(255, 255, 255));
            p.drawLine(1, H - 21, W - 2, H - 21);
        } else {
            auto at = [&](FramePiece piece, int x, int y) {
                if (!pieces_[piece].isNull())
                    p.drawPixmap(x, y, pieces_[piece]);
            };
            auto stretch = [&](FramePiece piece, int x, int y, int w, int h) {
                if (!pieces_[piece].isNull() && w > 0 && h > 0)
                    p.drawPixmap(QRect(x, y, w, h), pieces_[piece]);
            };
            at(TopLeft, 0, 0);
            at(TopRight, W - 16, 0);
            at(BottomLeft, 0, H - 36);
            at(BottomRight, W - 275, H - 36);
            stretch(Top, 16, 0, W - 32, 16);
            stretch(Left, 0, 16, 16, H - 52);
            stretch(Right, W - 16, 16, 16, H - 52);
            // The edges fill what the corners leave: from 16 to W - 275 here, so W = 800 gives a
            // width of 509. In a window too small for that the width is not positive and stretch
            // skips the piece.
            stretch(Bottom, 16, H - 36, W - 291, 36);
            p.fillRect(PictureArea(), ToQColor(design_.background));
        }
    }
    savedFrame_ = frame;
    painter.drawPixmap(layout.topLeft(), savedFrame_);
}

bool PlayerSkin::Draw(QPainter& painter, const DrawableSlot* slot, const std::string& fileName,
                      const std::string& copyright) {
    // Redrawing the frame first also wipes the previous texts, which would otherwise show through
    // the new ones.
    DrawFrame(painter);
    const QFont textFont = DrawBarTexts(painter, FileNameStrip(), kit::ToShowText(title_), fileName,
                                        ToQColor(design_.textColour));
    const QRect area = PictureArea();
    bool drawn = false;
    if (slot && slot->Ok() && !slot->IsVideo()) {
        // Only the area's size goes in; the margin is what shifts the result into window
        // coordinates.
        const QRect target = FitPicture(area.size(), PictureMargin(), slot->PixelSize());
        painter.fillRect(area, ToQColor(design_.background));
        drawn = slot->Render(painter, target);
        if (drawn)
            DrawCopyright(painter, target, copyright, textFont);
    }
    if (!drawn)
        painter.fillRect(area, ToQColor(design_.background));

    // Cleared once, and before the bar is drawn, so that a visible bar is never painted over.
    if (clearBar_) {
        painter.fillRect(*clearBar_, ToQColor(design_.background));
        clearBar_.reset();
    }
    if (videoBarShown_) {
        painter.fillRect(videoBar_, QColor(192, 192, 192));
        for (int i = 0; i < static_cast<int>(kVideoBarGreys.size()); ++i) {
            const int g = kVideoBarGreys[static_cast<size_t>(i)];
            painter.setPen(QColor(g, g, g));
            painter.drawLine(videoBar_.left(), videoBar_.top() + i, videoBar_.right(),
                             videoBar_.top() + i);
        }
    }
    return drawn;
}

QImage PlayerSkin::PictureAreaImage(const DrawableSlot* slot) const {
    const QRect area = PictureArea();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(ToQColor(design_.background));
    if (slot && slot->Ok() && !slot->IsVideo()) {
        QPainter painter(&image);
        // The fitted rectangle is in window coordinates, while the image starts at the area's
        // corner.
        painter.translate(-area.topLeft());
        slot->Render(painter, FitPicture(area.size(), PictureMargin(), slot->PixelSize()));
    }
    return image;
}

VideoBarPlacement PlayerSkin::ShowVideoBar(const kit::Rect& video) {
    const VideoBarPlacement placement = PlaceVideoBar(video);
    // The fill is the bar rectangle; its 17 lines reach one row below it.
    videoBar_ = kit::ToQRect(placement.bar).adjusted(0, 0, 0, 1);
    videoBarShown_ = true;
    clearBar_.reset();
    return placement;
}

// A repeated call keeps a clear that is still pending and returns the last rectangle again, which
// is empty if no bar was ever shown.
QRect PlayerSkin::HideVideoBar() {
    if (videoBarShown_)
        clearBar_ = videoBar_;
    videoBarShown_ = false;
    return videoBar_;
}

} // namespace player
