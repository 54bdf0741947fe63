#pragma once
// The start view: decides when a show starts after a document was made or
// opened, runs the show window, and names the current show.

#include <QFont>
#include <QWidget>

#include <string>

namespace viewer {

class CGlimmorApp;

class CGlimmorView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDialogId = 101;
    static constexpr const char* kVideoFilter =
        "Video Files (avi, mp4, mov, m4v, mkv, webm)|*.avi;*.mp4;*.mov;*.m4v;*.mkv;*.webm||";
    /// Second line when no show is loaded.
    static constexpr const char* kNotice = "Choose a picture, a folder or a show.";

    CGlimmorView(CGlimmorApp& app, QWidget* parent = nullptr);

    /// The start rule; runs after every new or opened document.
    void OnUpdate();
    /// The view's commands 32773, 32776, 32791, 32778 and 32786; false for others.
    bool OnCommand(int id);
    /// Whether the start rule has posted a show that has not started yet.
    bool ShowPosted() const { return showPosted_; }

    /// `text` shortened from the front to fit `width`, marked with "...".
    static QString FitFromFront(const QString& text, const QFontMetrics& metrics, int width);
    /// The two lines the view draws.
    QString SecondLine() const;
    const QFont& viewFont() const { return font_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void StartShow();
    void OpenVideo();
    void VideoProperties();

    bool showPosted_ = false;
    CGlimmorApp& app_;
    QFont font_;
};

} // namespace viewer
