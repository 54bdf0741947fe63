#include "authoring/app/CMainFrame.h"

#include "authoring/app/CMontarraApp.h"
#include "authoring/app/ToolbarIcons.h"
#include "authoring/core/CommandEnabling.h"
#include "authoring/core/FrameCommandTable.h"
#include "authoring/core/FramePlacement.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/views/CDirView.h"
#include "authoring/views/CMontarraView.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "player/CommandEvent.h"
#include "viewer/common/browse/CFolderTree.h"
#ifdef GLIMM_HAVE_PUBLISH_VIDEO
#include "authoring/app/PublishVideoCommand.h"
#endif

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace authoring {
namespace {

const QString kSettings = QStringLiteral("SETTINGS");

} // namespace

CMainFrame::CMainFrame(CMontarraApp& app) : app_(app) {
    setObjectName(QStringLiteral("MontarraMainFrame"));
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

    BuildMenus();
    BuildToolBar();
    statusBar()->showMessage(QStringLiteral("Ready"));

    // F6 and Shift+F6 move between the two panes.
    const auto otherPane = [this] {
        if (dirView_->isAncestorOf(focusWidget()) || focusWidget() == dirView_)
            view_->setFocus();
        else
            dirView_->setFocus();
    };
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, otherPane);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this), &QShortcut::activated, this,
            otherPane);

    const std::string treePath =
        kit::ToNativePathBytes(app_.profile().ReadString(kSettings, QStringLiteral("TREEPATH")));
    dirView_->OnInitialUpdate(treePath);

    // Thumbnails start and end on their own: the toolbar follows at idle.
    auto* idle = new QTimer(this);
    idle->setInterval(200);
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    idle->start();
    UpdateCaption();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::MakeAction(int id, const QString& text, const char* shortcut) {
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    if (shortcut && *shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    const CommandPrompt prompt = PromptOf(id);
    action->setStatusTip(QString::fromStdString(prompt.prompt));
    action->setToolTip(prompt.tooltip.empty() ? QString(text).remove(QLatin1Char('&'))
                                              : QString::fromStdString(prompt.tooltip));
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

QAction* CMainFrame::action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenus() {
    for (const MenuPopup& popup : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(popup.title));
        for (const MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            if (item.id == command::kRecentFileFirst) {
                recentMenuAnchor_ = menu;
                recentSeparator_ = menu->addSeparator();
                recentSeparator_->setVisible(false);
                continue;
            }
            // Two menu entries share 32771: one action serves both.
            QAction* action = this->action(item.id);
            if (!action) {
                action = MakeAction(item.id, QString::fromLatin1(item.text), item.shortcut);
                action->setCheckable(item.checkable);
                // The menu shows the check mark, the toolbar the icon.
                action->setIconVisibleInMenu(!item.checkable);
                actions_[item.id] = action;
            }
            menu->addAction(action);
        }
    }
#ifdef GLIMM_HAVE_PUBLISH_VIDEO
    if (QAction* saveAs = action(command::kFileSaveAs); saveAs && !menuBar()->actions().isEmpty())
        AddPublishVideoCommand(menuBar()->actions().first()->menu(), saveAs, this,
                               *app_.services().messages, [this]() -> const show::CShowParam* {
                                   const auto& settings = app_.document().settings;
                                   return settings.imageInfo.empty() ? nullptr : &settings;
                               });
#endif
    // Save has no menu entry but its key.
    auto* save = MakeAction(command::kFileSave, QStringLiteral("&Save"), "Ctrl+S");
    addAction(save);
    actions_[command::kFileSave] = save;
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
        if (!action) {
            const CommandPrompt prompt = PromptOf(id);
            action = MakeAction(id, QString::fromStdString(prompt.tooltip), "");
            actions_[id] = action;
        }
        action->setIcon(ToolbarIcon(id));
        toolBar_->addAction(action);
    }
}

void CMainFrame::UpdateRecentFiles() {
    if (!recentMenuAnchor_)
        return;
    for (int i = 0; i < CMontarraApp::kRecentFileCount; ++i) {
        if (QAction* old = action(command::kRecentFileFirst + i)) {
            recentMenuAnchor_->removeAction(old);
            actions_.erase(command::kRecentFileFirst + i);
            old->deleteLater();
        }
    }
    const auto files = app_.RecentFiles();
    int index = 0;
    for (const std::string& file : files) {
        const int id = command::kRecentFileFirst + index;
        auto* entry = MakeAction(
            id, QStringLiteral("&%1 %2").arg(index + 1).arg(kit::FromNativePath(file)), "");
        recentMenuAnchor_->insertAction(recentSeparator_, entry);
        actions_[id] = entry;
        ++index;
    }
    if (files.empty()) {
        auto* placeholder =
            MakeAction(command::kRecentFileFirst, QStringLiteral("Letzte Datei"), "");
        placeholder->setEnabled(false);
        recentMenuAnchor_->insertAction(recentSeparator_, placeholder);
        actions_[command::kRecentFileFirst] = placeholder;
    }
    recentSeparator_->setVisible(true);
}

