#pragma once
// The small window beside the show that carries the current picture's info
// text, in the show window's design colour.

#include <QColor>
#include <QDialog>
#include <QRect>
#include <functional>

class QLabel;

namespace player {

class InfoTextWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 145;
    static constexpr int kTextControlId = 1010;

    /// `savedRect` is the show window's saved rectangle, written when this
    /// window closes itself; `postCommand` posts `closeCommand` (105 in the
    /// player, 113 in the authoring copy) to the show window then.
    InfoTextWindow(QWidget* owner, const QColor& background, QRect* savedRect,
                   std::function<void(int)> postCommand, int closeCommand);

    /// The window's title and the text shown (show text, "<BR>" already replaced).
    void SetTexts(const QString& name, const QString& text);
    QString DisplayedText() const;
    QColor TextColour() const { return textColour_; }
    QColor Background() const { return background_; }

    /// Closes as the context menu's "Close", Esc and a window close do.
    void CloseByUser();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The sides of the sizing border under `at`; none inside it.
    Qt::Edges SizingEdges(const QPoint& at) const;

    QWidget* owner_;
    QLabel* text_;
    QColor background_;
    QColor textColour_;
    QRect* savedRect_;
    std::function<void(int)> postCommand_;
    int closeCommand_;
    bool dragging_ = false;
    bool closing_ = false;
    bool handBackFocus_ = false; // just shown, or moved or sized by the desktop
    QPoint dragStart_;
};

} // namespace player
