/*
 * Shows drives and folders in a tree that reads a directory when its item is expanded and discards
 * the children when it is collapsed. An unread item holds a placeholder child, which gives it an
 * expand arrow; OnExpanded() swaps that for real entries and OnCollapsed() puts it back. No item
 * stores its path: PathOf() climbs from the item to a drive or the desktop and joins the names,
 * taking drive roots from driveStrings_, which runs parallel to the children of the drives item.
 * SelectPath() goes the other way, expanding one level at a time so that the next name has
 * children to be searched among.
 */
#include "viewer/common/browse/CFolderTree.h"

#include "kit/QtText.h"
#include "kit/core/Ascii.h"
#include "kit/core/FolderListing.h"
#include "kit/core/ShowPath.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>

namespace common {
namespace {

// Extra data kept on column 0: the placeholder mark, and the two icons that expanding and
// collapsing switch between.
constexpr int kPlaceholderRole = Qt::UserRole + 1;
constexpr int kClosedIconRole = Qt::UserRole + 2;
constexpr int kOpenIconRole = Qt::UserRole + 3;

QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name),
                            QApplication::style()->standardIcon(fallback));
}

// Empty parts are dropped, so leading, trailing and doubled slashes do not matter: "/home//ann/"
// gives "home" and "ann", and "/" gives nothing.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

} // namespace

CFolderTree::CFolderTree(QWidget* parent) : QTreeWidget(parent), driveSource_(MountedDrives) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Whole names, with a scroll bar when they are wider than the pane,
    // rather than names cut short with "...".
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTree::OnExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CFolderTree::OnCollapsed);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentChanged(current); });
    Fill(false);
}

// Takes effect the next time the drives item is expanded; drives already listed stay as they are.
void CFolderTree::SetDriveSource(std::function<std::vector<Drive>()> source) {
    driveSource_ = std::move(source);
}

// The flag keeps Fill() from putting the default back. PathOf() uses the new path at once, but the
// desktop item's label changes only with the next Fill().
void CFolderTree::SetDesktopPath(std::string path) {
    desktopPath_ = std::move(path);
    desktopPathGiven_ = true;
}

// Qt can name a desktop location that does not exist on disk, hence the separate check.
std::string CFolderTree::DefaultDesktopPath() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return kit::ToNativePathBytes(desktop);
    return kit::ToNativePathBytes(QDir::homePath());
}

bool CFolderTree::IsPlaceholder(const QTreeWidgetItem* item) {
    return item && item->data(0, kPlaceholderRole).toBool();
}

// The extra child makes Qt draw an expand arrow before the folder has been read. It also keeps
// childCount() above zero, which PathOf() takes as "not known to be empty".
void CFolderTree::AddPlaceholder(QTreeWidgetItem* item) {
    auto* placeholder = new QTreeWidgetItem(item);
    placeholder->setData(0, kPlaceholderRole, true);
}

void CFolderTree::DeleteChildren(QTreeWidgetItem* item) {
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    qDeleteAll(children);
}

// A null parent makes a top-level item. The placeholder is added here, so each new item starts out
// as unread.
QTreeWidgetItem* CFolderTree::AddItem(QTreeWidgetItem* parent, const QString& text,
                                      const QIcon& closed, const QIcon& open) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setIcon(0, closed);
    item->setData(0, kClosedIconRole, closed);
    item->setData(0, kOpenIconRole, open);
    AddPlaceholder(item);
    return item;
}

// Without deleteAll the tree must be empty, or the two root items are added a second time. With it
// the selection is lost silently, so a caller that needs one selects again afterwards.
void CFolderTree::Fill(bool deleteAll) {
    if (deleteAll) {
        // Rebuilding must not report the items it throws away.
        const QSignalBlocker blocker(this);
        clear();
        // clear() has deleted both items; the pointers must not outlive them.
        drives_ = desktop_ = nullptr;
        driveStrings_.clear();
        currentPath_.clear();
    }
    if (!desktopPathGiven_)
        desktopPath_ = DefaultDesktopPath();
    const QIcon computer = ThemeIcon("computer", QStyle::SP_ComputerIcon);
    drives_ = AddItem(nullptr, QStringLiteral("Drives"), computer, computer);
    const QIcon desktopIcon = ThemeIcon("user-desktop", QStyle::SP_DesktopIcon);
    desktop_ = AddItem(nullptr, kit::FromNativePath(kit::FileNameOf(desktopPath_)), desktopIcon,
                       desktopIcon);
}

