#pragma once
// "About Glimmora - Montarra": build, file version, the system it runs on, the
// maker's web page and mail address, and a small picture on Ctrl + double click.

#include "authoring/app/CMontarraApp.h"

#include <QDialog>

#include <memory>

namespace common {
class ShellPlatform;
}
namespace picture {
class CPicture;
}

namespace authoring {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 100;
    static constexpr int kPictureNumber = 157;
    /// The picture's corners in client pixels (right and bottom outside).
    static constexpr int kPictureLeft = 244;
    static constexpr int kPictureTop = 14;
    static constexpr int kPictureRight = 276;
    static constexpr int kPictureBottom = 46;

    CAboutDlg(const VersionFacts& version, kit::Messages& messages, common::ShellPlatform* shell,
              QWidget* parent = nullptr);
    ~CAboutDlg() override;

    /// The addresses are settings; these are what a fresh profile holds.
    static QString WebAddress();
    static QString MailAddress();

    bool pictureShown() const { return pictureShown_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<picture::CPicture> picture_;
    bool pictureShown_ = false;
};

} // namespace authoring
