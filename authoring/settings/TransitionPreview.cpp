/*
 * Plays a transition and then a motion on a widget, timed by a clock instead of counted frames.
 * Play prepares both pictures at the current widget size and starts the clock; the timer only asks
 * for repaints, and paintEvent works out the phase from the elapsed time, so a late frame does not
 * stretch the preview.
 */
#include "authoring/settings/TransitionPreview.h"

#include "show/Transition.h"

#include <QPainter>

namespace authoring {
namespace {

constexpr int kMotionPreviewMs = 2500;
// Light grey, the show background a new show starts with.
const QColor kBackground(160, 160, 160);

} // namespace

TransitionPreview::TransitionPreview(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Transition preview"));
    setAccessibleDescription(
        QStringLiteral("Plays the chosen transition between two pictures of the show"));
    frames_.setTimerType(Qt::PreciseTimer);
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, [this] {
        // Stopping comes before the update, so one last paint still follows. With ms_ at 1000 that
        // is after 3500 ms, or after 1000 ms when motion_ is 0.
        if (clock_.elapsed() > ms_ + (motion_ != 0 ? kMotionPreviewMs : 0))
            frames_.stop();
        update();
    });
}

void TransitionPreview::SetPictures(QImage from, QImage to) {
    from_ = std::move(from);
    to_ = std::move(to);
    update();
}

QImage TransitionPreview::AreaImage(const QImage& picture, QColor card) const {
    QImage area(size(), QImage::Format_RGB32);
    area.fill(kBackground);
    QPainter painter(&area);
    if (picture.isNull()) {
        painter.fillRect(
            area.rect().adjusted(width() / 6, height() / 6, -width() / 6, -height() / 6), card);
        return area;
    }
    // A 400x300 picture in a 200x200 area becomes 200x150, placed at (0, 25).
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, picture);
    return area;
}

void TransitionPreview::Play(int setting, int ms, int motion) {
    // The preview goes into the second picture of a show.
    kind_ = static_cast<int>(show::TransitionInto(setting, 2));
    ms_ = kind_ == 0 ? 0 : ms;
    motion_ = motion;
    transition_.Begin(AreaImage(from_, QColor(200, 60, 50)));
    const QImage incoming = AreaImage(to_, QColor(50, 90, 200));
    moving_.Keep(this, incoming);
    // The transition leads to the motion's frame at progress 0, so the picture does not jump when
    // the motion takes over.
    transition_.SetIncoming(moving_.Frame(show::MotionAt(motion_, 2, 0.0)));
    // Started after the scaling above, which therefore takes no time from the transition.
    clock_.start();
    frames_.start();
    update();
}

void TransitionPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!clock_.isValid() || !transition_.HasOutgoing()) {
        painter.drawImage(0, 0, AreaImage(from_, QColor(200, 60, 50)));
        return;
    }
    const qint64 elapsed = clock_.elapsed();
    // Never true when ms_ is 0, so the division below has no zero divisor.
    if (elapsed < ms_) {
        transition_.Draw(painter, rect(), static_cast<show::TransitionKind>(kind_),
                         static_cast<double>(elapsed) / ms_, kBackground);
        return;
    }
    // With ms_ at 1000, 2250 ms elapsed gives 1250 / 2500 = 0.5.
    const double progress = static_cast<double>(elapsed - ms_) / kMotionPreviewMs;
    moving_.Draw(painter, rect(), show::MotionAt(motion_, 2, progress));
}

} // namespace authoring
