#include "player/PlayerWindow.h"

#include "kit/QtMessages.h"
#include "kit/QtText.h"
#include "player/CommandEvent.h"
#include "player/TimerSettingsDialog.h"
#include "player/core/PlayerCommands.h"
#include "player/core/WindowGeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#ifdef GLIMM_HAVE_GUARD_BINDING
#include "player/GuardBinding.h"
#endif

namespace player {

namespace {

QRect DesktopRect(const QRect& given) {
    if (!given.isEmpty())
        return given;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

PlayerWindow::PlayerWindow(ShowEngine& engine, show::CShowParam& settings,
                           const PlayerWindowParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), engine_(engine), settings_(settings),
      parts_(parts) {
    clock_.start();
    setModal(true);
    // Every pixel is painted by paintEvent; skipping the erase keeps steps calm.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    messages_ = parts.messages;
    if (!messages_) {
        ownMessages_ = std::make_unique<kit::QtMessages>(this);
        messages_ = ownMessages_.get();
    }
    PictureSound* sound = parts.sound;
    if (!sound) {
        ownSound_ = std::make_unique<NullPictureSound>();
        sound = ownSound_.get();
    }
    InfoPanel* info = parts.info;
    if (!info) {
        ownInfo_ = std::make_unique<NullInfoPanel>();
        info = ownInfo_.get();
    }
    PrintGuard* guard = parts.guard;
    if (!guard) {
#ifdef GLIMM_HAVE_GUARD_BINDING
        ownGuard_ = std::make_unique<GuardBinding>();
#else
        ownGuard_ = std::make_unique<MissingPrintGuard>();
#endif
        guard = ownGuard_.get();
    }

    // Placing: the rectangle from the settings, the desktop when it is empty.
    const QRect desktop = DesktopRect(parts.desktop);
    const Rect r = ComputeWindowRect(settings_, FromQRect(desktop));
    windowRect_ = r.IsEmpty() ? desktop : ToQRect(r);
    setGeometry(windowRect_);
    setFixedSize(windowRect_.size());

    const DesignChoice design = ChooseDesign(settings_.skin, settings_.bgColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(design.designColour));
    setPalette(palette);
    skin_ = std::make_unique<PlayerSkin>(engine_.Program().program, design, windowRect_.size());
    if (!settings_.title.empty())
        skin_->SetTitle(kit::FromShowText(settings_.title));

    SlotLoader* loader = parts.loader;
    if (!loader) {
        // Pictures are decoded no larger than the area they are drawn in.
        ownLoader_ = std::make_unique<ReaderSlotLoader>(skin_->PictureArea().size());
        loader = ownLoader_.get();
    }
    engine_.Attach({this, this, loader, this, sound, info, guard});
    CreateButtons();
    engine_.WindowStart();
}

PlayerWindow::~PlayerWindow() {
    CloseOnce();
}

void PlayerWindow::CreateButtons() {
    const DesignChoice& design = skin_->Design();
    const kit::Program program = engine_.Program().program;
    const SkinLayout& layout = skin_->Layout();
    auto make = [&](int id) {
        auto* button = new SkinButton(id, this);
        const ButtonBitmaps b = ButtonBitmap(program, design.buttonSet, id);
        button->SetBitmaps(skin_->Bitmap(b.normal), skin_->Bitmap(b.pressed));
        button->resize(kButtonWidth, kButtonHeight);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        buttons_[id] = button;
        return button;
    };
    for (size_t i = 0; i < kBarButtons.size(); ++i) {
        SkinButton* b = make(kBarButtons[i]);
        b->move(layout.buttonX0 + kBarButtonOffsets[i], layout.buttonY0);
        b->show();
    }
    for (int id : {cmd::kVideoPlay, cmd::kVideoPause, cmd::kVideoRestart, cmd::kVideoClose})
        make(id)->hide();

    // The speaker buttons; the mixer link that chooses between them and the
    // volume slider beside them belong to the volume control.
    const ButtonBitmaps speaker = SpeakerBitmaps(design.buttonSet);
    for (int id : {cmd::kSpeakerOn, cmd::kSpeakerMuted}) {
        auto* button = new SkinButton(id, this);
        const QPixmap glyph =
            skin_->Bitmap(id == cmd::kSpeakerOn ? speaker.normal : speaker.pressed);
        button->SetBitmaps(glyph, glyph);
        button->setGeometry(ToQRect(layout.speaker));
        button->setVisible(id == cmd::kSpeakerOn);
        buttons_[id] = button;
    }
    if (engine_.SinglePictureMode()) {
        for (int id = cmd::kFirst; id <= cmd::kLast; ++id)
            buttons_[id]->hide();
    }
}

SkinButton* PlayerWindow::Button(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

void PlayerWindow::OnCommand(int id) {
    const CommandTable& t = engine_.Program().commands;
    if (id == cmd::kOk) {
        accept();
    } else if (id == cmd::kCancel) {
        reject();
    } else if (id == cmd::kMinimize) {
        showMinimized();
    } else if (id == cmd::kInfo) {
        if (InfoPanel* info = parts_.info ? parts_.info : ownInfo_.get())
            info->Toggle();
    } else if (id == t.closeInfo) {
        if (InfoPanel* info = parts_.info ? parts_.info : ownInfo_.get())
            info->Close();
    } else {
        engine_.OnCommand(id);
    }
}

void PlayerWindow::CloseOnce() {
    if (closed_)
        return;
    closed_ = true;
    engine_.OnClose();
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void PlayerWindow::done(int result) {
    CloseOnce();
    QDialog::done(result);
}

bool PlayerWindow::event(QEvent* event) {
    if (event->type() == CommandEvent::EventType()) {
        if (!closed_)
            OnCommand(static_cast<CommandEvent*>(event)->id());
        return true;
    }
    return QDialog::event(event);
}

void PlayerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    skin_->Draw(painter, dynamic_cast<const DrawableSlot*>(engine_.CurrentSlot()));
    painter.end();
    painted_ = true;
    if (!closed_)
        engine_.OnPainted(engine_.CurrentSlot() != nullptr);
}

void PlayerWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() == qtTimer_ && !closed_) {
        engine_.OnTimer(kAdvanceTimerId);
        return;
    }
    QDialog::timerEvent(event);
}

void PlayerWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    buttonDown_ = true;
    dragStart_ = at;
    if (StartsDrag(at.x(), at.y())) {
        dragging_ = true;
        grabMouse(Qt::SizeAllCursor);
        return;
    }
    unsetCursor();
    if (TogglesInfo(height(), at.y()))
        OnCommand(cmd::kInfo);
}

void PlayerWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        move(pos() + (event->position().toPoint() - dragStart_));
}

