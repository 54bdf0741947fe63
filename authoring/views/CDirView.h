#pragma once
// The left pane of the authoring program: the drive-and-folder tree. Every
// selection change goes to the main window, which shows the folder's
// thumbnails while browser mode is on.

#include <QWidget>

#include <functional>
#include <string>

namespace common {
class CFolderTree;
}

namespace authoring {

class CDirView : public QWidget {
    Q_OBJECT

public:
    CDirView(QWidget* parent, std::function<void(int id)> postToFrame);

    /// The folder selected when the program last closed; the first initial
    /// update selects it.
    void SetStartFolder(std::string folder) { startFolder_ = std::move(folder); }
    /// Each new or loaded document: the tree is filled anew; the first time
    /// only, the start folder is selected when it is not empty.
    void OnInitialUpdate();
    /// The document asks it for the selected folder; command 107 selects a path.
    common::CFolderTree& tree() { return *tree_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    common::CFolderTree* tree_;
    std::function<void(int)> postToFrame_;
    std::string startFolder_;
    bool firstUpdate_ = true;
};

} // namespace authoring
