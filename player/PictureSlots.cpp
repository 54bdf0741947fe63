#include "player/PictureSlots.h"

#include "kit/QtText.h"
#include "kit/core/Ascii.h"

#include <QImageReader>

namespace player {

bool IsVideoPath(const std::string& path) {
    const std::string lower = kit::AsciiLower(path);
    for (const char* ext : {".avi", ".mpeg"}) {
        const std::size_t at = lower.find(ext);
        if (at != std::string::npos && at > 0)
            return true;
    }
    return false;
}

namespace {

class ReaderSlot final : public DrawableSlot {
public:
    ReaderSlot(int index, std::string path, bool video, QImage image, QSize fullSize)
        : index_(index), path_(std::move(path)), video_(video), image_(std::move(image)),
          fullSize_(fullSize) {}
    int Index() const override { return index_; }
    bool Ok() const override { return index_ != -1; }
    bool IsVideo() const override { return video_; }
    const std::string& Path() const override { return path_; }
    QSize PixelSize() const override { return fullSize_; }
    bool Render(QPainter& painter, const QRect& rect) const override {
        if (image_.isNull())
            return false;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect, image_);
        painter.restore();
        return true;
    }

private:
    int index_;
    std::string path_;
    bool video_;
    QImage image_;
    QSize fullSize_;
};

} // namespace

std::unique_ptr<ShowSlot> ReaderSlotLoader::Load(int index, const std::string& path,
                                                 const std::string&) {
    if (IsVideoPath(path))
        return std::make_unique<ReaderSlot>(index, path, true, QImage(), QSize());
    QImageReader reader(kit::FromNativePath(path));
    reader.setAutoTransform(true);
    QSize full = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        full.transpose();
    if (full.isValid() && sizeHint_.isValid() &&
        (full.width() > sizeHint_.width() || full.height() > sizeHint_.height())) {
        // Decode only as large as the picture will be drawn.
        QSize scaled = full.scaled(sizeHint_, Qt::KeepAspectRatio);
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            scaled.transpose();
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::make_unique<ReaderSlot>(-1, path, false, QImage(), QSize());
    if (!full.isValid())
        full = image.size();
    return std::make_unique<ReaderSlot>(index, path, false, std::move(image), full);
}

QRect FitPicture(QSize area, int margin, QSize picture) {
    const int aw = area.width();
    const int ah = area.height();
    const int pw = picture.width();
    const int ph = picture.height();
    int x = 0;
    int y = 0;
    int w = pw;
    int h = ph;
    if (pw < aw && ph < ah) {
        x = (aw - pw) / 2;
        y = (ah - ph) / 2;
    } else if (aw > 0 && ah > 0) {
        const double rw = static_cast<double>(pw) / aw;
        const double rh = static_cast<double>(ph) / ah;
        if (rw > rh) {
            w = aw;
            h = static_cast<int>(ph / rw);
            y = (ah - h) / 2;
        } else {
            h = ah;
            w = static_cast<int>(pw / rh);
            x = (aw - w) / 2;
        }
    }
    return QRect(margin + x, margin + y, w, h);
}

} // namespace player
