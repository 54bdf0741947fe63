#pragma once
// The authoring program's main window: menu, toolbar, status bar and the two
// panes, the folder tree on the left and the show view on the right. Commands
// arrive as posted command events and go to OnCommand.

#include <QMainWindow>

#include <map>
#include <string>

class QAction;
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
    void SetBrowserMode(bool on) { browserMode_ = on; }
    CDirView* dirView() const { return dirView_; }
    CMontarraView* view() const { return view_; }
    QAction* action(int id) const;
    QToolBar* toolBar() const { return toolBar_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    QAction* MakeAction(int id, const QString& text, const char* shortcut);
    void OnTreeSelectionChanged();
    void OnRevealShowFolder();
    void OnShowThumbnails();
    void OnBrowserMode();
    /// The frame's commands; false when the command is not one of them.
    bool OnFrameCommand(int id);
    /// Writes TREEPATH and the window placement.
    void SaveState();

    CMontarraApp& app_;
    QSplitter* splitter_;
    CDirView* dirView_;
    CMontarraView* view_;
    QToolBar* toolBar_ = nullptr;
    QMenu* recentMenuAnchor_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::map<int, QAction*> actions_;
    bool browserMode_ = false;
    bool placed_ = false;
};

} // namespace authoring
