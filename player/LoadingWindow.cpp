#include "player/LoadingWindow.h"

#include "kit/DialogUnits.h"
#include "picture/CPicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace player {

LoadingWindow::LoadingWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFont(kit::DialogFont());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    setGeometry((desktop.width() - 450) / 2, (desktop.height() - 300) / 2, 450, 300);
    // Our own decoder, as for every picture: Qt's reader, guessing the format
    // of a resource without a file name extension, would load every image
    // plugin first.
    picture::CPicture bitmap;
    if (bitmap.LoadFromResource(245, "BITMAP"))
        picture_ = QPixmap::fromImage(bitmap.image());
}

void LoadingWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font());
    auto centred = [&](const QString& text, int y) {
        // drawText takes a baseline, so adding the ascent makes `y` the top of the text.
        p.drawText((width() - metrics.horizontalAdvance(text)) / 2, y + metrics.ascent(), text);
    };
    centred("Player-Start", 80);
    centred("Loading images...", 110);
    if (!picture_.isNull())
        p.drawPixmap(QRect(209, 180, 32, 32), picture_);
}

} // namespace player