void PlayerWindow::mouseReleaseEvent(QMouseEvent*) {
    buttonDown_ = false;
    if (dragging_) {
        dragging_ = false;
        releaseMouse();
    }
}

void PlayerWindow::wheelEvent(QWheelEvent* event) {
    engine_.OnWheel(event->angleDelta().y());
    event->accept();
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the default button, the forward button.
        OnCommand(cmd::kForward);
        return;
    case Qt::Key_Right:
    case Qt::Key_PageUp:
        engine_.GoForward();
        return;
    case Qt::Key_Left:
    case Qt::Key_PageDown:
        engine_.GoBackward();
        return;
    case Qt::Key_Home:
        engine_.GoFirst();
        return;
    case Qt::Key_End:
        engine_.GoLast();
        return;
    case Qt::Key_Space:
        engine_.StopAdvance();
        return;
    case Qt::Key_I:
        OnCommand(cmd::kInfo);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PlayerWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    QWidget* main = parts_.mainWindow;
    if (!painted_ || !main || !engine_.Program().keepsMainWindowCentred)
        return;
    const QRect mine = frameGeometry();
    QRect theirs = main->frameGeometry();
    theirs.moveCenter(mine.center());
    main->move(theirs.topLeft());
}

void PlayerWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        minimised_ = isMinimized();
        if (minimised_) {
            if (InfoPanel* info = parts_.info ? parts_.info : ownInfo_.get())
                info->Close();
        }
    }
    QDialog::changeEvent(event);
}

