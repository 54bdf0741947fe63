#include "viewer/CMainFrame.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "viewer/CGlimmorApp.h"
#include "viewer/CGlimmorView.h"
#include "viewer/core/DocumentRules.h"
#include "viewer/core/StartRule.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace viewer {
namespace {

struct ButtonText {
    int id;
    const char* text;
    const char* tip;
};

constexpr ButtonText kButtons[] = {
    {command::kPicture, "Picture", "Open and show image file"},
    {command::kFolder, "Folder", "Show all images of a folder"},
    {command::kShow, "Show", "Open and start a picture show"},
    {command::kStart, "Start", "Start last show"},
    {command::kAviStart, "AVI Start", "Open and show AVI video"},
    {command::kAviInfo, "AVI Info", "Display AVI video properties"},
    {command::kInfo, "Info", "Display program information, version number and copyright"},
};

} // namespace

CMainFrame::CMainFrame(CGlimmorApp& app) : app_(app) {
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    setAcceptDrops(true);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QString::number(kToolBarId));
    toolBar_->setWindowTitle(QString::fromLatin1(kWindowTitle));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Seven text buttons must fit the narrowest frame of 370 pixels.
    QFont buttonFont = kit::DialogFont();
    buttonFont.setPixelSize(11);
    toolBar_->setFont(buttonFont);
    toolBar_->layout()->setSpacing(0);
    toolBar_->layout()->setContentsMargins(1, 1, 1, 1);
    for (const ButtonText& b : kButtons) {
        QAction* action = toolBar_->addAction(QString::fromLatin1(b.text));
        action->setToolTip(QString::fromLatin1(b.tip));
        action->setData(b.id);
        connect(action, &QAction::triggered, this, [this, id = b.id] { OnCommand(id); });
        QWidget* button = toolBar_->widgetForAction(action);
        button->setObjectName(QString::number(b.id));
        // Tool bars keep their buttons out of the keyboard's reach; these are
        // the window's only controls, so Tab and Space reach them.
        button->setFocusPolicy(Qt::TabFocus);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);

    view_ = new CGlimmorView(app_, this);
    setCentralWidget(view_);

    // The client area is exactly as high as the toolbar; the view behind it
    // only decides when shows start.
    frameHeight_ = toolBar_->sizeHint().height();
    setMinimumSize(kFrameWidth, frameHeight_);
    setMaximumSize(kMaxFrameWidth, frameHeight_);
    resize(kFrameWidth, frameHeight_);
    UpdateCaption();
}

QToolButton* CMainFrame::button(int id) const {
    // Null comes back for a command without a button, such as kAppExit, which is not in kButtons.
    for (QAction* action : toolBar_->actions()) {
        if (action->data().toInt() == id)
            return qobject_cast<QToolButton*>(toolBar_->widgetForAction(action));
    }
    return nullptr;
}

void CMainFrame::OnCommand(int id) {
    if (id == command::kAppExit) {
        exitRequested_ = true;
        const bool shown = isVisible();
        close();
        // Closing the last window ends the program, but only a window that
        // shows: one still waiting for its show (CGlimmorApp) ends it here.
        if (!shown)
            QCoreApplication::quit();
        return;
    }
    if (view_->OnCommand(id))
        return;
    app_.OnCommand(id);
}

void CMainFrame::PostCommand(int id) {
    // The queued connection delays the command until the event loop runs again, even when posted
    // from this thread, so the caller finishes first. With this window as context object, a
    // pending command is dropped if the window is destroyed.
    QMetaObject::invokeMethod(
        this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}

void CMainFrame::UpdateCaption() {
    setWindowTitle(kit::FromShowText(FrameCaption(kWindowTitle, app_.document().title)));
}

void CMainFrame::CentreOnDesktop() {
    const QScreen* desktop = screen();
    if (!desktop)
        return;
    const QRect area = desktop->geometry();
    const QRect outer = frameGeometry();
    // CentredPosition gets sizes only, so the screen's own origin is added afterwards: a result of
    // 775 on a screen whose left edge is at 1920 moves the window to 2695.
    const Position at = CentredPosition(area.width(), area.height(), outer.width(), outer.height());
    move(area.x() + at.x, area.y() + at.y);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Like the shell's open requests: every dropped file is opened as a show
    // file; with one document the last one stays.
    for (const QUrl& url : event->mimeData()->urls()) {
        // Dragging web links is accepted too, since dragEnterEvent only asks for URLs, but they
        // open nothing here.
        if (url.isLocalFile())
            app_.OpenShowFile(kit::ToNativePathBytes(url.toLocalFile()));
    }
    event->acceptProposedAction();
}

} // namespace viewer
