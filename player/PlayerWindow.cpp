#include "player/PlayerWindow.h"

#include "kit/QtMessages.h"
#include "kit/QtRect.h"
#include "kit/QtText.h"
#include "kit/core/ProgramFolder.h"
#include "picture/CPasswordDlg.h"
#include "picture/core/BuiltInPicturePath.h"
#include "platform/mixer/PulseMixer.h"
#include "player/CommandEvent.h"
#include "player/PictureCaptions.h"
#include "player/PlayerInfoPanel.h"
#include "player/PlayerSoundAdapter.h"
#include "player/PlayerVideoSurface.h"
#include "player/ShowScreenKeeper.h"
#include "player/TimerSettingsDialog.h"
#include "player/core/ContextMenuModel.h"
#include "player/core/HelpLookup.h"
#include "player/core/PlayerCommands.h"
#include "player/core/WindowGeometry.h"
#include "player/sound/CSpeakerSlider.h"
#include "player/sound/ShowSoundPlayer.h"
#include "player/sound/SpeakerButtons.h"
#include "viewer/common/VideoMessageEvent.h"

#include <utility>

#include <QContextMenuEvent>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#ifdef GLIMM_HAVE_GUARD_BINDING
#include "player/GuardBinding.h"
#endif

namespace player {

namespace {

// A rectangle with no width or no height counts as not given. Without a primary screen the fixed
// 640 x 480 fallback still gives the geometry code something to divide up.
QRect DesktopRect(const QRect& given) {
    if (!given.isEmpty())
        return given;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 640, 480);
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
        const kit::Program program = engine_.Program().program;
        soundPlayer_ = new sound::ShowSoundPlayer(*messages_, program, this);
        soundPlayer_->Configure(settings_, engine_.Place());
        connect(soundPlayer_, &sound::ShowSoundPlayer::advanceAllowedChanged, this,
                [this](bool allowed) { engine_.SetAdvanceAllowed(allowed); });
        connect(soundPlayer_, &sound::ShowSoundPlayer::imageSoundEnded, this, [this, program] {
            PostCommand(sound::ShowSoundPlayer::ImageSoundEndedCommand(program));
        });
        ownSound_ = std::make_unique<PlayerSoundAdapter>(*soundPlayer_, engine_);
        sound = ownSound_.get();
    }
    showPath_ = settings_.showPath != 0;
    if (!parts_.videoFactory)
        parts_.videoFactory = [this] {
            return std::make_unique<PlayerVideoSurface>(*messages_, settings_.showError != 0);
        };
    if (!parts_.videoFrameSize)
        parts_.videoFrameSize = ReadVideoFrameSize;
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
    windowRect_ = kit::ToQRect(ShowWindowRect(settings_, kit::FromQRect(desktop)));
    setGeometry(windowRect_);
    if (settings_.fullScreen) {
        // A full-screen request, not a window the size of the screen: only
        // that covers the panels and docks of every desktop.
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setFixedSize(windowRect_.size());
    }

    const DesignChoice design = ChooseDesign(settings_.skin, settings_.bgColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(design.designColour));
    setPalette(palette);
    skin_ = std::make_unique<PlayerSkin>(engine_.Program().program, design, windowRect_.size());
    if (!settings_.title.empty())
        skin_->SetTitle(kit::FromShowText(settings_.title));

    InfoPanel* info = parts.info;
    if (!info) {
        InfoWindowController::Settings infoSettings;
        infoSettings.infoWidth = settings_.infoWidth;
        infoSettings.infoHeight = settings_.infoHeight;
        infoSettings.background = ToQColor(design.designColour);
        infoSettings.closeCommand = engine_.Program().commands.closeInfo;
        ownInfo_ = std::make_unique<PlayerInfoPanel>(
            this, engine_, infoSettings, [this](int id) { PostCommand(id); },
            new PictureCaptions(this));
        info = ownInfo_.get();
    }

