/*
 * Ties the folder tree, the show view, the menus and the toolbar together and routes commands
 * between them. A menu entry calls OnCommand directly, while the panes and many handlers post a
 * command that comes back through event() once the current work has returned. OnCommand offers it
 * to the frame, then the view, then the application. Actions are kept in one map by command id,
 * which the toolbar, the enabling timer and the recent file list share. Drops are judged while the
 * drag hovers and carried out after it has ended.
 */
#include "authoring/app/CMainFrame.h"

#include "authoring/app/CMontarraApp.h"
#include "authoring/app/FrameWindowState.h"
#include "authoring/app/ToolbarIcons.h"
#include "authoring/core/CommandEnabling.h"
#include "authoring/core/FrameCommandTable.h"
#include "authoring/core/FrameDrop.h"
#include "authoring/core/FrameTitle.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/views/CDirView.h"
#include "authoring/views/CMontarraView.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "kit/core/ShowPlace.h"
#include "player/CommandEvent.h"
#include "viewer/common/browse/CFolderTree.h"
#ifdef GLIMM_HAVE_PUBLISH_VIDEO
#include "authoring/app/PublishVideoCommand.h"
#endif

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace authoring {
namespace {

const QString kSettings = QStringLiteral("SETTINGS");
const QString kBrowser = QStringLiteral("BROWSER");
const QString kShowHidden = QStringLiteral("SHOWHIDDEN");

} // namespace

CMainFrame::CMainFrame(CMontarraApp& app) : app_(app) {
    setObjectName(QStringLiteral("MontarraMainFrame"));
    // Both panes get this callback, so a command they raise runs later from the event loop and not
    // inside their own mouse or key handler.
    const auto post = [this](int id) { PostCommand(id); };
    splitter_ = new QSplitter(Qt::Horizontal, this);
    dirView_ = new CDirView(splitter_, post);
    view_ = new CMontarraView(app_.services(), app_.document(), post, splitter_);
    splitter_->addWidget(dirView_);
    splitter_->addWidget(view_);
    splitter_->setSizes({240, 380});
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    setCentralWidget(splitter_);
    setMinimumHeight(300);
    setAcceptDrops(true);

    // The menus come first because the toolbar looks up their actions by id and reuses them.
    BuildMenus();
    BuildToolBar();
    statusBar()->showMessage(QStringLiteral("Ready"));

    // F6 and Shift+F6 move between the two panes.
    const auto otherPane = [this] {
        // Focus may sit on a child inside the tree pane, so both the pane and its descendants
        // count as being on the left.
        if (dirView_->isAncestorOf(focusWidget()) || focusWidget() == dirView_)
            view_->setFocus();
        else
            dirView_->setFocus();
    };
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, otherPane);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this), &QShortcut::activated, this,
            otherPane);

    // The tree opens at the folder of the last run once the first document
    // has filled it; on the first run at the user's pictures.
    QString treePath = app_.profile().ReadString(kSettings, QStringLiteral("TREEPATH"));
    // The pictures folder is taken only if it exists; otherwise the path stays empty and is passed
    // on so.
    if (treePath.isEmpty()) {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (QFileInfo(pictures).isDir())
            treePath = pictures;
    }
    dirView_->SetStartFolder(kit::ToNativePathBytes(treePath));
    dirView_->tree().SetShowHidden(app_.profile().ReadInt(kSettings, kShowHidden, 0) != 0);
    SetBrowserMode(app_.profile().ReadInt(kSettings, kBrowser, 0) != 0);

    // Thumbnails start and end on their own: the toolbar follows at idle.
    auto* idle = new QTimer(this);
    // Command states can therefore lag behind the view by about 200 milliseconds, unless a handler
    // updates them itself.
    idle->setInterval(200);
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    idle->start();
    UpdateCaption();
}

CMainFrame::~CMainFrame() = default;

