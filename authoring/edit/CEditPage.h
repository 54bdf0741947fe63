#pragma once
// What the three pages of the show editing sheet share: the list box of the
// pictures, the preview of the selected one and the four navigation buttons.
// Each page adds its own fields for the selected picture.

#include "authoring/core/EditShowSession.h"
#include "authoring/shared/AuthoringServices.h"
#include "picture/CPicture.h"

#include <QWidget>

#include <string>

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

    /// The page comes to the front: the list box is filled again (the
    /// sequence may have changed elsewhere) and the selection kept.
    void Activate();
    /// A newly loaded list: the next activation starts at its first entry.
    void Restart() { activated_ = false; }
    /// Writes what was typed for the shown picture into the list.
    virtual void StorePending() {}

    int selected() const;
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

protected:
    /// Loads the page's own fields from the entry line of the shown picture.
    virtual void LoadFields(const std::string& line) { (void)line; }
    /// The selection changed to `index` (-1: none).
    virtual void SelectionChanged(int index) { (void)index; }
    /// Fills the list box and selects `index` (clamped to the list).
    void Refill(int index);
    const kit::DialogUnits& units() const;

    EditShowSession& session_;
    AuthoringServices& services_;

private:
    void ShowSelected();
    void LoadPreview(const std::string& path);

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
    bool filling_ = false;
    bool activated_ = false;
};

} // namespace authoring
