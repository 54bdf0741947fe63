#pragma once
// "About Glimmora": build name, version code, the maker's web page and mail
// address, and a small picture drawn on Ctrl + double click.

#include "viewer/ViewerServices.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace common {
class ShellPlatform;
}

namespace viewer {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 100;
    static constexpr int kPictureNumber = 144;
    /// Where the picture goes, in client pixels (right and bottom outside).
    static constexpr int kPictureLeft = 223;
    static constexpr int kPictureTop = 21;
    static constexpr int kPictureRight = 255;
    static constexpr int kPictureBottom = 53;

    CAboutDlg(const std::string& buildName, const std::string& versionCode, kit::Messages& messages,
              common::ShellPlatform* shell, const AboutPictureFactory& pictureFactory,
              QWidget* parent = nullptr);
    ~CAboutDlg() override;

    bool pictureShown() const { return pictureShown_; }
    AboutPicture* picture() const { return picture_.get(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<AboutPicture> picture_;
    bool pictureShown_ = false;
};

} // namespace viewer
