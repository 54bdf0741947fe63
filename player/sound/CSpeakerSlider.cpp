#include "player/sound/CSpeakerSlider.h"

#include <QMouseEvent>
#include <QPalette>

#include <algorithm>

namespace sound {

CSpeakerSlider::CSpeakerSlider(const QRect& requested, QWidget* parent, mixer::MixerService* mixer,
                               const QColor& background)
    : QSlider(Qt::Horizontal, parent), link_(mixer, mixer::MixerControl::Volume) {
    setProperty("controlId", kControlId);
    setObjectName(QStringLiteral("speakerSlider"));
    setAccessibleName(QStringLiteral("Volume"));
    // Arrow, page and Home/End keys step the show; the slider is worked with the mouse.
    setFocusPolicy(Qt::NoFocus);
    setTickPosition(QSlider::NoTicks);
    setRange(0, 100);
    setGeometry(CorrectedRect(requested));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
    connect(&link_, &mixer::MixerLink::opened, this, &CSpeakerSlider::OnOpened);
    connect(&link_, &mixer::MixerLink::changed, this, [this] {
        if (!dragging_)
            ShowMixerValue();
    });
    // Whatever moves the thumb (a drag, the wheel, a click on the groove)
    // sets the volume, so the thumb always shows what the speakers play.
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (!showingMixer_)
            WritePosition(position);
    });
    show();
}

QRect CSpeakerSlider::CorrectedRect(const QRect& requested) {
    QRect r = requested;
    if (r.width() < 50)
        r.setWidth(50);
    r.setHeight(std::clamp(r.height(), 16, 25));
    return r;
}

int CSpeakerSlider::PositionForValue(quint32 value, quint32 minimum, quint32 maximum,
                                     int rangeMaximum) {
    if (maximum <= minimum)
        return 0;
    const double share = static_cast<double>(value) / static_cast<double>(maximum - minimum);
    return static_cast<int>(share * rangeMaximum);
}

quint32 CSpeakerSlider::ValueForPosition(int position, quint32 minimum, quint32 maximum,
                                         int rangeMaximum) {
    if (rangeMaximum <= 0 || position < 0)
        return 0;
    return (maximum - minimum) * static_cast<quint32>(position) /
           static_cast<quint32>(rangeMaximum);
}

void CSpeakerSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (initialised_)
        return;
    initialised_ = true;
    link_.Open();
}

void CSpeakerSlider::OnOpened(mixer::OpenResult result) {
    if (result == mixer::OpenResult::OpenFailed) {
        hide();
        setEnabled(false);
        return;
    }
    // Without a sound server or a speaker line the slider stays and does nothing.
    ShowMixerValue();
}

void CSpeakerSlider::ShowMixerValue() {
    quint32 value = 0;
    if (!link_.ReadValue(value))
        return;
    showingMixer_ = true;
    setSliderPosition(PositionForValue(value, link_.Minimum(), link_.Maximum(), maximum()));
    showingMixer_ = false;
    update();
}

void CSpeakerSlider::WritePosition(int position) {
    link_.WriteValue(ValueForPosition(position, link_.Minimum(), link_.Maximum(), maximum()));
}

void CSpeakerSlider::mousePressEvent(QMouseEvent* event) {
    QSlider::mousePressEvent(event);
    update();
}

void CSpeakerSlider::mouseMoveEvent(QMouseEvent* event) {
    // The new position is written by valueChanged as the thumb moves.
    QSlider::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton)
        dragging_ = true;
}

void CSpeakerSlider::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    // The thumb cannot reach the very ends under the mouse; a release close to
    // an edge means the end of the range.
    const int x = event->position().toPoint().x();
    int position = sliderPosition();
    if (x < 5)
        position = minimum();
    else if (x > width() - 6)
        position = maximum();
    WritePosition(position);
    update();
}

} // namespace sound