    SlotLoader* loader = parts.loader;
    if (!loader) {
        // Pictures are decoded no larger than the area they are drawn in.
        ownLoader_ =
            std::make_unique<PictureSlotLoader>(skin_->PictureArea().size(), parts.firstPicture);
        loader = ownLoader_.get();
    }
    screenKeeper_ = new ShowScreenKeeper(engine_, this);
    engine_.Attach({this, this, loader, this, sound, info, guard});
    CreateButtons();
    CreateVolumeControls();
    engine_.WindowStart();
    // With the first picture decoded ahead, the first paint shows it: no
    // empty frame first, and no second flush of the whole window.
    engine_.StartBeforeFirstPaint();
}

// Covers a window destroyed without having gone through done; after a normal close the call
// returns at once.
PlayerWindow::~PlayerWindow() {
    CloseOnce();
}

// Builds the buttons as children of the window, so Qt deletes them and buttons_ only finds them by
// id. The bar buttons are shown straight away, while the video buttons stay hidden until
// ShowVideoBar places them.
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

    // The speaker buttons in one place; the volume controls decide which is
    // shown. The authoring copy numbers them the other way round.
    const ButtonBitmaps speaker = SpeakerBitmaps(design.buttonSet);
    const int soundOn = sound::SpeakerButtons::SoundOnId(program);
    for (int id : {soundOn, sound::SpeakerButtons::MutedId(program)}) {
        // Not made through the helper above: a speaker button has one glyph for both states, takes
        // its size from the layout and is not connected to OnCommand.
        auto* button = new SkinButton(id, this);
        const QPixmap glyph = skin_->Bitmap(id == soundOn ? speaker.normal : speaker.pressed);
        button->SetBitmaps(glyph, glyph);
        button->setGeometry(kit::ToQRect(layout.speaker));
        button->setVisible(id == soundOn);
        buttons_[id] = button;
    }
    if (engine_.SinglePictureMode()) {
        // The loop counts through consecutive ids, so each number from kFirst to kLast needs a
        // button by now; indexing a missing one would insert a null pointer and then call hide on
        // it.
        for (int id = cmd::kFirst; id <= cmd::kLast; ++id)
            buttons_[id]->hide();
    }
}