// Entry i of driveStrings_ belongs to child i of the drives item. Both lists are emptied and
// filled together, and the children must not be sorted or inserted elsewhere on their own, or
// PathOf() would pair a drive with another one's root.
void CFolderTree::FillDrives() {
    DeleteChildren(drives_);
    driveStrings_.clear();
    const QIcon disk = ThemeIcon("drive-harddisk", QStyle::SP_DriveHDIcon);
    for (const Drive& drive : driveSource_()) {
        driveStrings_.push_back(drive.rootString);
        AddItem(drives_, kit::FromNativePath(drive.displayName), disk, disk);
    }
}

void CFolderTree::FillFolder(QTreeWidgetItem* item) {
    // Read before the children go: once the item has none, PathOf() treats it as an empty folder
    // and drops the trailing "/".
    const std::string path = PathOf(item);
    DeleteChildren(item);
    for (const kit::FolderEntry& entry : kit::ListFolder(path)) {
        if (entry.isFolder && (showHidden_ || entry.name.rfind('.', 0) != 0))
            AddFolderItem(item, kit::FromNativePath(entry.name));
    }
    if (item->childCount() > 0) {
        // The items were created in place because AddFolderItem() needs the parent for the tooltip
        // path, so they are detached, sorted and put back. The stable sort keeps the listing's
        // order for names that differ only in case, such as "Docs" and "docs".
        QList<QTreeWidgetItem*> children = item->takeChildren();
        std::stable_sort(children.begin(), children.end(),
                         [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                             return kit::LessIgnoreCase(a->text(0).toStdString(),
                                                        b->text(0).toStdString());
                         });
        item->addChildren(children);
    }
}

QTreeWidgetItem* CFolderTree::AddFolderItem(QTreeWidgetItem* parent, const QString& name) {
    const QIcon closed = ThemeIcon("folder", QStyle::SP_DirClosedIcon);
    const QIcon open = ThemeIcon("folder-open", QStyle::SP_DirOpenIcon);
    // The full path for a name the pane is too narrow for, and to tell
    // apart folders of the same name.
    const std::string full = kit::JoinPath(PathOf(parent), kit::ToNativePathBytes(name));
    QTreeWidgetItem* item = AddItem(parent, name, closed, open);
    item->setToolTip(0, kit::FromNativePath(full));
    return item;
}

void CFolderTree::SetShowHidden(bool show) {
    if (show == showHidden_)
        return;
    showHidden_ = show;
    if (!drives_)
        return;
    // Must be read before Fill() clears the tree. SelectPath() searches under the drives item
    // only, so a folder chosen below the desktop item comes back selected under its drive.
    const std::string selected = GetSelectedFolder();
    Fill(true);
    if (!selected.empty())
        SelectPath(selected);
}

void CFolderTree::OnExpanded(QTreeWidgetItem* item) {
    if (item == drives_)
        FillDrives();
    else
        FillFolder(item);
    item->setIcon(0, item->data(0, kOpenIconRole).value<QIcon>());
    // What was opened comes into sight: its last subfolder, then the folder
    // itself, which wins when both do not fit.
    if (item->childCount() > 0)
        BringIntoSight(item->child(item->childCount() - 1));
    BringIntoSight(item);
}

void CFolderTree::BringIntoSight(QTreeWidgetItem* item, ScrollHint hint) {
    // scrollToItem() would pass by the override below.
    scrollTo(indexFromItem(item), hint);
}

void CFolderTree::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Up and down only: a deep folder scrolled into sight sideways would cut
    // the icons and the start of every name above it.
    const int across = horizontalScrollBar()->value();
    QTreeWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(across);
}

// Dropping the whole subtree forces a fresh read at the next expansion, and the new placeholder
// keeps the arrow that makes this expansion possible.
void CFolderTree::OnCollapsed(QTreeWidgetItem* item) {
    DeleteChildren(item);
    AddPlaceholder(item);
    item->setIcon(0, item->data(0, kClosedIconRole).value<QIcon>());
}

// The path is stored before the signal goes out, so a listener can already read it. A null item
// gives an empty path.
void CFolderTree::OnCurrentChanged(QTreeWidgetItem* current) {
    currentPath_ = PathOf(current);
    emit selectionReported(commandId_);
}

