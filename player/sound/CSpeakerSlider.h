#pragma once
// The volume slider of the show window's control bar: control 2000, range 0 to
// 100, acting on the system's speaker volume. It opens its mixer link on its
// first paint, writes the volume while the user drags it, and follows changes
// made elsewhere except while it is being dragged.

#include "platform/mixer/MixerLink.h"

#include <QColor>
#include <QRect>
#include <QSlider>

namespace sound {

class CSpeakerSlider final : public QSlider {
    Q_OBJECT

public:
    static constexpr int kControlId = 2000;

    /// Creates the slider in `requested` (corrected to at least 50 pixels wide
    /// and 16 to 25 pixels high) on `parent`, filled with `background`.
    CSpeakerSlider(const QRect& requested, QWidget* parent, mixer::MixerService* mixer,
                   const QColor& background = QColor(128, 128, 128));

    /// The rectangle a requested one is corrected to.
    static QRect CorrectedRect(const QRect& requested);
    /// Thumb position for a control value: value / (max - min) x range maximum, truncated.
    static int PositionForValue(quint32 value, quint32 minimum, quint32 maximum, int rangeMaximum);
    /// Control value for a thumb position: (max - min) x position / range maximum.
    static quint32 ValueForPosition(int position, quint32 minimum, quint32 maximum,
                                    int rangeMaximum);

    bool Initialised() const { return initialised_; }
    bool Dragging() const { return dragging_; }
    const mixer::MixerLink& Link() const { return link_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnOpened(mixer::OpenResult result);
    void ShowMixerValue();
    void WritePosition(int position);

    mixer::MixerLink link_;
    bool initialised_ = false;
    bool dragging_ = false;
    bool showingMixer_ = false;
};

} // namespace sound
