/*
 * Fills the main window with two centred lines of text and carries out the commands that start
 * shows and open videos. After a document change OnUpdate asks the start rule what to do and posts
 * the resulting command; when it arrives, OnCommand leads to StartShow, which hands the record to
 * the runShow service and then either ends the program or brings up a main window that was held
 * back. Posting keeps the show from starting inside the document change.
 */
#include "viewer/CGlimmorView.h"

#include "kit/QtText.h"
#include "kit/core/Ascii.h"
#include "kit/core/StringTable.h"
#include "show/PictureTest.h"
#include "viewer/CGlimmorApp.h"
#include "viewer/CMainFrame.h"
#include "viewer/core/DocumentRules.h"
#include "viewer/core/StartRule.h"

#include <QFile>
#include <QPainter>

namespace viewer {

// The zero minimum and the ignored size policy keep the view from imposing a size on its window.
// The font is set in pixels, so its size does not follow the screen's resolution setting.
CGlimmorView::CGlimmorView(CGlimmorApp& app, QWidget* parent) : QWidget(parent), app_(app) {
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(11);
    font_.setWeight(QFont::Normal);
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void CGlimmorView::OnUpdate() {
    auto& record = app_.document().record;
    const StartAction action =
        DecideStart(app_.state.playRequest, record.loaded, app_.state.pictureSwitch);
    // The record is adjusted before anything is posted, so the show that follows finds it
    // complete.
    ApplyStartAction(record, action, app_.state.currentPath);
    if (action.centre)
        app_.mainFrame()->CentreOnDesktop();
    if (action.command != 0) {
        // Becomes true only for the two commands that start a show; InitInstance reads it to
        // decide whether the main window waits. StartShow clears it again.
        showPosted_ = action.command == command::kStartShow ||
                      action.command == command::kStartShowMarkUnchanged;
        app_.PostCommand(action.command);
    }
    update();
}

bool CGlimmorView::OnCommand(int id) {
    switch (id) {
    case command::kStartShow:
        StartShow();
        return true;
    case command::kStartShowMarkUnchanged:
        // The marks are cleared after the show has been run, so that changes made to the record on
        // the way do not count as the user's edits.
        StartShow();
        app_.document().SetModifiedFlag(false);
        app_.document().record.modified = false;
        return true;
    case command::kStart:
        if (app_.document().record.loaded) {
            StartShow();
        } else {
            const kit::StringTable strings(kit::Program::Glimmora);
            app_.messages().ShowOk(strings.Text(204), kit::MessageIcon::None);
        }
        return true;
    case command::kOpenVideo:
        OpenVideo();
        return true;
    case command::kVideoProperties:
        VideoProperties();
        return true;
    default:
        return false;
    }
}

void CGlimmorView::StartShow() {
    showPosted_ = false;
    auto& record = app_.document().record;
    CMainFrame* frame = app_.mainFrame();
    if (app_.services().runShow) {
        app_.services().runShow(ShowRequest{record, app_.state.showFolder, app_.state.exitAfterShow,
                                            frame,
                                            [this] { app_.PostCommand(command::kAppExit); }});
    }
    // Read after runShow has been called, from the same record that was handed to it. The exit is
    // posted, not carried out, so this method still finishes first.
    const bool exits = ExitAfterShow(record.autoExit, record.timer, record.autoClose);
    if (exits)
        app_.PostCommand(command::kAppExit);
    // The show asked for the program's end itself when it had to exit after it.
    if (!exits && !app_.state.exitAfterShow)
        app_.ShowWaitingMainWindow();
}

void CGlimmorView::OpenVideo() {
    const std::string path = app_.services().dialogs->ChooseFile(app_.mainFrame(), kVideoFilter);
    if (!show::PictureTest::IsVideo(path))
        return;
    // Opened only to find out whether the file can be read. This happens before SetDefaults, so a
    // file that cannot be opened leaves the current record as it was.
    QFile file(kit::FromNativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    file.close();
    auto& record = app_.document().record;
    // Defaults first, then the few values a single video needs; the reverse order would wipe them.
    record.SetDefaults();
    record.fullScreen = 1;
    record.sizeRatio = 90;
    record.imageInfo = path;
    record.imageInfoType = 0;
    record.timer = 0;
    app_.mainFrame()->CentreOnDesktop();
    app_.PostCommand(command::kStartShowMarkUnchanged);
}

void CGlimmorView::VideoProperties() {
    const std::string path = app_.services().dialogs->ChooseFile(app_.mainFrame(), kVideoFilter);
    if (!path.empty())
        app_.services().dialogs->ShowAviInfo(app_.mainFrame(), path);
}

// Shortens from the front because the end of a path, with the file name, says most. If every
// character were 10 pixels wide and the width 100, a text of 14 would be cut to 10, then to 7, and
// the three dots bring it back to 10. When three or fewer characters are left, only the dots
// remain.
QString CGlimmorView::FitFromFront(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QString rest = text;
    while (!rest.isEmpty() && metrics.horizontalAdvance(rest) > width)
        rest.remove(0, 1);
    rest.remove(0, 3);
    return QStringLiteral("...") + rest;
}

QString CGlimmorView::SecondLine() const {
    const auto& record = app_.document().record;
    if (record.loaded)
        return kit::FromNativePath(record.settingsPath);
    return QString::fromLatin1(kNotice);
}

void CGlimmorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    const QString title = QString::fromLatin1(kWindowTitle);
    // A 100 pixel title in a 400 pixel view starts at 150. In a view narrower than the text the
    // result would be negative, so it is held at 0 and the beginning stays visible.
    const int titleX = std::max(0, (width() - metrics.horizontalAdvance(title)) / 2);
    painter.drawText(titleX, 1 + metrics.ascent(), title);

    const QString line = FitFromFront(SecondLine(), metrics, width());
    const int lineX = std::max(0, (width() - metrics.horizontalAdvance(line)) / 2);
    // drawText takes the baseline, so the ascent is added to the top of the line; the second line
    // lies one font height lower.
    painter.drawText(lineX, 1 + metrics.height() + metrics.ascent(), line);
}

} // namespace viewer
