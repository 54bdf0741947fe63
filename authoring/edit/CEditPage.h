#pragma once
// What the three pages of the show editing sheet share: the list box of the
// pictures, the preview of the selected one and the four navigation buttons.
// Each page adds its own fields for the selected picture.

#include "authoring/core/EditShowSession.h"
#include "authoring/shared/AuthoringServices.h"
#include "picture/CPicture.h"

#include <QWidget>

#include <string>

#include <vector>

class QLabel;
class QListWidget;

namespace kit {
class DialogUnits;
}
namespace picture {
class CPicturePreview;
}

namespace authoring {

class BitmapButton;

class CEditPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kListBoxId = 1080;
    static constexpr int kPreviewId = 1081;
    static constexpr int kFirstId = 1079;
    static constexpr int kPreviousId = 1001;
    static constexpr int kNextId = 1003;
    static constexpr int kLastId = 1004;
    /// The page size in dialog units.
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 206;

    CEditPage(EditShowSession& session, AuthoringServices& services, const char* listCaption,
              QWidget* parent = nullptr);

    /// The page comes to the front, or the list changed under it (undo): the
    /// list box is filled again and shows the entry the pages share.
    void Activate();
    /// Writes what was typed for the shown picture into the list.
    virtual void StorePending() {}
    /// The list's file name, for the text above the list box.
    void SetListName(const QString& name);

    int selected() const;
    /// Every selected row, in order (the list box takes several).
    std::vector<int> selectedRows() const;
    /// Stores the pending edit, then selects and shows entry `index`.
    void Select(int index);
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();

    QListWidget* listBox() const { return listBox_; }
    picture::CPicturePreview* preview() const { return preview_; }
    BitmapButton* navigationButton(int id) const;
    /// The picture the preview shows (none when it could not be loaded).
    const picture::CPicture* shownPicture() const;
    /// The picture path whose fields the page shows.
    const std::string& shownPath() const { return shownPath_; }
    /// The entry whose fields the page shows (-1: none).
    int shownIndex() const { return shownIndex_; }

protected:
    /// Loads the page's own fields from the entry line of the shown picture.
    virtual void LoadFields(const std::string& line) { (void)line; }
    /// The selection changed to `index` (-1: none).
    virtual void SelectionChanged(int index) { (void)index; }
    /// Fills the list box and selects `index` (clamped to the list), with
    /// `rows` selected too when given.
    void Refill(int index, const std::vector<int>& rows = {});
    void resizeEvent(QResizeEvent* event) override;
    const kit::DialogUnits& units() const;

    EditShowSession& session_;
    AuthoringServices& services_;

private:
    void ShowSelected();
    void LoadPreview(const std::string& path);
    void Reflow();
    /// Whether a child stands right of `place` in the same row (base places).
    bool HasNeighbourRight(const QRect& place) const;

    const char* listCaption_;
    QLabel* listLabel_;
    QListWidget* listBox_;
    picture::CPicturePreview* preview_;
    BitmapButton* first_;
    BitmapButton* previous_;
    BitmapButton* next_;
    BitmapButton* last_;
    picture::CPicture picture_;
    bool pictureShown_ = false;
    std::string shownPath_;
    int shownIndex_ = -1;
    bool filling_ = false;
    /// Every child's place at the page's smallest size, for Reflow.
    std::vector<std::pair<QWidget*, QRect>> basePlaces_;
};

} // namespace authoring
