#pragma once
// The show editing sheet: the pictures of a show's image list, their order,
// info texts and sounds on three pages. Nothing reaches the list file before
// OK; Cancel leaves it as it was.

#include "authoring/core/EditShowSession.h"
#include "authoring/shared/AuthoringServices.h"

#include <QDialog>

#include <array>
#include <string>

class QPushButton;
class QTabWidget;
class QUndoStack;

namespace authoring {

class CEditPage;
class CPageEditInfo;
class CPageEditSequence;
class CPageEditSound;

class CEditShowSheet : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kHelpTopic = "editshow.htm";

    explicit CEditShowSheet(AuthoringServices& services, QWidget* parent = nullptr);

    /// Reads the list (`listPath` relative to `projectFolder`, or full) and
    /// opens the first page on it.
    void Load(const std::string& listPath, const std::string& projectFolder,
              const std::string& showPassword);
    /// Load, then the sheet modally; true when it ended with OK.
    bool Run(const std::string& listPath, const std::string& projectFolder,
             const std::string& showPassword);

    /// Stores the open page's edit and writes the list when needed; closes
    /// unless writing failed.
    void OnOk();
    void OnHelp();
    /// Takes back the last change of the order, a text or a sound, or does it again.
    void OnUndo();
    void OnRedo();
    QUndoStack* undoStack() const { return undo_; }

    const EditShowSession& session() const { return session_; }
    /// Whether OK wrote the list file.
    bool listWritten() const { return listWritten_; }

    QTabWidget* tabs() const { return tabs_; }
    CPageEditSequence* sequencePage() const { return sequence_; }
    CPageEditInfo* infoPage() const { return info_; }
    CPageEditSound* soundPage() const { return sound_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* undoButton() const { return undoButton_; }
    QPushButton* redoButton() const { return redoButton_; }

    /// The profile section and values the sheet's size is kept under.
    static constexpr const char* kSizeSection = "EditShow";

    /// Cancel, Escape and the close button: edits on the undo stack are
    /// discarded only after the user says so.
    void reject() override;

protected:
    void done(int result) override;

private:
    void PageChanged(int index);
    CEditPage* PageAt(int index) const;
    /// Shows `state` with entry `selected` after an undo or redo, on the page in front.
    void ShowState(const EditShowSession::State& state, int selected);

    AuthoringServices& services_;
    EditShowSession session_;
    QTabWidget* tabs_;
    CPageEditSequence* sequence_;
    CPageEditInfo* info_;
    CPageEditSound* sound_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    QPushButton* undoButton_;
    QPushButton* redoButton_;
    QUndoStack* undo_;
    int currentPage_ = -1;
    bool listWritten_ = false;
};

} // namespace authoring
