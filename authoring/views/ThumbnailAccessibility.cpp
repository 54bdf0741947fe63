/*
 * Presents the thumbnail grid to screen readers as a list with one child per thumbnail. Install
 * registers Factory with Qt, which gets a GridInterface from it for the view; that one makes a
 * CellInterface when a child is first asked for. Cells store only the view and an index and read
 * path, place and selection from the view on each call, so they stay usable when the grid is
 * cleared and filled again. SelectionChanged reports a new selection by the same index.
 */
#include "authoring/views/ThumbnailAccessibility.h"

#include "authoring/core/ThumbnailRules.h"
#include "authoring/views/CMontarraView.h"
#include "kit/QtRect.h"
#include "kit/QtText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace authoring::ThumbnailAccessibility {
namespace {

/// One thumbnail: valid while the view holds a thumbnail at its index.
class CellInterface final : public QAccessibleInterface {
public:
    CellInterface(CMontarraView* view, int index) : view_(view), index_(index) {}

    // A cell can outlast its thumbnail. Cell 5 is invalid while the list holds five or fewer and
    // valid again once it holds six. The QPointer becomes null when the view is destroyed.
    bool isValid() const override { return view_ && index_ < view_->thumbnails().count(); }
    // A thumbnail is no QObject, so Qt cannot find this interface through an object; GridInterface
    // registers it and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        const std::string& path = view_->thumbnails().At(index_).path;
        switch (kind) {
        case QAccessible::Name:
            return kit::FromNativePath(ThumbnailName(path));
        case QAccessible::Description:
            return kit::FromNativePath(path);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QWidget* viewport = view_->viewport();
        // From grid to viewport coordinates by the scroll position, then to the screen, which is
        // what QAccessible expects.
        const QRect cell = kit::ToQRect(ThumbnailList::CellRect(index_, viewport->width()))
                               .translated(-view_->scrollPosition());
        return QRect(viewport->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool selected = view_->thumbnails().SelectedIndex() == index_;
        state.selected = selected;
        // The keyboard focus belongs to the view as a whole. The selected cell stands for it, but
        // only while the view has it.
        state.focused = selected && view_->hasFocus();
        const QRect inView =
            kit::ToQRect(ThumbnailList::CellRect(index_, view_->viewport()->width()))
                .translated(-view_->scrollPosition());
        state.offscreen = !inView.intersects(view_->viewport()->rect());
        return state;
    }

    int index() const { return index_; }

private:
    QPointer<CMontarraView> view_;
    int index_;
};

/// The view: a list of its thumbnails.
class GridInterface final : public QAccessibleWidget {
public:
    explicit GridInterface(CMontarraView* view)
        : QAccessibleWidget(view, QAccessible::List, QStringLiteral("Thumbnails")) {}

    ~GridInterface() override {
        // Registered interfaces are owned by Qt's accessibility cache. They have no QObject whose
        // end would remove them, so they are deleted here by id.
        for (const QAccessible::Id id : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return view()->thumbnails().count(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made once per index and kept: screen readers hold on to them.
        while (static_cast<int>(cells_.size()) <= index) {
            auto* cell = new CellInterface(view(), static_cast<int>(cells_.size()));
            cells_.push_back(QAccessible::registerAccessibleInterface(cell));
        }
        return QAccessible::accessibleInterface(cells_[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // Gives null for a null pointer or another kind of interface; both, like a cell without a
        // thumbnail, end as -1.
        const auto* cell = dynamic_cast<const CellInterface*>(child);
        return cell && cell->isValid() ? cell->index() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QWidget* viewport = view()->viewport();
        const QPoint at = viewport->mapFromGlobal(QPoint(x, y)) + view()->scrollPosition();
        // A point on empty space gives a negative index, which child() turns into null. focusChild
        // relies on the same check when nothing is selected.
        return child(view()->thumbnails().HitTest(viewport->width(), {at.x(), at.y()}));
    }

    QAccessibleInterface* focusChild() const override {
        return child(view()->thumbnails().SelectedIndex());
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return view()->accessibleName();
        // Tells a screen reader user, too, that the grid shows only part of the pictures.
        if (kind == QAccessible::Description)
            return view()->cutNote();
        return QAccessibleWidget::text(kind);
    }

private:
    CMontarraView* view() const { return static_cast<CMontarraView*>(widget()); }

    mutable std::vector<QAccessible::Id> cells_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Qt also tries the names of base classes. Comparing with the view's own name and then casting
    // leaves other widgets to Qt's own interfaces.
    if (className == QLatin1String(CMontarraView::staticMetaObject.className()))
        if (auto* view = qobject_cast<CMontarraView*>(object))
            return new GridInterface(view);
    return nullptr;
}

} // namespace

void Install() {
    // The static is initialized once, so the factory is installed a single time however many views
    // are made.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void SelectionChanged(CMontarraView* view, int index) {
    if (!QAccessible::isActive() || index < 0)
        return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    // The child number is the thumbnail index; Qt finds the cell through GridInterface::child, so
    // both must count alike.
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(view, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
}

} // namespace authoring::ThumbnailAccessibility
