/*
 * Hosts the folder tree, keeps it as large as the pane and passes its selection reports on to the
 * frame. SetStartFolder must come before the first OnInitialUpdate to have an effect.
 */
#include "authoring/views/CDirView.h"

#include "authoring/core/MontarraCommands.h"
#include "viewer/common/browse/CFolderTree.h"

namespace authoring {

CDirView::CDirView(QWidget* parent, std::function<void(int id)> postToFrame)
    : QWidget(parent), tree_(new common::CFolderTree(this)), postToFrame_(std::move(postToFrame)) {
    tree_->setAccessibleName(QStringLiteral("Folders"));
    setFocusProxy(tree_);
    tree_->SetCommandId(command::kTreeSelectionChanged);
    connect(tree_, &common::CFolderTree::selectionReported, this, [this](int id) {
        // Id 0 is not passed on, and an empty callback is allowed.
        if (postToFrame_ && id != 0)
            postToFrame_(id);
    });
}

void CDirView::OnInitialUpdate() {
    tree_->Fill(true);
    if (firstUpdate_ && !startFolder_.empty())
        tree_->SelectPath(startFolder_);
    firstUpdate_ = false;
}

void CDirView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tree_->setGeometry(rect());
}

} // namespace authoring