// --- ShowHost ----------------------------------------------------------------

void PlayerWindow::PostCommand(int id) {
    QCoreApplication::postEvent(this, new CommandEvent(id));
}

void PlayerWindow::PostClose() {
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void PlayerWindow::RepaintPicture() {
    repaint(QRegion(skin_->PictureArea()) + QRegion(skin_->FileNameStrip()));
}

void PlayerWindow::UpdateWindow() {
    update();
}

void PlayerWindow::SetWaitCursor(bool wait) {
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void PlayerWindow::EnableNavigationButtons(bool enable) {
    for (int id = cmd::kFirst; id <= cmd::kLast; ++id) {
        if (SkinButton* b = Button(id))
            b->setEnabled(enable);
    }
}

Rect PlayerWindow::PictureArea() const {
    return skin_->Layout().pictureArea;
}

void PlayerWindow::ReleaseMouse() {
    if (dragging_) {
        dragging_ = false;
        releaseMouse();
    }
}

bool PlayerWindow::AskPassword(std::string& password) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, "Password", "Password:", QLineEdit::Password, QString(), &ok);
    if (ok)
        password = kit::ToShowText(text);
    return ok;
}

bool PlayerWindow::RunTimerSettings(TimerSettingsValues& values) {
    TimerSettingsDialog dialog(values, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values = dialog.Values();
    return true;
}

bool PlayerWindow::VideoFrameSize(const std::string& path, int& width, int& height) {
    // Without a header reader a video entry takes the path of a video that
    // cannot be opened: nothing shown, and the show steps on.
    return parts_.videoFrameSize && parts_.videoFrameSize(path, width, height);
}

bool PlayerWindow::OpenVideo(const Rect& rect, const std::string& path) {
    if (!parts_.videoFactory)
        return false;
    video_ = parts_.videoFactory();
    if (!video_)
        return false;
    return video_->Create(this, ToQRect(rect), ToQColor(skin_->Design().background),
                          engine_.Program().commands.videoEnded) &&
           video_->Open(path);
}

void PlayerWindow::PlayVideo() {
    if (video_)
        video_->Play();
}

void PlayerWindow::PauseVideo() {
    if (video_)
        video_->Pause();
}

void PlayerWindow::RewindVideo() {
    if (video_)
        video_->Rewind();
}

void PlayerWindow::DestroyVideo() {
    if (!video_)
        return;
    video_->CloseAll();
    video_.reset();
}

void PlayerWindow::ShowVideoBar(const Rect& video) {
    const VideoBarPlacement placement = skin_->ShowVideoBar(video);
    int x = placement.firstButtonX;
    for (int id : {cmd::kVideoPlay, cmd::kVideoPause, cmd::kVideoRestart, cmd::kVideoClose}) {
        SkinButton* b = buttons_[id];
        b->move(x, placement.buttonY);
        b->show();
        b->raise();
        x += kButtonWidth;
    }
    update(ToQRect(placement.bar).adjusted(0, 0, 0, 1));
}

void PlayerWindow::HideVideoBar() {
    for (int id : {cmd::kVideoPlay, cmd::kVideoPause, cmd::kVideoRestart, cmd::kVideoClose})
        buttons_[id]->hide();
    const QRect bar = skin_->HideVideoBar();
    update(skin_->PictureArea().united(bar));
}

// --- AdvanceTimer and TickClock --------------------------------------------------

int PlayerWindow::SetTimer(int id, int milliseconds) {
    if (qtTimer_ != 0)
        killTimer(qtTimer_);
    qtTimer_ = startTimer(milliseconds);
    return qtTimer_ != 0 ? id : 0;
}

void PlayerWindow::KillTimer(int) {
    if (qtTimer_ != 0) {
        killTimer(qtTimer_);
        qtTimer_ = 0;
    }
}

std::uint32_t PlayerWindow::Milliseconds() {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

} // namespace player
