#pragma once
// "Scrambler" (dialog 159): the folder whose pictures are scrambled or
// unscrambled, the direction, an optional password confirmed once more
// before scrambling, and which protection new copies get.

#include "picture/core/CScrambler.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kit {
class Messages;
class Profile;
} // namespace kit

namespace picture {

class CScrambleDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 159;
    enum Mode { kScramble = 0, kUnscramble = 1 };

    /// What the dialog needs from the program around it.
    struct Hooks {
        /// The folder browser on a folder; nothing on Cancel.
        std::function<std::optional<std::string>(QWidget*, const std::string&)> chooseFolder;
        /// The password asked once more ("Please enter password again"); nothing on Cancel.
        std::function<std::optional<std::string>(QWidget*)> confirmPassword;
        /// Opens a help topic.
        std::function<void(const std::string&)> showHelp;
    };

    CScrambleDlg(int mode, kit::Profile& profile, kit::Messages& messages, Hooks hooks,
                 QWidget* parent = nullptr);

    bool usePassword = false;
    std::string folder;
    std::string password;
    int mode = kScramble;
    /// Format 1 unless the user asked for the sealed one; kept for the next run.
    ProtectedFormat format = ProtectedFormat::Scrambled;

    /// Values into the controls, and back.
    void FillControls();
    void ReadControls();

    void OnUsePassword();
    /// The format choice only means something when scrambling.
    void OnModeChanged();
    void OnBrowse();
    void OnHelp();
    /// The notes the first time, the confirmation for scrambling with a
    /// password; true when the dialog closed with OK.
    bool OnOk();

    QLineEdit* folderEdit() const { return folderEdit_; }
    QLineEdit* passwordEdit() const { return passwordEdit_; }
    QCheckBox* usePasswordCheck() const { return usePasswordCheck_; }
    QRadioButton* scrambleRadio() const { return scrambleRadio_; }
    QRadioButton* unscrambleRadio() const { return unscrambleRadio_; }
    QCheckBox* sealedCheck() const { return sealedCheck_; }

    /// The default folder where none was used before: the user's pictures, else home.
    static std::string DefaultFolder();

private:
    kit::Profile& profile_;
    kit::Messages& messages_;
    Hooks hooks_;
    QLineEdit* folderEdit_;
    QRadioButton* scrambleRadio_;
    QRadioButton* unscrambleRadio_;
    QCheckBox* usePasswordCheck_;
    QLineEdit* passwordEdit_;
    QCheckBox* sealedCheck_;
};

} // namespace picture
