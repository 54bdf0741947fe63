/*
 * Tests the volume slider and the speaker buttons as real widgets on a fake mixer. A control asks
 * the mixer to open, the test gives the answer with Answer, and later changes from outside come
 * through Report. In the other direction, mouse and wheel events are sent to the widgets and the
 * fake records what they write. The slider asks at its first paint and the buttons when they are
 * constructed, so Answer has to come after that.
 */
#include "player/sound/CSpeakerSlider.h"
#include "player/sound/SpeakerButtons.h"

#include "tests/sound/FakeMixer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using mixer::OpenResult;
using sound::CSpeakerSlider;
using sound::SpeakerButtons;
using testing_support::FakeMixer;

// The tests take exact fractions of this value, and positions are truncated. A half that fell one
// short, such as 32767, would show as 49 and not as 50.
constexpr quint32 kMax = FakeMixer::kMaximum;

class VolumeControlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sound_widget_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }

    // A window with the slider, shown so that it gets its first paint.
    CSpeakerSlider* ShowSlider(const QRect& rect = QRect(10, 10, 100, 20)) {
        window.resize(300, 100);
        auto* slider = new CSpeakerSlider(rect, &window, &mixer);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Forces the paint now instead of waiting for the event loop, because the link is opened
        // there and the caller wants to answer next.
        slider->repaint();
        return slider;
    }
    // `held` is the state after the event, as Qt defines it: the left button for a press or a
    // drag, no button for a release. The button that caused the event is worked out from the type,
    // and a move has none.
    static void Mouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButtons held) {
        const QPointF at(x, w->height() / 2);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }

    // Comes before the window, so it is destroyed after it. The sliders are children of the window
    // and go with it, while their mixer still exists.
    FakeMixer mixer;
    QWidget window;
};

TEST_F(VolumeControlsTest, SliderRectangleIsCorrected) {
    struct Case {
        QRect requested, expected;
    };
    // The width is raised to at least 50 and the height is kept between 16 and 25, while the
    // corner stays: 30 x 10 becomes 50 x 16, and 80 x 40 becomes 80 x 25.
    for (const Case& c :
         {Case{{5, 6, 30, 10}, {5, 6, 50, 16}}, Case{{5, 6, 80, 40}, {5, 6, 80, 25}},
          Case{{0, 0, 60, 20}, {0, 0, 60, 20}}})
        EXPECT_EQ(CSpeakerSlider::CorrectedRect(c.requested), c.expected) << c.requested.width();
}

TEST_F(VolumeControlsTest, PositionAndValueConversions) {
    EXPECT_EQ(CSpeakerSlider::PositionForValue(19661, 0, kMax, 100), 30); // 30 % from pactl
    EXPECT_EQ(CSpeakerSlider::PositionForValue(32767, 0, kMax, 100), 49); // truncated
    EXPECT_EQ(CSpeakerSlider::PositionForValue(kMax, 0, kMax, 100), 100);
    // An empty range gives position 0 instead of a division by zero.
    EXPECT_EQ(CSpeakerSlider::PositionForValue(5, 0, 0, 100), 0); // no range
    // Going back loses a part as well: position 30 gives 19660, which as a value would show as 29.
    // A value that was written and is then reported can thus move the thumb by one.
    EXPECT_EQ(CSpeakerSlider::ValueForPosition(30, 0, kMax, 100), 19660u);
    EXPECT_EQ(CSpeakerSlider::ValueForPosition(100, 0, kMax, 100), kMax);
}

TEST_F(VolumeControlsTest, FirstPaintOpensTheLinkAndPlacesTheThumb) {
    CSpeakerSlider* slider = ShowSlider();
    EXPECT_TRUE(slider->Initialised());
    EXPECT_EQ(slider->property("controlId").toInt(), 2000);
    EXPECT_EQ(mixer.openRequests, 1);
    // A second paint must not ask again; the link is opened once for a slider.
    slider->repaint();
    EXPECT_EQ(mixer.openRequests, 1);

    mixer.Answer(OpenResult::Ok, kMax * 3 / 4);
    EXPECT_EQ(slider->sliderPosition(), 75);
    EXPECT_TRUE(slider->isVisible());
}