// Uses find so that asking for an unknown id gives null and leaves the map unchanged.
SkinButton* PlayerWindow::Button(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

// Shared by button clicks, the context menu, posted commands and some keys. The cmd ids are tested
// before those from the program's command table, so on an equal number the cmd meaning wins.
// accept and reject end in done, and so in CloseOnce.
void PlayerWindow::OnCommand(int id) {
    const CommandTable& t = engine_.Program().commands;
    if (id == cmd::kOk) {
        accept();
    } else if (id == cmd::kCancel) {
        reject();
    } else if (id == cmd::kMinimize) {
        showMinimized();
    } else if (id == cmd::kInfo) {
        Info().Toggle();
        // The button also repaints the picture area.
        update(skin_->PictureArea());
    } else if (id == t.closeInfo) {
        Info().Close();
    } else if (id == t.refreshInfo) {
        Info().Refresh();
    } else if (id == t.toggleFileName) {
        showPath_ = !showPath_;
        // Painted at once; paintEvent asks FileNameToShow again and so picks up the flipped flag.
        repaint();
    } else if (id == t.help) {
        OpenHelp();
    } else if (id == t.imageSoundEnded) {
        if (soundPlayer_)
            soundPlayer_->OnImageSoundEnded();
    } else {
        engine_.OnCommand(id);
    }
}

InfoPanel& PlayerWindow::Info() {
    return parts_.info ? *parts_.info : *ownInfo_;
}

std::string PlayerWindow::FileNameToShow() const {
    if (engine_.VideoPlaying())
        return engine_.VideoPath();
    const std::string& current = engine_.CurrentFile();
    // The slot is tested as well as the path: a current file without a loaded slot has no picture
    // on screen to name.
    if (!showPath_ || !engine_.CurrentSlot() || picture::IsBuiltInPicturePath(current))
        return {};
    return current;
}

void PlayerWindow::OpenHelp() {
    // helpPath_ is filled by ContextMenuEntries, so the help command does nothing until a menu has
    // been built and a help file found.
    if (helpPath_.empty())
        return;
    // The show must not run on while the help viewer comes up; failing to open
    // help is not reported.
    engine_.SetTimerSuspended(true);
    QDesktopServices::openUrl(QUrl::fromLocalFile(kit::FromNativePath(helpPath_)));
    engine_.SetTimerSuspended(false);
}

std::vector<ContextMenuEntry> PlayerWindow::ContextMenuEntries() {
    const bool player = engine_.Program().program == kit::Program::Glimmora;
    // The authoring copy looks for no help file, so its menu has no "Help".
    helpPath_ =
        FindHelpFile(helpPath_, player ? kit::ProgramDataFolders() : std::vector<std::string>{});
    ContextMenuState state;
    state.minimised = minimised_;
    state.singlePicture = engine_.SinglePictureMode();
    state.infoWindowOpen = Info().IsOpen();
    state.showPath = showPath_;
    state.helpAvailable = !helpPath_.empty();
    return BuildContextMenu(state, engine_.Program().commands);
}

// exec runs its own event loop until the menu closes and returns null when it is dismissed. The
// command number travels in the action's data, and it is read while the menu, which owns the
// action, is still alive.
void PlayerWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    for (const ContextMenuEntry& entry : ContextMenuEntries()) {
        if (entry.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(entry.text));
        action->setData(entry.command);
        if (entry.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    if (QAction* chosen = menu.exec(event->globalPos()))
        OnCommand(chosen->data().toInt());
}

void PlayerWindow::CreateVolumeControls() {
    // One mixer link per show window; the PulseAudio thread never touches a widget.
    mixer_ = parts_.mixer ? parts_.mixer : new mixer::PulseMixer(this);
    slider_ = new sound::CSpeakerSlider(kit::ToQRect(skin_->Layout().slider), this, mixer_,
                                        QColor(128, 128, 128));
    const kit::Program program = engine_.Program().program;
    speakerButtons_ =
        new sound::SpeakerButtons(mixer_, Button(sound::SpeakerButtons::MutedId(program)),
                                  Button(sound::SpeakerButtons::SoundOnId(program)), this, this);
}

// Ends the show exactly once. closed_ is set before anything else, so a call that leads back here
// returns immediately, and events arriving during the shutdown are already ignored.
void PlayerWindow::CloseOnce() {
    if (closed_)
        return;
    closed_ = true;
    engine_.OnClose();
    // After the engine's close, since a timer or video stopped there calls Schedule; once
    // finished, the keeper drops such requests.
    screenKeeper_->Finish();
    if (soundPlayer_)
        soundPlayer_->Close();
    // The override cursor belongs to the whole application, so a wait cursor left on would outlive
    // this window.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// accept, reject and closing the visible dialog all arrive here, so the engine is shut down before
// exec can return.
void PlayerWindow::done(int result) {
    CloseOnce();
    QDialog::done(result);
}

// Both custom event types are consumed even after closing, when they have no further effect. A
// video message other than the program's videoEnded is swallowed too.
bool PlayerWindow::event(QEvent* event) {
    if (event->type() == common::VideoMessageEvent::EventType()) {
        const int message = static_cast<common::VideoMessageEvent*>(event)->message();
        if (!closed_ && message == engine_.Program().commands.videoEnded) {
            engine_.OnVideoEnded();
            // The end of a video can change whether the show runs by itself, so the keeper is
            // asked to look again.
            screenKeeper_->Schedule();
        }
        return true;
    }
    if (event->type() == CommandEvent::EventType()) {
        if (!closed_)
            OnCommand(static_cast<CommandEvent*>(event)->id());
        return true;
    }
    return QDialog::event(event);
}

void PlayerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto* slot = dynamic_cast<const DrawableSlot*>(engine_.CurrentSlot());
    const bool moving = engine_.Motion() != 0 && slot && slot->Ok() && !slot->IsVideo();
    if (engine_.Transition().Running() && transitionPainter_.HasOutgoing()) {
        // The frame and texts as always, then the picture area from the two images.
        skin_->Draw(painter, nullptr, FileNameToShow(), engine_.CopyrightText());
        if (!transitionPainter_.HasIncoming()) {
            // A moving picture comes in where its motion starts.
            transitionPainter_.SetIncoming(moving ? MotionFrame(slot, 0.0)
                                                  : skin_->PictureAreaImage(slot));
        }
        transitionPainter_.Draw(painter, skin_->PictureArea(), engine_.Transition().Kind(),
                                engine_.TransitionProgress(), ToQColor(skin_->Design().background));
        StartFrames();
    } else if (moving) {
        skin_->Draw(painter, nullptr, FileNameToShow(), engine_.CopyrightText());
        KeepMotionCopy(slot);
        motionPainter_.Draw(
            painter, skin_->PictureArea(),
            show::MotionAt(engine_.Motion(), engine_.CurrentIndex(), engine_.MotionProgress()));
        transitionPainter_.Clear();
        // Frames until the window stands at its end.
        if (engine_.MotionProgress() < 1.0)
            StartFrames();
    } else {
        skin_->Draw(painter, slot, FileNameToShow(), engine_.CopyrightText());
        transitionPainter_.Clear();
        motionPainter_.Clear();
    }
    painter.end();
    painted_ = true;
    screenKeeper_->WindowPainted();
    // Frames of a transition or a motion preload nothing: a decode now would
    // stall them, and the first paint of the picture has asked already.
    if (!closed_ && !engine_.Transition().Running() && !frameTick_) {
        engine_.OnPainted(engine_.CurrentSlot() != nullptr);
        // The info text follows the picture on screen.
        if (Info().IsOpen())
            PostCommand(engine_.Program().commands.refreshInfo);
    }
}

void PlayerWindow::StartFrames() {
    if (frameTimer_ != 0)
        return;
    // Paced to the screen: one frame per refresh, not a fixed count of steps.
    const QScreen* shown = screen();
    const qreal hz = shown && shown->refreshRate() > 1 ? shown->refreshRate() : 60.0;
    frameTimer_ = startTimer(std::max(1, static_cast<int>(1000.0 / hz)), Qt::PreciseTimer);
}

void PlayerWindow::KeepMotionCopy(const DrawableSlot* slot) {
    // Rendered once per picture: every frame after scales this copy.
    if (!motionPainter_.Holds(slot, skin_->PictureArea().size()))
        motionPainter_.Keep(slot, skin_->PictureAreaImage(slot));
}

QImage PlayerWindow::MotionFrame(const DrawableSlot* slot, double progress) {
    KeepMotionCopy(slot);
    return motionPainter_.Frame(show::MotionAt(engine_.Motion(), engine_.CurrentIndex(), progress));
}

void PlayerWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() == waitTimer_ && !closed_) {
        engine_.OnTimer(kWaitCursorTimerId);
        return;
    }
    if (event->timerId() == qtTimer_ && !closed_) {
        engine_.OnTimer(kAdvanceTimerId);
        return;
    }
    if (event->timerId() == transitionTimer_ && transitionTimer_ != 0) {
        KillTimer(kTransitionTimerId);
        if (!closed_)
            engine_.OnTimer(kTransitionTimerId);
        return;
    }
    if (event->timerId() == frameTimer_ && frameTimer_ != 0) {
        const bool moving = engine_.Motion() != 0 && engine_.MotionProgress() < 1.0;
        if (closed_ || (!engine_.Transition().Running() && !moving)) {
            killTimer(frameTimer_);
            frameTimer_ = 0;
        }
        // The last tick paints the picture standing, however the transition ended.
        frameTick_ = true;
        repaint(skin_->PictureArea());
        frameTick_ = false;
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
        // The desktop moves the window where it can (a Wayland compositor lets
        // nobody else); only without a window manager do we move it ourselves.
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        dragging_ = true;
        // Each grab needs its release; mouseReleaseEvent and ReleaseMouse both check dragging_ so
        // that it happens once.
        grabMouse(Qt::SizeAllCursor);
        return;
    }
    unsetCursor();
    if (TogglesInfo(height(), at.y()))
        OnCommand(cmd::kInfo);
}

