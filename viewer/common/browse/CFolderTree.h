#pragma once
// A tree of drives and folders that reads each folder only when it is opened
// and forgets it again when it is closed, so it always shows the disk as it
// is now. Items keep only their text; a path is computed from an item's place.

#include "viewer/common/browse/MountedDrives.h"

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

namespace common {

class CFolderTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit CFolderTree(QWidget* parent = nullptr);

    /// Where "Drives" gets its list; the mounted volumes by default.
    void SetDriveSource(std::function<std::vector<Drive>()> source);
    /// The folder behind the desktop item; the user's desktop folder by default.
    void SetDesktopPath(std::string path);

    /// Builds the two root items, deleting everything first when asked.
    void Fill(bool deleteAll);
    /// Opens the tree along `path` and selects its last folder; false when a
    /// part is not found (the tree stays opened as far as it got).
    bool SelectPath(const std::string& path);
    /// The selected item's path, without a trailing "/" except for the root.
    std::string GetSelectedFolder();
    /// Folders whose names start with a dot are listed only when asked, as
    /// file managers do; a path asked for is opened through them all the same.
    /// Changing it fills the tree anew at the selected folder.
    void SetShowHidden(bool show);
    bool showHidden() const { return showHidden_; }
    /// A non-zero id makes every selection change report that id.
    void SetCommandId(int id) { commandId_ = id; }
    int commandId() const { return commandId_; }

    /// Path of an item: a drive's root string, the desktop folder, or the
    /// folders on the way joined with "/". A folder without any child item
    /// (opened and empty) has no trailing "/".
    std::string PathOf(const QTreeWidgetItem* item) const;
    const std::string& currentPath() const { return currentPath_; }
    const std::string& desktopPath() const { return desktopPath_; }
    QTreeWidgetItem* drivesItem() const { return drives_; }
    QTreeWidgetItem* desktopItem() const { return desktop_; }
    const std::vector<std::string>& driveStrings() const { return driveStrings_; }
    static bool IsPlaceholder(const QTreeWidgetItem* item);

    /// The user's desktop folder, or the home folder when there is none.
    static std::string DefaultDesktopPath();

    /// Scrolls `item` into sight, up or down only.
    void BringIntoSight(QTreeWidgetItem* item, ScrollHint hint = EnsureVisible);
    /// Scrolls up and down only, the sideways position kept.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    /// A selection change, after the current path was recomputed; 0 when no id is set.
    void selectionReported(int commandId);

private:
    void OnExpanded(QTreeWidgetItem* item);
    void OnCollapsed(QTreeWidgetItem* item);
    void OnCurrentChanged(QTreeWidgetItem* current);
    void FillDrives();
    void FillFolder(QTreeWidgetItem* item);
    QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, const QString& name);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, const QIcon& closed,
                             const QIcon& open);
    static void AddPlaceholder(QTreeWidgetItem* item);
    static void DeleteChildren(QTreeWidgetItem* item);

    std::function<std::vector<Drive>()> driveSource_;
    std::string currentPath_;
    int commandId_ = 0;
    QTreeWidgetItem* desktop_ = nullptr;
    std::string desktopPath_;
    bool desktopPathGiven_ = false;
    bool showHidden_ = true;
    QTreeWidgetItem* drives_ = nullptr;
    std::vector<std::string> driveStrings_;
};

} // namespace common