TEST_F(VolumeControlsTest, FailurePathsOfTheSlider) {
    struct Case {
        OpenResult result;
        bool visible;
    };
    // Only OpenFailed hides and disables the slider. With NoDevice or NoControl it stays visible
    // and enabled, but nothing it does may reach the mixer.
    for (const Case c : {Case{OpenResult::OpenFailed, false}, Case{OpenResult::NoDevice, true},
                         Case{OpenResult::NoControl, true}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Each case needs its own mixer and slider, since a slider opens its link only at its
        // first paint.
        FakeMixer failing;
        QWidget w;
        w.resize(200, 50);
        auto* slider = new CSpeakerSlider(QRect(0, 0, 100, 20), &w, &failing);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        slider->repaint();
        failing.Answer(c.result);
        EXPECT_EQ(slider->isVisible(), c.visible);
        EXPECT_EQ(slider->isEnabled(), c.visible);
        if (c.visible) {
            Mouse(slider, QEvent::MouseButtonPress, 50, Qt::LeftButton);
            Mouse(slider, QEvent::MouseMove, 60, Qt::LeftButton);
            // Position 2 is close enough to the edge to write the end of the range if there were a
            // control, so this also covers that path.
            Mouse(slider, QEvent::MouseButtonRelease, 2, Qt::NoButton);
            EXPECT_TRUE(failing.volumeWrites.empty());
        }
    }
}

TEST_F(VolumeControlsTest, ReleaseNearAnEdgeWritesTheEndOfTheRange) {
    CSpeakerSlider* slider = ShowSlider();
    mixer.Answer(OpenResult::Ok, kMax / 2);
    const int w = slider->width();
    struct Case {
        int x;
        quint32 written;
    };
    // A release 4 pixels from the left or 5 short of the width counts as the edge and writes
    // exactly 0 or the maximum, even if the thumb itself did not get there.
    for (const Case c : {Case{4, 0u}, Case{w - 5, kMax}}) {
        mixer.volumeWrites.clear();
        Mouse(slider, QEvent::MouseButtonPress, w / 2, Qt::LeftButton);
        Mouse(slider, QEvent::MouseButtonRelease, c.x, Qt::NoButton);
        // The press may already have written a value, so only the last write is compared.
        ASSERT_FALSE(mixer.volumeWrites.empty()) << c.x;
        EXPECT_EQ(mixer.volumeWrites.back(), c.written) << c.x;
    }
    // Elsewhere the thumb's own position is written.
    mixer.volumeWrites.clear();
    // A release without a press before it. It writes once, and the expected value is taken from
    // the thumb, wherever the cases above have left it.
    Mouse(slider, QEvent::MouseButtonRelease, w / 2, Qt::NoButton);
    ASSERT_EQ(mixer.volumeWrites.size(), 1u);
    EXPECT_EQ(mixer.volumeWrites.back(),
              CSpeakerSlider::ValueForPosition(slider->sliderPosition(), 0, kMax, 100));
}

TEST_F(VolumeControlsTest, DraggingWritesAndExternalChangesWaitUntilRelease) {
    CSpeakerSlider* slider = ShowSlider(QRect(10, 10, 120, 20));
    mixer.Answer(OpenResult::Ok, kMax / 2);
    ASSERT_EQ(slider->sliderPosition(), 50);

    // Grab the thumb where it is and pull it to the right.
    const QStyleOptionSlider option = [&] {
        // Describes the slider to the style so that it tells where the thumb is, since this
        // depends on the style in use. Range and position must match the slider's own, here 0 to
        // 100 and 50, or the press would miss the thumb.
        QStyleOptionSlider o;
        o.initFrom(slider);
        o.orientation = Qt::Horizontal;
        o.minimum = 0;
        o.maximum = 100;
        o.sliderPosition = o.sliderValue = 50;
        return o;
    }();
    const QRect thumb = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                        QStyle::SC_SliderHandle, slider);
    Mouse(slider, QEvent::MouseButtonPress, thumb.center().x(), Qt::LeftButton);
    Mouse(slider, QEvent::MouseMove, thumb.center().x() + 30, Qt::LeftButton);
    ASSERT_TRUE(slider->Dragging());
    // How far 30 pixels move the thumb depends on the style too, so only the direction is checked,
    // and that the value written fits the position.
    ASSERT_GT(slider->sliderPosition(), 50);
    ASSERT_FALSE(mixer.volumeWrites.empty());
    EXPECT_EQ(mixer.volumeWrites.back(),
              CSpeakerSlider::ValueForPosition(slider->sliderPosition(), 0, kMax, 100));

    const int dragged = slider->sliderPosition();
    // A tenth of the range would put the thumb at 9. While it is being dragged the report must not
    // pull it away from the mouse.
    mixer.Report(kMax / 10, false);
    EXPECT_EQ(slider->sliderPosition(), dragged);

    Mouse(slider, QEvent::MouseButtonRelease, thumb.center().x() + 30, Qt::NoButton);
    EXPECT_FALSE(slider->Dragging());
    // With truncation 13107 would show as 19, so the value is taken one higher to get 20.
    mixer.Report(13108, false); // just over 20 %
    EXPECT_EQ(slider->sliderPosition(), 20);
}

// The thumb shows the real volume, however it was moved.
TEST_F(VolumeControlsTest, WheelOnTheSliderSetsTheVolume) {
    CSpeakerSlider* slider = ShowSlider();
    mixer.Answer(OpenResult::Ok, kMax / 2);
    ASSERT_EQ(slider->sliderPosition(), 50);
    ASSERT_TRUE(mixer.volumeWrites.empty()) << "showing the mixer's value writes nothing back";
    // One notch is 120 units. One step up and two down end below the start, and the three events
    // must make exactly three writes.
    for (const int notch : {120, -120, -120}) {
        const QPointF at(slider->width() / 2, slider->height() / 2);
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        ASSERT_FALSE(mixer.volumeWrites.empty()) << notch;
        EXPECT_EQ(mixer.volumeWrites.back(),
                  CSpeakerSlider::ValueForPosition(slider->sliderPosition(), 0, kMax, 100));
    }
    EXPECT_LT(slider->sliderPosition(), 50);
    EXPECT_EQ(mixer.volumeWrites.size(), 3u);
}

