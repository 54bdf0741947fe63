#pragma once
// "Picture advance control": the timer, the endless loop and the pause with
// the info window, changed while a show runs.

#include "player/core/TimerSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace player {

class TimerSettingsDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kByHand = 1012;
    static constexpr int kUseTimer = 1013;
    static constexpr int kSeconds = 1011;
    static constexpr int kPauseWithInfo = 1015;
    static constexpr int kEndlessLoop = 1016;

    TimerSettingsDialog(const TimerSettingsValues& values, QWidget* parent);
    /// The values after OK.
    const TimerSettingsValues& Values() const { return values_; }
    QWidget* Control(int id) const;

    void accept() override;

private:
    TimerSettingsValues values_;
    QRadioButton* byHand_;
    QRadioButton* useTimer_;
    QLineEdit* seconds_;
    QCheckBox* pauseWithInfo_;
    QCheckBox* endlessLoop_;
};

} // namespace player
