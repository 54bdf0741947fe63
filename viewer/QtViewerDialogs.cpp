/*
 * Answers the viewer's requests for a file, a folder, video facts or the About box by running
 * dialogs, and supplies the About box's picture loader. Two compile-time switches shape it:
 * without GLIMM_HAVE_AVI_INFO the video request does nothing, and without GLIMM_HAVE_PICTURE the
 * picture factory is empty.
 */
#include "viewer/QtViewerDialogs.h"

#include "kit/QtRect.h"
#include "kit/QtText.h"
#include "viewer/CAboutDlg.h"
#include "viewer/common/browse/CBrowseFolderDlg.h"

#include <QFileDialog>
#include <QPainter>

#if GLIMM_HAVE_AVI_INFO
#include "viewer/common/CAviInfoDlg.h"
#endif
#if GLIMM_HAVE_PICTURE
#include "picture/CPicture.h"
#endif

namespace viewer {

QtViewerDialogs::QtViewerDialogs(kit::Messages& messages, common::ShellPlatform* shell,
                                 AboutPictureFactory aboutPicture, std::string buildName,
                                 std::string versionCode)
    : messages_(messages), shell_(shell), aboutPicture_(std::move(aboutPicture)),
      buildName_(std::move(buildName)), versionCode_(std::move(versionCode)) {}

std::string QtViewerDialogs::ChooseFile(QWidget* parent, const std::string& filter) {
    // On Cancel Qt returns a null string, which is how the caller learns that nothing was chosen.
    const QString path =
        QFileDialog::getOpenFileName(parent, QString(), QString(), kit::ToDialogFilter(filter));
    return kit::ToNativePathBytes(path);
}

std::optional<std::string> QtViewerDialogs::ChooseFolder(QWidget* parent,
                                                         const std::string& initialFolder) {
    common::CBrowseFolderDlg dialog(kit::Program::Glimmora, messages_, parent);
    // The dialog's folder field works both ways: it holds the starting folder before exec() and
    // the chosen one after it is accepted.
    dialog.folder = initialFolder;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.folder;
}

void QtViewerDialogs::ShowAviInfo(QWidget* parent, const std::string& path) {
#if GLIMM_HAVE_AVI_INFO
    common::CAviInfoDlg::ShowForFile(path, parent);
#else
    (void)parent;
    (void)path;
#endif
}

void QtViewerDialogs::ShowAbout(QWidget* parent) {
    CAboutDlg about(buildName_, versionCode_, messages_, shell_, aboutPicture_, parent);
    about.exec();
}

#if GLIMM_HAVE_PICTURE
namespace {

// Adapts the picture loader to the AboutPicture interface, converting Qt's rectangle to the kind
// the loader takes.
class LoadedAboutPicture final : public AboutPicture {
public:
    bool Load(const std::string& path) override { return picture_.Load(path); }
    void Render(QPainter& painter, const QRect& rect) override {
        picture_.Render(&painter, kit::FromQRect(rect));
    }

private:
    picture::CPicture picture_;
};

} // namespace

AboutPictureFactory DefaultAboutPicture() {
    // Each call makes a new picture that the caller owns.
    return [] { return std::make_unique<LoadedAboutPicture>(); };
}
#else
AboutPictureFactory DefaultAboutPicture() {
    // An empty function tests false; it must be tested before use, as calling it would throw.
    return {};
}
#endif

} // namespace viewer
