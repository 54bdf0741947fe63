#pragma once
// The "AVI Info" window: the facts of one video file and the compressions every
// Windows system can play, drawn as plain text in a fixed layout.

#include "viewer/common/core/CAviInfo.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <vector>

namespace common {

class CAviInfoDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 132;
    static constexpr int kWidth = 590;
    static constexpr int kHeight = 270;

    /// One thing to draw: text with its top-left corner, or a line across.
    struct Item {
        enum Kind { Text, Line } kind;
        int x;
        int y;
        QString text;
    };

    explicit CAviInfoDlg(const CAviInfo& info, QWidget* parent = nullptr);

    /// What the window draws, for text of width `labelWidth` ("Video
    /// Compression:") and height `textHeight` in the display font.
    static std::vector<Item> Layout(const CAviInfo& info, int labelWidth, int textHeight);
    /// The display font: 11-pixel Verdana, or what the system gives in its place.
    static QFont DisplayFont();

    /// The viewer's info command: asks for an AVI file and shows its facts.
    static void RunInfoCommand(QWidget* parent);
    /// Reads `path` and shows the window for it modally, whatever the read gave.
    static void ShowForFile(const std::string& path, QWidget* parent);

    const CAviInfo& info() const { return info_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CAviInfo info_;
};

} // namespace common
