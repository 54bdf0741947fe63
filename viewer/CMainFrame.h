#pragma once
// The player's small main window: a toolbar of seven text buttons and nothing
// else. Its height is fixed to the toolbar's, its width may grow to 640.

#include <QMainWindow>

class QToolBar;
class QToolButton;

namespace viewer {

class CGlimmorApp;
class CGlimmorView;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kToolBarId = 59400;
    static constexpr int kFrameWidth = 370;
    static constexpr int kMaxFrameWidth = 640;

    explicit CMainFrame(CGlimmorApp& app);

    /// Routes a command: the view first, then the application object.
    void OnCommand(int id);
    /// Queues a command to this window.
    void PostCommand(int id);
    /// "Glimmora - <document title>".
    void UpdateCaption();
    /// Moves the window to the middle of its screen, keeping its size.
    void CentreOnDesktop();

    CGlimmorView* view() const { return view_; }
    QToolBar* toolBar() const { return toolBar_; }
    /// The toolbar button of a command, or null.
    QToolButton* button(int id) const;
    int frameHeight() const { return frameHeight_; }
    bool exitRequested() const { return exitRequested_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CGlimmorApp& app_;
    CGlimmorView* view_;
    QToolBar* toolBar_;
    int frameHeight_ = 87;
    bool exitRequested_ = false;
};

} // namespace viewer
