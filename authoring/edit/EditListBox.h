#pragma once
// The list box of the editing sheet's pages. Rows dragged within it and
// files dropped on it from outside are not moved by the widget itself: the
// page applies them to the list, so every change goes through one place
// (and can be undone).

#include <QListWidget>

#include <string>
#include <vector>

namespace authoring {

class EditListBox final : public QListWidget {
    Q_OBJECT

public:
    explicit EditListBox(QWidget* parent = nullptr);

    /// The row a drop at `pos` (viewport coordinates) puts entries before
    /// (the count for after the last) when they come from `firstDragged`
    /// (-1: from outside): they take the place of the row they fall on.
    int DropRow(const QPoint& pos, int firstDragged) const;

signals:
    /// The selected `rows` were dragged before row `target`.
    void rowsDropped(std::vector<int> rows, int target);
    /// Files from outside were dropped before row `target`.
    void filesDropped(std::vector<std::string> paths, int target);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace authoring