void CMainFrame::PostCommand(int id) {
    QCoreApplication::postEvent(this, new player::CommandEvent(id));
}

bool CMainFrame::event(QEvent* event) {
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
        if (id >= command::kRecentFileFirst &&
            id < command::kRecentFileFirst + CMontarraApp::kRecentFileCount) {
            if (!app_.RecentFiles().empty())
                action->setEnabled(!state.running);
            continue;
        }
        action->setEnabled(IsCommandEnabled(id, state));
    }
    if (QAction* browser = action(command::kBrowserMode))
        browser->setChecked(browserMode_);
}

void CMainFrame::UpdateCaption() {
    const CMontarraDoc& doc = app_.document();
    const QString title =
        doc.title.empty() ? QStringLiteral("Montar") : kit::FromShowText(doc.title);
    setWindowTitle(title + QStringLiteral(" - Montarra"));
}

void CMainFrame::OnCommand(int id) {
    if (QAction* a = action(id); a && !a->isEnabled())
        return;
    if (OnFrameCommand(id))
        return;
    if (view_->OnCommand(id)) {
        UpdateCommandStates();
        return;
    }
    app_.OnCommand(id);
    UpdateCommandStates();
}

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
    default:
        return false;
    }
}

void CMainFrame::OnTreeSelectionChanged() {
    if (!browserMode_ || view_->IsRunning())
        return;
    const std::string folder = dirView_->tree().GetSelectedFolder();
    if (folder.empty())
        return;
    view_->SetThumbnailFolder(folder);
    PostCommand(command::kThumbnailsOfFolder);
}

void CMainFrame::OnRevealShowFolder() {
    const std::string& folder = app_.document().revealFolder;
    if (!folder.empty())
        dirView_->tree().SelectPath(folder);
}

void CMainFrame::OnShowThumbnails() {
    const CMontarraDoc& doc = app_.document();
    kit::SetCurrentDirectory(doc.projectFolder);
    switch (doc.settings.imageInfoType) {
    case 0:
        PostCommand(command::kThumbnailOfPicture);
        break;
    case 1:
        view_->SetThumbnailFolder(doc.settings.imageInfo);
        PostCommand(command::kThumbnailsOfFolder);
        break;
    case 2:
        PostCommand(command::kThumbnailsOfList);
        break;
    default:
        break;
    }
}

void CMainFrame::OnBrowserMode() {
    if (browserMode_) {
        browserMode_ = false;
        view_->ClearThumbnails();
        view_->update();
    } else {
        browserMode_ = true;
        PostCommand(command::kTreeSelectionChanged);
    }
    UpdateCommandStates();
}

void CMainFrame::PlaceOnFirstShow() {
    if (placed_)
        return;
    placed_ = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    WindowRect rect = DefaultFramePlacement(desktop.width(), desktop.height());
    rect.left += desktop.left();
    rect.top += desktop.top();
    kit::Profile& profile = app_.profile();
    rect.left = profile.ReadInt(kSettings, QStringLiteral("WNX"), rect.left);
    rect.top = profile.ReadInt(kSettings, QStringLiteral("WNY"), rect.top);
    rect.width = profile.ReadInt(kSettings, QStringLiteral("WNW"), rect.width);
    rect.height = profile.ReadInt(kSettings, QStringLiteral("WNH"), rect.height);
    resize(rect.width, rect.height);
    move(rect.left, rect.top);
}

void CMainFrame::SaveState() {
    kit::Profile& profile = app_.profile();
    const std::string folder = dirView_->tree().GetSelectedFolder();
    if (!folder.empty())
        profile.WriteString(kSettings, QStringLiteral("TREEPATH"), kit::FromNativePath(folder));
    const QRect frame = frameGeometry();
    const WindowRect rect{frame.left(), frame.top(), width(), height()};
    // A minimised window has no place worth keeping.
    if (!isMinimized() && ShouldStorePlacement(rect)) {
        profile.WriteInt(kSettings, QStringLiteral("WNX"), rect.left);
        profile.WriteInt(kSettings, QStringLiteral("WNY"), rect.top);
        profile.WriteInt(kSettings, QStringLiteral("WNW"), rect.width);
        profile.WriteInt(kSettings, QStringLiteral("WNH"), rect.height);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // While thumbnails are made a close is a Stop; the next close closes.
    if (!view_->QueryClose() || !app_.SaveModified()) {
        event->ignore();
        return;
    }
    SaveState();
    event->accept();
}

} // namespace authoring
