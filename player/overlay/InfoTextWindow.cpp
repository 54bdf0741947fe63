#include "player/overlay/InfoTextWindow.h"

#include "kit/DialogUnits.h"
#include "player/overlay/core/OverlayRules.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSizeGrip>

namespace player {

InfoTextWindow::InfoTextWindow(QWidget* owner, const QColor& background, QRect* savedRect,
                               std::function<void(int)> postCommand, int closeCommand)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint), owner_(owner), text_(new QLabel(this)),
      background_(background), savedRect_(savedRect), postCommand_(std::move(postCommand)),
      closeCommand_(closeCommand) {
    setObjectName(QStringLiteral("InfoTextWindow"));
    setModal(false);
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
    const QPoint at = event->position().toPoint();
    // The outer 10 pixels belong to the sizing border.
    if (event->button() == Qt::LeftButton && at.x() > 10 && at.y() > 10 && at.x() < width() - 10 &&
        at.y() < height() - 10) {
        dragging_ = true;
        dragStart_ = event->globalPosition().toPoint();
        grabMouse(Qt::SizeAllCursor);
        return;
    }
    QDialog::mousePressEvent(event);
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