TEST_F(VolumeControlsTest, ReportsWithUnchangedValuesLeaveTheThumbAlone) {
    CSpeakerSlider* slider = ShowSlider();
    mixer.Answer(OpenResult::Ok, kMax / 2);
    // Makes the thumb differ from the mixer, so that a needless update would be seen: it would
    // jump from 10 back to 50.
    slider->setSliderPosition(10); // moved by hand; the mixer has not reported it yet
    QSignalSpy changes(&mixer, &mixer::MixerService::controlChanged);
    mixer.Report(kMax / 2, false);
    // The mixer compares the report with what it already knows and sends no signal when nothing
    // has changed, so the slider is not asked to move.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(slider->sliderPosition(), 10);
}

// The buttons are children of the fixture's window, which exists by then because the base class is
// constructed first, and which also deletes them.
class SpeakerButtonsTest : public VolumeControlsTest {
protected:
    QPushButton* muted = new QPushButton(&window);
    QPushButton* soundOn = new QPushButton(&window);
    QPushButton* forward = new QPushButton(&window);
};

TEST_F(SpeakerButtonsTest, ButtonsFollowTheMixerReportsOnly) {
    SpeakerButtons buttons(&mixer, muted, soundOn, forward);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The buttons ask when they are constructed and do not wait for a paint. Until the answer
    // comes they show sound on.
    EXPECT_EQ(mixer.openRequests, 1);
    EXPECT_TRUE(soundOn->isVisible());
    EXPECT_FALSE(muted->isVisible());

    mixer.Answer(OpenResult::Ok, kMax, /*muted=*/true);
    EXPECT_TRUE(muted->isVisible());
    EXPECT_FALSE(soundOn->isVisible());

    // The press only asks; the buttons swap when the mixer reports it.
    muted->click();
    EXPECT_EQ(mixer.muteWrites, (std::vector<bool>{false}));
    EXPECT_TRUE(muted->isVisible());
    // The focus moves on at the click itself, before the report hides the button that was pressed.
    EXPECT_TRUE(forward->hasFocus());
    mixer.Report(kMax, false);
    EXPECT_TRUE(soundOn->isVisible());
    EXPECT_FALSE(muted->isVisible());

    soundOn->click();
    // A click asks for the opposite of what its button shows: false from the muted button, true
    // from the sound-on button. The list keeps both requests in order.
    EXPECT_EQ(mixer.muteWrites, (std::vector<bool>{false, true}));
}

TEST_F(SpeakerButtonsTest, WithoutAMixerTheSoundOnButtonStaysAndDoesNothing) {
    // The three failures are alike for the buttons, whereas OpenFailed hides the slider. The click
    // must leave no mute request behind.
    for (const OpenResult result :
         {OpenResult::NoDevice, OpenResult::OpenFailed, OpenResult::NoControl}) {
        FakeMixer failing;
        SpeakerButtons buttons(&failing, muted, soundOn, forward);
        window.show();
        failing.Answer(result);
        soundOn->click();
        EXPECT_TRUE(soundOn->isVisible());
        EXPECT_FALSE(muted->isVisible());
        EXPECT_TRUE(failing.muteWrites.empty());
    }
}

// The two programs use the same pair of ids the other way round, so code that looks up a button by
// its id must ask for the program at hand.
TEST_F(SpeakerButtonsTest, AuthoringCopySwapsTheIds) {
    EXPECT_EQ(SpeakerButtons::MutedId(kit::Program::Glimmora), 1018);
    EXPECT_EQ(SpeakerButtons::SoundOnId(kit::Program::Glimmora), 1019);
    EXPECT_EQ(SpeakerButtons::MutedId(kit::Program::Montarra), 1019);
    EXPECT_EQ(SpeakerButtons::SoundOnId(kit::Program::Montarra), 1018);
}

TEST_F(SpeakerButtonsTest, SliderAndButtonsShareOneConnection) {
    SpeakerButtons buttons(&mixer, muted, soundOn, forward);
    CSpeakerSlider* slider = ShowSlider();
    // The buttons have already asked, so the slider's first paint must join that request and not
    // start a second one. The single answer then reaches both: a quarter puts the thumb at 25, and
    // the mute flag swaps the buttons.
    EXPECT_EQ(mixer.openRequests, 1);
    mixer.Answer(OpenResult::Ok, kMax / 4, true);
    EXPECT_EQ(slider->sliderPosition(), 25);
    EXPECT_TRUE(buttons.ShowsMuted());
}

} // namespace
