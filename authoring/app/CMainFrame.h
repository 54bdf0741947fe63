#pragma once
// The authoring program's main window: menu, toolbar, status bar and the two
// panes, the folder tree on the left and the show view on the right. Commands
// arrive as posted command events and go to OnCommand.

#include <QList>
#include <QMainWindow>
#include <QUrl>

#include <map>
#include <string>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QMenu;
class QSplitter;
class QToolBar;

namespace authoring {

class CMontarraApp;
class CDirView;
class CMontarraView;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(CMontarraApp& app);
    ~CMainFrame() override;

    void PostCommand(int id);
    /// The frame's own commands, then the view's, then the application's.
    void OnCommand(int id);

    /// Placement from the profile, or centred on the desktop at the default size.
    void PlaceOnFirstShow();
    /// Enables and checks every action by the state of the document and the view.
    void UpdateCommandStates();
    void UpdateCaption();
    void UpdateRecentFiles();

    bool browserMode() const { return browserMode_; }
    /// The mode and what the start text says about it.
    void SetBrowserMode(bool on);
    /// The show has changes not yet saved (the title's marker).
    bool IsShowModified() const;
    CDirView* dirView() const { return dirView_; }
    CMontarraView* view() const { return view_; }
    QAction* action(int id) const;
    QToolBar* toolBar() const { return toolBar_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    QAction* MakeAction(int id, const QString& text, const char* shortcut);
    void OnTreeSelectionChanged();
    void OnRevealShowFolder();
    void OnShowThumbnails();
    void OnBrowserMode();
    void OnShowHiddenFolders();
    /// A dropped show file opens, a dropped folder is shown; false when
    /// nothing dropped can be taken.
    bool TakeDrop(const QList<QUrl>& urls, bool act);
    /// The drag's files when the window would take them; empty otherwise.
    QList<QUrl> TakableUrls(const QMimeData* data);
    /// The frame's commands; false when the command is not one of them.
    bool OnFrameCommand(int id);
    /// Writes TREEPATH, the browser mode and the window state.
    void SaveState();

    CMontarraApp& app_;
    QSplitter* splitter_;
    CDirView* dirView_;
    CMontarraView* view_;
    QToolBar* toolBar_ = nullptr;
    QMenu* recentMenuAnchor_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::map<int, QAction*> actions_;
    /// Menu entries sharing a command with an action above, under their own text.
    std::vector<QAction*> twins_;
    /// The files of the drag over the window, as read when it entered.
    QList<QUrl> enteredUrls_;
    bool browserMode_ = false;
    bool placed_ = false;
};

} // namespace authoring
