#pragma once
// "Image Sequence" (dialog 247): the order of the pictures. Moves a picture up
// or down, to a typed position, removes it, or inserts a picture from the
// list's folder before it.

#include "authoring/edit/CEditPage.h"

class QLineEdit;
class QPushButton;

namespace authoring {

class CPageEditSequence final : public CEditPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 247;
    static constexpr int kPositionId = 1084;
    static constexpr int kNewPositionId = 1085;
    static constexpr int kChangeId = 1086;
    static constexpr int kMoveUpId = 1094;
    static constexpr int kMoveDownId = 1093;
    static constexpr int kRemoveId = 1095;
    static constexpr int kInsertId = 1096;

    CPageEditSequence(EditShowSession& session, AuthoringServices& services,
                      QWidget* parent = nullptr);

    void OnMoveUp();
    void OnMoveDown();
    void OnChange();
    void OnRemove();
    void OnInsert();
    /// Moves the selected entries before row `target` (a drag in the list).
    void MoveSelectedTo(const std::vector<int>& rows, int target);
    /// Inserts files dropped on the list before row `target`, by the rules of Insert.
    void InsertDropped(const std::vector<std::string>& paths, int target);

    QLineEdit* positionEdit() const { return position_; }
    QLineEdit* newPositionEdit() const { return newPosition_; }
    QPushButton* changeButton() const { return change_; }
    BitmapButton* moveUpButton() const { return moveUp_; }
    BitmapButton* moveDownButton() const { return moveDown_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* insertButton() const { return insert_; }

protected:
    void SelectionChanged(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shift(int delta);
    /// Inserts `chosen` before `before`: false (after string 102) when refused.
    bool InsertOne(const std::string& chosen, int before);

    /// A whole number from `edit`, or a message and nothing.
    std::optional<int> ReadNumber(QLineEdit* edit);

    QLineEdit* position_;
    QLineEdit* newPosition_;
    QPushButton* change_;
    BitmapButton* moveUp_;
    BitmapButton* moveDown_;
    QPushButton* remove_;
    QPushButton* insert_;
};

} // namespace authoring