// Positions are relative to the window, so dragStart_ stays fixed during the drag. Pressed at (10,
// 5) and now at (14, 8), the window moves by (4, 3), which puts the pointer over (10, 5) again.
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
    // The raw angle is passed on: one notch of a common wheel is 120, with the sign giving the
    // direction.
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
        // Leaves Escape to QDialog, which rejects the dialog and thereby closes the show.
        QDialog::keyPressEvent(event);
    }
}

void PlayerWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    QWidget* main = parts_.mainWindow;
    // Moves before the first paint come from placing the window and must not drag the main window
    // along.
    if (!painted_ || !main || !engine_.Program().keepsMainWindowCentred)
        return;
    const QRect mine = frameGeometry();
    QRect theirs = main->frameGeometry();
    theirs.moveCenter(mine.center());
    main->move(theirs.topLeft());
}

void PlayerWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // Kept for the context menu, which is built differently for a minimised window. Restoring
        // the window does not reopen the info panel here.
        minimised_ = isMinimized();
        if (minimised_)
            Info().Close();
    }
    QDialog::changeEvent(event);
}

// --- ShowHost ----------------------------------------------------------------

void PlayerWindow::PostCommand(int id) {
    QCoreApplication::postEvent(this, new CommandEvent(id));
}

// Queued so that the engine code asking for the close can return first. With this as the context
// object, the call is cancelled if the window is gone by then.
void PlayerWindow::PostClose() {
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

// repaint draws before it returns, so for a visible window paintEvent, and with it the engine's
// OnPainted, runs inside this call. UpdateWindow only queues a paint.
void PlayerWindow::RepaintPicture() {
    repaint(QRegion(skin_->PictureArea()) + QRegion(skin_->FileNameStrip()));
}

void PlayerWindow::UpdateWindow() {
    update();
}

// Qt stacks override cursors, so each true adds one and each false takes one off, if there is any.
void PlayerWindow::SetWaitCursor(bool wait) {
    if (wait) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void PlayerWindow::EnableNavigationButtons(bool enable) {
    for (int id = cmd::kFirst; id <= cmd::kLast; ++id) {
        if (SkinButton* b = Button(id))
            b->setEnabled(enable);
    }
}

kit::Rect PlayerWindow::PictureArea() const {
    return skin_->Layout().pictureArea;
}

// Lets the engine break off a drag; without one it does nothing.
void PlayerWindow::ReleaseMouse() {
    if (dragging_) {
        dragging_ = false;
        releaseMouse();
    }
}

bool PlayerWindow::AskPassword(std::string& password) {
    picture::CPasswordDlg dialog(engine_.Program().program, password, {}, this);
    return dialog.Ask(password);
}

bool PlayerWindow::RunTimerSettings(TimerSettingsValues& values) {
    TimerSettingsDialog dialog(values, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Copied back only on acceptance, so a cancelled dialog leaves the caller's values untouched.
    values = dialog.Values();
    return true;
}

bool PlayerWindow::VideoFrameSize(const std::string& path, int& width, int& height) {
    // Without a header reader a video entry takes the path of a video that
    // cannot be opened: nothing shown, and the show steps on.
    return parts_.videoFrameSize && parts_.videoFrameSize(path, width, height);
}

bool PlayerWindow::OpenVideo(const kit::Rect& rect, const std::string& path) {
    if (!parts_.videoFactory)
        return false;
    video_ = parts_.videoFactory();
    if (!video_)
        return false;
    // May come before the outcome is known, because the keeper's look is queued and sees the state
    // after opening.
    screenKeeper_->Schedule();
    // Create has to succeed before Open is tried. The end message given here is the number that
    // event compares when the video finishes. After a failure the surface stays in video_ until
    // DestroyVideo or the next OpenVideo.
    return video_->Create(this, kit::ToQRect(rect), ToQColor(skin_->Design().background),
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

// May be called without a video. The media is closed while the surface still exists, then the
// surface is freed.
void PlayerWindow::DestroyVideo() {
    if (!video_)
        return;
    video_->CloseAll();
    video_.reset();
    screenKeeper_->Schedule();
}

void PlayerWindow::ShowVideoBar(const kit::Rect& video) {
    const VideoBarPlacement placement = skin_->ShowVideoBar(video);
    int x = placement.firstButtonX;
    for (int id : {cmd::kVideoPlay, cmd::kVideoPause, cmd::kVideoRestart, cmd::kVideoClose}) {
        SkinButton* b = buttons_[id];
        b->move(x, placement.buttonY);
        b->show();
        // Raised because the video window is a later child and would otherwise lie above the
        // buttons where they overlap.
        b->raise();
        x += kButtonWidth;
    }
    update(kit::ToQRect(placement.bar).adjusted(0, 0, 0, 1));
}

void PlayerWindow::HideVideoBar() {
    for (int id : {cmd::kVideoPlay, cmd::kVideoPause, cmd::kVideoRestart, cmd::kVideoClose})
        buttons_[id]->hide();
    const QRect bar = skin_->HideVideoBar();
    // The union is one bounding rectangle, so the picture and the strip the bar covered are
    // redrawn together.
    update(skin_->PictureArea().united(bar));
}

void PlayerWindow::TransitionBegins() {
    const auto* slot = dynamic_cast<const DrawableSlot*>(engine_.CurrentSlot());
    // A moving picture goes out from where its motion stands now.
    transitionPainter_.Begin(engine_.Motion() != 0 ? MotionFrame(slot, engine_.MotionProgress())
                                                   : skin_->PictureAreaImage(slot));
}

// --- AdvanceTimer and TickClock --------------------------------------------------

int PlayerWindow::SetTimer(int id, int milliseconds) {
    if (id == kWaitCursorTimerId) {
        if (waitTimer_ != 0)
            killTimer(waitTimer_);
        waitTimer_ = startTimer(milliseconds);
        return waitTimer_ != 0 ? id : 0;
    }
    if (id == kTransitionTimerId) {
        if (transitionTimer_ != 0)
            killTimer(transitionTimer_);
        transitionTimer_ = startTimer(milliseconds, Qt::PreciseTimer);
        return transitionTimer_ != 0 ? id : 0;
    }
    if (qtTimer_ != 0)
        killTimer(qtTimer_);
    // A show's interval is what the user set; a coarse timer may fire 5% early.
    qtTimer_ = startTimer(milliseconds, Qt::PreciseTimer);
    screenKeeper_->Schedule();
    return qtTimer_ != 0 ? id : 0;
}

void PlayerWindow::KillTimer(int id) {
    if (id == kWaitCursorTimerId) {
        if (waitTimer_ != 0)
            killTimer(std::exchange(waitTimer_, 0));
        return;
    }
    if (id == kTransitionTimerId) {
        if (transitionTimer_ != 0)
            killTimer(transitionTimer_);
        transitionTimer_ = 0;
        return;
    }
    if (qtTimer_ != 0) {
        killTimer(qtTimer_);
        qtTimer_ = 0;
    }
    screenKeeper_->Schedule();
}

std::uint32_t PlayerWindow::Milliseconds() {
    // The count wraps after 2^32 ms, about 49.7 days. Unsigned subtraction still gives the right
    // interval across the wrap: 5 - 4294967290 is 11.
    return static_cast<std::uint32_t>(clock_.elapsed());
}

} // namespace player