// Climbs from the item to its root, putting each name in front of the suffix. For "ann" in "home"
// on drive "/", the suffix grows from "ann/" to "home/ann/" and the drive makes it "/home/ann/".
// Once "ann" has been opened and found to have no subfolders, the result is "/home/ann". The
// drives item, a placeholder and null have no path.
std::string CFolderTree::PathOf(const QTreeWidgetItem* item) const {
    if (!item || item == drives_ || IsPlaceholder(item))
        return {};
    std::string suffix;
    std::string path;
    bool rooted = false;
    for (const QTreeWidgetItem* x = item; x && !rooted; x = x->parent()) {
        // A drive's text is only a display name, so its root string is looked up by position. Root
        // strings end in "/", which is why the suffix follows directly.
        if (drives_ && x->parent() == drives_) {
            const auto index =
                static_cast<std::size_t>(drives_->indexOfChild(const_cast<QTreeWidgetItem*>(x)));
            path = (index < driveStrings_.size() ? driveStrings_[index] : std::string()) + suffix;
            rooted = true;
        } else if (x == desktop_) {
            path = desktopPath_ + "/" + suffix;
            rooted = true;
        } else if (const std::string text = kit::ToNativePathBytes(x->text(0)); !text.empty()) {
            suffix = text + "/" + suffix;
        }
    }
    if (!rooted)
        path = suffix;
    // A folder known to have no subfolders is reported as a folder, not as a
    // place to go on from; drives and the desktop keep their "/".
    const bool isRoot = item == desktop_ || (drives_ && item->parent() == drives_);
    if (!isRoot && item->childCount() == 0 && !path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// Computed anew because opening a folder after it was selected can change its path's ending. The
// size test leaves "/" whole, while "/home/ann/" becomes "/home/ann"; currentPath_ keeps the
// slash.
std::string CFolderTree::GetSelectedFolder() {
    currentPath_ = PathOf(currentItem());
    std::string folder = currentPath_;
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool CFolderTree::SelectPath(const std::string& path) {
    if (!drives_)
        return false;
    // Expanding a closed item runs OnExpanded() before this call returns, so the children and
    // driveStrings_ are filled for the search below. An item that is already open is not read
    // again.
    drives_->setExpanded(true);

    // The longest drive string the path begins with; "/media/usb/x" belongs to
    // the volume at /media/usb, not to the root.
    const std::string withSlash = path.empty() || path.back() == '/' ? path : path + "/";
    // With drives "/" and "/media/usb/", the path "/media/usb" is compared as "/media/usb/" and
    // matches both; the second wins with length 11 against 1.
    int driveIndex = -1;
    std::size_t driveLength = 0;
    for (std::size_t i = 0; i < driveStrings_.size(); ++i) {
        const std::string& drive = driveStrings_[i];
        if (!drive.empty() && drive.size() > driveLength && kit::StartsWith(withSlash, drive)) {
            driveIndex = static_cast<int>(i);
            driveLength = drive.size();
        }
    }
    // An empty path or one without a leading "/" normally matches no drive and ends here.
    if (driveIndex < 0 || driveIndex >= drives_->childCount())
        return false;

    QTreeWidgetItem* item = drives_->child(driveIndex);
    item->setExpanded(true);
    // The drive string can be one longer than the path, as with "/media/usb" (10) against 11; the
    // min() keeps substr() in range, no parts remain, and the drive itself is selected.
    for (const std::string& part : SplitPath(path.substr(std::min(driveLength, path.size())))) {
        QTreeWidgetItem* found = nullptr;
        // Exact spelling first: on this system two folders may differ only in case.
        for (int i = 0; i < item->childCount() && !found; ++i) {
            if (kit::ToNativePathBytes(item->child(i)->text(0)) == part)
                found = item->child(i);
        }
        // Reached only without an exact match; the first name in tree order that is equal apart
        // from case is taken.
        for (int i = 0; i < item->childCount() && !found; ++i) {
            if (kit::AsciiUpper(kit::ToNativePathBytes(item->child(i)->text(0))) ==
                kit::AsciiUpper(part))
                found = item->child(i);
        }
        // A hidden folder the tree does not list is still a place one can ask for.
        if (!found && !showHidden_ && part.size() > 1 && part[0] == '.' &&
            kit::IsDirectory(kit::JoinPath(PathOf(item), part)))
            found = AddFolderItem(item, kit::FromNativePath(part));
        // The current item has not been touched yet, so no selection change is reported and the
        // caller can try another path.
        if (!found)
            return false;
        item = found;
        // The last folder is opened too, so a folder without subfolders is known as such when its
        // path is computed.
        item->setExpanded(true);
    }
    // Must stay behind the last use of path: the signal sent from here can make a listener
    // overwrite the string it refers to, as CBrowseFolderDlg does when it passes its own folder
    // field.
    setCurrentItem(item);
    BringIntoSight(item);
    return true;
}

} // namespace common
