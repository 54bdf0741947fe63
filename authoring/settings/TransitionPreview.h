#pragma once
// Plays a transition and the motion after it between two pictures in the
// settings page, drawn by the same painters as the show window, so what the
// author sees is what the show plays.

#include "player/overlay/MotionPainter.h"
#include "player/overlay/TransitionPainter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace authoring {

class TransitionPreview final : public QWidget {
    Q_OBJECT

public:
    explicit TransitionPreview(QWidget* parent);

    /// The two pictures the preview goes between; null ones are drawn as
    /// coloured cards.
    void SetPictures(QImage from, QImage to);
    /// Plays `setting` (TRANSITION) for `ms`, then `motion` (MOTION) for a while.
    void Play(int setting, int ms, int motion);
    bool Playing() const { return frames_.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    /// A picture fitted into the preview's area on its background.
    QImage AreaImage(const QImage& picture, QColor card) const;

    QImage from_;
    QImage to_;
    int kind_ = 0;
    int ms_ = 0;
    int motion_ = 0;
    QElapsedTimer clock_;
    QTimer frames_;
    player::TransitionPainter transition_;
    player::MotionPainter moving_;
};

} // namespace authoring