// Makes an action wired to OnCommand but does not register it: the caller must put it into
// actions_ or twins_, or its enabled state is not kept up to date.
QAction* CMainFrame::MakeAction(int id, const QString& text, const char* shortcut) {
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    if (shortcut && *shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    const CommandPrompt prompt = PromptOf(id);
    action->setStatusTip(QString::fromStdString(prompt.prompt));
    // Without a tooltip of its own an action uses its menu text less the mnemonic marks, so
    // "&Open" gives "Open".
    action->setToolTip(prompt.tooltip.empty() ? QString(text).remove(QLatin1Char('&'))
                                              : QString::fromStdString(prompt.tooltip));
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

// Gives null for an id without a registered action. For an id that two menu entries share it gives
// the first one.
QAction* CMainFrame::action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenus() {
    for (const MenuPopup& popup : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(popup.title));
        for (const MenuItem& item : popup.items) {
            // An id of 0 in the menu table stands for a separator.
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            // The table's recent file entry makes no action. It marks the menu and the place: a
            // hidden separator before which UpdateRecentFiles inserts the entries.
            if (item.id == command::kRecentFileFirst) {
                recentMenuAnchor_ = menu;
                recentSeparator_ = menu->addSeparator();
                recentSeparator_->setVisible(false);
                continue;
            }
            QAction* action = MakeAction(item.id, QString::fromUtf8(item.text), item.shortcut);
            action->setCheckable(item.checkable);
            // The menu shows the check mark, the toolbar the icon.
            action->setIconVisibleInMenu(!item.checkable);
            // Two menu entries share 32771, each with its own text; the
            // toolbar and the keys use the first.
            if (this->action(item.id))
                twins_.push_back(action);
            else
                actions_[item.id] = action;
            menu->addAction(action);
        }
    }
#ifdef GLIMM_HAVE_PUBLISH_VIDEO
    // The video command is added next to Save As, so the menu entries must exist by now. Its
    // callback gives null while the show has no picture source.
    if (QAction* saveAs = action(command::kFileSaveAs); saveAs && !menuBar()->actions().isEmpty())
        actions_[command::kPublishVideo] =
            AddPublishVideoCommand(menuBar()->actions().first()->menu(), saveAs, this,
                                   *app_.services().messages, [this]() -> const show::CShowParam* {
                                       const auto& settings = app_.document().settings;
                                       return settings.imageInfo.empty() ? nullptr : &settings;
                                   });
#endif
    // Must follow the loop, which sets the menu and separator that the list is inserted into.
    UpdateRecentFiles();
}

void CMainFrame::BuildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("toolbar128"));
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->setMovable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : ToolbarButtons()) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = this->action(id);
        // A button without a menu entry gets its own action here. It goes into the same map, so
        // enabling and OnCommand treat it like the others.
        if (!action) {
            const CommandPrompt prompt = PromptOf(id);
            action = MakeAction(id, QString::fromStdString(prompt.tooltip), "");
            actions_[id] = action;
        }
        action->setIcon(ToolbarIcon(id));
        toolBar_->addAction(action);
    }
}

// Rebuilds the whole list: the old entries are taken out of the menu and the map, then the current
// ones are put in. Without a recent file place in the menu it does nothing.
void CMainFrame::UpdateRecentFiles() {
    if (!recentMenuAnchor_)
        return;
    for (int i = 0; i < CMontarraApp::kRecentFileCount; ++i) {
        if (QAction* old = action(command::kRecentFileFirst + i)) {
            recentMenuAnchor_->removeAction(old);
            actions_.erase(command::kRecentFileFirst + i);
            // Deletion waits for the event loop because the entry may be the one just clicked:
            // opening its show leads back here while its triggered signal is still running.
            old->deleteLater();
        }
    }
    const auto files = app_.RecentFiles();
    int index = 0;
    for (const std::string& file : files) {
        // Ids count up from kRecentFileFirst while the text counts from one: the third file has
        // the id kRecentFileFirst + 2 and the text "&3" with its path.
        const int id = command::kRecentFileFirst + index;
        auto* entry = MakeAction(
            id, QStringLiteral("&%1 %2").arg(index + 1).arg(kit::FromNativePath(file)), "");
        recentMenuAnchor_->insertAction(recentSeparator_, entry);
        actions_[id] = entry;
        ++index;
    }
    // The placeholder takes the first recent file id, so the next rebuild finds and removes it
    // like a real entry. Being disabled, it is also stopped at the top of OnCommand.
    if (files.empty()) {
        auto* placeholder =
            MakeAction(command::kRecentFileFirst, QStringLiteral("No Recent Files"), "");
        placeholder->setEnabled(false);
        recentMenuAnchor_->insertAction(recentSeparator_, placeholder);
        actions_[command::kRecentFileFirst] = placeholder;
    }
    recentSeparator_->setVisible(true);
}

// Returns before the command has run. Qt's event queue takes ownership of the event and deletes it
// after delivery.
void CMainFrame::PostCommand(int id) {
    QCoreApplication::postEvent(this, new player::CommandEvent(id));
}

