#include "player/overlay/InfoTextWindow.h"

#include "kit/DialogUnits.h"
#include "player/overlay/core/OverlayRules.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QWindow>

namespace player {

InfoTextWindow::InfoTextWindow(QWidget* owner, const QColor& background, QRect* savedRect,
                               std::function<void(int)> postCommand, int closeCommand)
    // A tool window without a title bar: no buttons the show does not offer,
    // and the desktop keeps it above the show it belongs to.
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner), text_(new QLabel(this)),
      background_(background), savedRect_(savedRect), postCommand_(std::move(postCommand)),
      closeCommand_(closeCommand) {
    setObjectName(QStringLiteral("InfoTextWindow"));
    setModal(false);
    // The keys stay with the show when this window appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (owner) {
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    setSizeGripEnabled(true);
    resize(kit::DialogUnits().ToPixels(QSize(208, 129)));
    textColour_ = InfoTextIsBlack(background.red(), background.green(), background.blue())
                      ? QColor(Qt::black)
                      : QColor(Qt::white);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background_);
    colours.setColor(QPalette::WindowText, textColour_);
    setPalette(colours);
    setAutoFillBackground(true);
    text_->setObjectName(QString::number(kTextControlId));
    text_->setPalette(colours);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextFormat(Qt::PlainText);
    // Clicks reach the window so the whole area drags it.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_->setGeometry(5, 5, width() - 10, height() - 10);
}

void InfoTextWindow::SetTexts(const QString& name, const QString& text) {
    setWindowTitle(name);
    text_->setText(text.isEmpty() ? name : text);
}

QString InfoTextWindow::DisplayedText() const {
    return text_->text();
}

void InfoTextWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    text_->setGeometry(5, 5, width() - 10, height() - 10);
}

void InfoTextWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // The outer 10 pixels are the sizing border, the rest drags the window.
    // The desktop sizes and moves it where it can (a Wayland compositor lets
    // nobody else); without a window manager we move it ourselves.
    const Qt::Edges edges = SizingEdges(at);
    if (edges != Qt::Edges() && windowHandle() && windowHandle()->startSystemResize(edges)) {
        handBackFocus_ = true;
        return;
    }
    if (edges != Qt::Edges()) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (windowHandle() && windowHandle()->startSystemMove()) {
        handBackFocus_ = true;
        return;
    }
    dragging_ = true;
    dragStart_ = event->globalPosition().toPoint();
    grabMouse(Qt::SizeAllCursor);
}

Qt::Edges InfoTextWindow::SizingEdges(const QPoint& at) const {
    constexpr int kBorder = 10;
    Qt::Edges edges;
    if (at.x() <= kBorder)
        edges |= Qt::LeftEdge;
    if (at.x() >= width() - kBorder)
        edges |= Qt::RightEdge;
    if (at.y() <= kBorder)
        edges |= Qt::TopEdge;
    if (at.y() >= height() - kBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

bool InfoTextWindow::event(QEvent* event) {
    // The desktop activates a window it moves or sizes, and a Wayland
    // compositor every window it maps (it has no way to be told otherwise);
    // the keys go back to the show as soon as it does, as after a drag of our own.
    if (event->type() == QEvent::Show)
        handBackFocus_ = true;
    if (event->type() == QEvent::WindowActivate && handBackFocus_) {
        handBackFocus_ = false;
        if (owner_)
            owner_->activateWindow();
    }
    return QDialog::event(event);
}

void InfoTextWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    const QPoint now = event->globalPosition().toPoint();
    move(pos() + (now - dragStart_));
    dragStart_ = now;
}

void InfoTextWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    releaseMouse();
    if (owner_)
        owner_->activateWindow();
}

void InfoTextWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* close = menu.addAction(QStringLiteral("Close"));
    if (menu.exec(event->globalPos()) == close)
        CloseByUser();
}

void InfoTextWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CloseByUser();
        return;
    }
    // With the keyboard here (clicked, or a desktop such as GNOME on Wayland
    // that activates every new window), the show's keys still run the show.
    if (owner_) {
        QCoreApplication::sendEvent(owner_, event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void InfoTextWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseByUser();
}

void InfoTextWindow::CloseByUser() {
    if (closing_)
        return;
    closing_ = true;
    if (savedRect_)
        *savedRect_ = geometry();
    hide();
    // The show window destroys this window when it handles the command.
    if (postCommand_)
        postCommand_(closeCommand_);
}

} // namespace player
