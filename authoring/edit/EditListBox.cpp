/*
 * Turns drags and drops on a list widget into signals instead of letting the widget rearrange its
 * own items. Drags that start in the box itself and drags that carry URLs are accepted on enter
 * and on move. The drop then works out a target row through DropRow and emits rowsDropped or
 * filesDropped, leaving the change itself to whoever is connected.
 */
#include "authoring/edit/EditListBox.h"

#include "authoring/core/EditShowSession.h"

#include "kit/QtText.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace authoring {

EditListBox::EditListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

int EditListBox::DropRow(const QPoint& pos, int firstDragged) const {
    const QModelIndex at = indexAt(pos);
    return DropTarget(at.isValid() ? at.row() : -1, count(), firstDragged);
}

void EditListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this || event->mimeData()->hasUrls()) {
        QListWidget::dragEnterEvent(event);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void EditListBox::dragMoveEvent(QDragMoveEvent* event) {
    QListWidget::dragMoveEvent(event);
    if (event->source() == this || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void EditListBox::dropEvent(QDropEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->source() == this) {
        std::vector<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows.push_back(index.row());
        // The selection model does not promise rows from top to bottom, so sorting is what makes
        // rows.front() the topmost dragged row that DropRow is given.
        std::sort(rows.begin(), rows.end());
        const int target = DropRow(pos, rows.empty() ? -1 : rows.front());
        // Copy, not move: the widget must not take out rows itself.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        stopAutoScroll();
        emit rowsDropped(rows, target);
        return;
    }
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(kit::ToNativePathBytes(url.toLocalFile()));
    event->acceptProposedAction();
    // URLs that are not local files were skipped above, so a dropped web link is accepted but
    // emits nothing.
    if (!paths.empty())
        emit filesDropped(paths, DropRow(pos, -1));
}

} // namespace authoring