bool CMainFrame::event(QEvent* event) {
    // The type test is what makes the cast below valid; other events go on to the base class.
    if (event->type() == player::CommandEvent::EventType()) {
        OnCommand(static_cast<player::CommandEvent*>(event)->id());
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::UpdateCommandStates() {
    CommandState state;
    state.running = view_->IsRunning();
    state.loaded = app_.document().settings.loaded;
    state.hasSource = !app_.document().settings.imageInfo.empty();
    for (auto& [id, action] : actions_) {
        // Recent file entries follow the run state alone. With an empty list the entry is the
        // placeholder, which must stay disabled, so it is left as it is.
        if (id >= command::kRecentFileFirst &&
            id < command::kRecentFileFirst + CMontarraApp::kRecentFileCount) {
            if (!app_.RecentFiles().empty())
                action->setEnabled(!state.running);
            continue;
        }
        action->setEnabled(IsCommandEnabled(id, state));
    }
    // Twins are not in the map, so they are enabled here by the id kept in their data.
    for (QAction* twin : twins_)
        twin->setEnabled(IsCommandEnabled(twin->data().toInt(), state));
    // A click has already flipped the check mark by itself; this sets it back to the real mode.
    // setChecked does not emit triggered, so no command runs from here.
    if (QAction* browser = action(command::kBrowserMode))
        browser->setChecked(browserMode_);
    if (QAction* hidden = action(command::kShowHiddenFolders))
        hidden->setChecked(dirView_->tree().showHidden());
    // Sheets change the show without telling the frame: the marker follows at idle.
    setWindowModified(IsShowModified());
}

bool CMainFrame::IsShowModified() const {
    return app_.IsModified();
}

void CMainFrame::UpdateCaption() {
    const CMontarraDoc& doc = app_.document();
    setWindowTitle(kit::FromNativePath(FrameTitle(doc.pathName, doc.title)));
    setWindowModified(IsShowModified());
}

// Changes the mode and the view's start text only; making or clearing thumbnails is left to
// OnBrowserMode and the other callers.
void CMainFrame::SetBrowserMode(bool on) {
    browserMode_ = on;
    view_->SetBrowserModeShown(on);
}

void CMainFrame::OnCommand(int id) {
    // A disabled action blocks its command even when it was posted and not clicked. Ids without an
    // action, such as those the panes post, pass through.
    if (QAction* a = action(id); a && !a->isEnabled())
        return;
    // Frame commands return without a general state update, so the handlers that change a check
    // mark update the states themselves.
    if (OnFrameCommand(id))
        return;
    if (view_->OnCommand(id)) {
        UpdateCommandStates();
        return;
    }
    app_.OnCommand(id);
    UpdateCommandStates();
}

// The return value tells OnCommand whether to go on to the view, so a new frame command needs a
// case here that returns true.
bool CMainFrame::OnFrameCommand(int id) {
    switch (id) {
    case command::kTreeSelectionChanged:
        OnTreeSelectionChanged();
        return true;
    case command::kRevealShowFolder:
        OnRevealShowFolder();
        return true;
    case command::kShowThumbnails:
        OnShowThumbnails();
        return true;
    case command::kBrowserMode:
        OnBrowserMode();
        return true;
    case command::kShowHiddenFolders:
        OnShowHiddenFolders();
        return true;
    default:
        return false;
    }
}

void CMainFrame::OnTreeSelectionChanged() {
    // A folder chosen while thumbnails are made replaces the run: the view
    // and the tree always show the same folder. With no show open there is
    // nothing else to show; with one, browser mode says which the view shows.
    if (!browserMode_ && app_.document().settings.loaded)
        return;
    const std::string folder = dirView_->tree().GetSelectedFolder();
    if (folder.empty())
        return;
    // A posted command carries just its id, so the folder has to be in the view before the command
    // is posted.
    view_->SetThumbnailFolder(folder);
    PostCommand(command::kThumbnailsOfFolder);
}

// An empty reveal folder leaves the tree's selection alone.
void CMainFrame::OnRevealShowFolder() {
    const std::string& folder = app_.document().revealFolder;
    if (!folder.empty())
        dirView_->tree().SelectPath(folder);
}

void CMainFrame::OnShowThumbnails() {
    const CMontarraDoc& doc = app_.document();
    // The source type decides the command: 0 is a single picture, 1 a folder and 2 a list. Other
    // values show nothing.
    switch (doc.settings.imageInfoType) {
    case 0:
        PostCommand(command::kThumbnailOfPicture);
        break;
    case 1:
        // The show may name its folder relative to the project, so it is resolved against the
        // project folder first.
        view_->SetThumbnailFolder(
            kit::ShowPlace(doc.projectFolder).Resolve(doc.settings.imageInfo));
        PostCommand(command::kThumbnailsOfFolder);
        break;
    case 2:
        PostCommand(command::kThumbnailsOfList);
        break;
    default:
        break;
    }
}

// Switching off clears the thumbnails and repaints at once. Switching on sets the mode first and
// then posts a selection change, because OnTreeSelectionChanged ignores the tree when a show is
// loaded and the mode is off.
void CMainFrame::OnBrowserMode() {
    if (browserMode_) {
        SetBrowserMode(false);
        view_->ClearThumbnails();
        view_->update();
    } else {
        SetBrowserMode(true);
        PostCommand(command::kTreeSelectionChanged);
    }
    UpdateCommandStates();
}

void CMainFrame::OnShowHiddenFolders() {
    common::CFolderTree& tree = dirView_->tree();
    tree.SetShowHidden(!tree.showHidden());
    UpdateCommandStates();
}

void CMainFrame::PlaceOnFirstShow() {
    // Later calls do nothing, so a window the user has moved is not put back to its stored place.
    if (placed_)
        return;
    placed_ = true;
    RestoreFrameState(*this, *splitter_, app_.profile());
}

void CMainFrame::SaveState() {
    kit::Profile& profile = app_.profile();
    const std::string folder = dirView_->tree().GetSelectedFolder();
    // With nothing selected the TREEPATH of an earlier run is kept, not overwritten with an empty
    // one.
    if (!folder.empty())
        profile.WriteString(kSettings, QStringLiteral("TREEPATH"), kit::FromNativePath(folder));
    profile.WriteInt(kSettings, kBrowser, browserMode_ ? 1 : 0);
    profile.WriteInt(kSettings, kShowHidden, dirView_->tree().showHidden() ? 1 : 0);
    SaveFrameState(*this, *splitter_, profile);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The tree has its size only now: bring the folder of the last run into sight.
    QTimer::singleShot(0, this, [this] {
        common::CFolderTree& tree = dirView_->tree();
        if (QTreeWidgetItem* item = tree.currentItem())
            tree.BringIntoSight(item, QAbstractItemView::PositionAtCenter);
    });
}

// Used in two ways: with act false it just tells whether the drop could be taken, with act true it
// also carries it out. Both go through the same checks, so a run started since the drag entered
// still holds back a show.
bool CMainFrame::TakeDrop(const QList<QUrl>& urls, bool act) {
    std::vector<std::string> paths;
    // Links that are not local files are skipped; if none remain, the classification works on an
    // empty list.
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths.push_back(kit::ToNativePathBytes(url.toLocalFile()));
    const FrameDrop drop = ClassifyDrop(paths, [](const std::string& path) {
        return QFileInfo(kit::FromNativePath(path)).isDir();
    });
    // A folder replaces a thumbnail run as a click in the tree does; a show
    // waits for the run to end.
    if (drop.kind == FrameDrop::Kind::None ||
        (drop.kind == FrameDrop::Kind::OpenShow && view_->IsRunning()))
        return false;
    if (!act)
        return true;
    if (drop.kind == FrameDrop::Kind::OpenShow) {
        // Asks about unsaved changes first, which is why dropEvent calls this from a timer.
        app_.OpenShowAsking(drop.path);
    } else if (dirView_->tree().SelectPath(drop.path) && !browserMode_) {
        // In browser mode the selection itself shows the thumbnails.
        view_->SetThumbnailFolder(drop.path);
        PostCommand(command::kThumbnailsOfFolder);
    }
    return true;
}

QList<QUrl> CMainFrame::TakableUrls(const QMimeData* data) {
    // Each reading of a drag's data from another program is a round trip to
    // it through the X server: read once, then judged.
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    // An empty list is also the answer for files that cannot be taken, so the callers need no
    // separate flag.
    return TakeDrop(urls, false) ? urls : QList<QUrl>();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Overwrites what an earlier drag left behind, for instance one that moved out of the window
    // without dropping.
    enteredUrls_ = TakableUrls(event->mimeData());
    if (!enteredUrls_.isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
    // A source that answered late at the entry gets another chance.
    if (enteredUrls_.isEmpty())
        enteredUrls_ = TakableUrls(event->mimeData());
    if (enteredUrls_.isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    if (!event->mimeData())
        return;
    event->acceptProposedAction();
    // The show is opened after the drop has ended: the save question must not
    // run inside the drag source's drop handshake.
    // The files as read when the drag entered: asked again at the drop, an
    // X11 source that answers late reads as nothing, or as the drag before.
    const QList<QUrl> urls = enteredUrls_.isEmpty() ? event->mimeData()->urls() : enteredUrls_;
    // Cleared so that the next drag cannot be taken for this one; the timer's lambda holds its own
    // copy of the list.
    enteredUrls_.clear();
    QTimer::singleShot(0, this, [this, urls] { TakeDrop(urls, true); });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // One close closes: thumbnails in the making stop (the current one is
    // finished), then the one question about unsaved changes.
    if (!view_->QueryClose() || !app_.SaveModified()) {
        event->ignore();
        return;
    }
    // Saved after both answers, so a cancelled close writes nothing to the profile, and while the
    // tree and splitter still have their final state.
    SaveState();
    event->accept();
    // The help and other windows of the program go with it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->isVisible())
            child->close();
}

} // namespace authoring
