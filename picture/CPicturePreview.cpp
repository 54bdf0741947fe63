/*
 * Fills the widget with grey and has the borrowed CPicture draw itself on top, so that picture
 * must outlive its stay here.
 */
#include "picture/CPicturePreview.h"

#include "picture/CPicture.h"

#include <QPainter>

namespace picture {

CPicturePreview::CPicturePreview(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent must cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPicturePreview::SetPicture(CPicture* picture) {
    picture_ = picture;
    update();
    if (isVisible())
        repaint();
}

void CPicturePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGround);
    if (picture_)
        picture_->DrawFitted(&painter, kit::Rect{0, 0, width() - 2, height() - 2});
}

} // namespace picture
