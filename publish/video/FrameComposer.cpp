/*
 * Composes one RGB32 image per call: a background fill, then a fitted picture or video image if
 * there is one, then the caption band on top. Picture, VideoPicture and Empty share that order
 * through Blank and DrawCaption. The size, colour, texts and fonts are fixed at construction and
 * the drawing methods are const, so a returned frame depends on the arguments and those settings
 * alone.
 */
#include "publish/video/FrameComposer.h"

#include "kit/QtRect.h"
#include "kit/core/TextCodec.h"
#include "picture/CPicture.h"
#include "picture/core/FitRect.h"
#include "player/overlay/OverlayPainter.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace publish {

namespace {

// The player's texts are sized for its window, about 480 pixels high; a
// larger frame scales them so they keep their place in the picture.
constexpr int kPlayerHeight = 480;

QRect Fitted(QSize frame, int width, int height) {
    return kit::ToQRect(picture::FitRect({0, 0, frame.width(), frame.height()}, 0, width, height));
}

} // namespace

FrameComposer::FrameComposer(QSize size, QColor background, std::string copyright, bool captions)
    : size_(size), background_(background), copyright_(std::move(copyright)), captions_(captions),
      copyrightFont_(player::SmallBarFont()) {
    // Whole steps: 1080 / 480 gives 2, 720 gives 1, and a frame below 480 would give 0, which max
    // lifts to 1 so the font never gets a zero size.
    const int scale = std::max(1, size.height() / kPlayerHeight);
    copyrightFont_.setPixelSize(copyrightFont_.pixelSize() * scale);
}

QImage FrameComposer::Blank() const {
    QImage frame(size_, QImage::Format_RGB32);
    frame.fill(background_);
    return frame;
}

QImage FrameComposer::Picture(picture::CPicture& picture, const std::string& caption) const {
    QImage frame = Blank();
    {
        // The inner block ends this painter before DrawCaption opens its own, because a QImage
        // takes one active painter at a time.
        QPainter painter(&frame);
        const QRect target = Fitted(size_, picture.width(), picture.height());
        if (picture.Render(&painter, kit::FromQRect(target)))
            player::DrawCopyright(painter, target, copyright_, copyrightFont_);
    }
    DrawCaption(frame, caption);
    return frame;
}

QImage FrameComposer::VideoPicture(const QImage& video, const std::string& caption) const {
    QImage frame = Blank();
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(Fitted(size_, video.width(), video.height()), video);
    }
    DrawCaption(frame, caption);
    return frame;
}

QImage FrameComposer::Empty(const std::string& caption) const {
    QImage frame = Blank();
    DrawCaption(frame, caption);
    return frame;
}

void FrameComposer::DrawCaption(QImage& frame, const std::string& caption) const {
    if (!captions_ || caption.empty())
        return;
    // Trimming after decoding means a caption of nothing but white space draws no empty band.
    const QString text = QString::fromStdString(kit::DecodeForDisplay(caption))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                             .trimmed();
    if (text.isEmpty())
        return;
    const int h = size_.height();
    const int w = size_.width();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(10, h / 22));
    const QFontMetrics metrics(font);
    const int margin = std::max(4, h / 40);
    // Text is measured at the width it is drawn in below, 1536 pixels of a 1920 frame, so the
    // lines break alike and the measured height fits.
    const QRect room(w / 10, 0, w * 8 / 10, h / 3);
    const QRect needed = metrics.boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, text);
    // The band sits in the lower third, above the bottom edge by a margin,
    // and grows upwards with the text (at most the lower third).
    const int bandHeight = std::min(needed.height() + 2 * margin, h / 3);
    // At 1080 high the band ends at 990, and at its full 360 pixels it starts at 630.
    const QRect band(0, h - h / 12 - bandHeight, w, bandHeight);
    QPainter painter(&frame);
    painter.fillRect(band, QColor(0, 0, 0, 160));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band.adjusted(w / 10, margin, -w / 10, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace publish
