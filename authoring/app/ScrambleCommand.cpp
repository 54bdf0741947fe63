#include "authoring/app/ScrambleCommand.h"

#include "authoring/core/ThumbnailCacheRules.h"
#include "kit/Md5.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "picture/CPasswordDlg.h"
#include "picture/CScrambleDlg.h"
#include "picture/ScrambleKey.h"
#include "picture/core/CScrambler.h"

#include <QApplication>
#include <QProgressDialog>

#include <cstdlib>

namespace authoring {
namespace {

// A message during the busy run gets the ordinary pointer back while it is open.
class PointerForMessages final : public kit::Messages {
public:
    explicit PointerForMessages(kit::Messages& inner) : inner_(inner) {}
    void ShowOk(const std::string& text, kit::MessageIcon icon,
                const std::string& caption) override {
        // Qt keeps override cursors on a stack: the arrow lies on top of the wait cursor, and the
        // restore below uncovers the wait cursor again. Each push needs its own restore.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        inner_.ShowOk(text, icon, caption);
        QApplication::restoreOverrideCursor();
    }
    bool AskYesNo(const std::string& text, kit::MessageIcon icon,
                  const std::string& caption) override {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool yes = inner_.AskYesNo(text, icon, caption);
        QApplication::restoreOverrideCursor();
        return yes;
    }

private:
    kit::Messages& inner_;
};

} // namespace

void RunScrambleCommand(int mode, QWidget* parent, kit::Profile& profile,
                        AuthoringServices& services) {
    picture::CScrambleDlg::Hooks hooks;
    hooks.chooseFolder = [&services](QWidget* owner, const std::string& folder) {
        return services.dialogs->ChooseFolder(owner, folder, {}, {});
    };
    hooks.confirmPassword = [](QWidget* owner) -> std::optional<std::string> {
        picture::CPasswordDlg again(kit::Program::Montarra, {}, "Please enter password again",
                                    owner);
        std::string password;
        if (!again.Ask(password))
            return std::nullopt;
        return password;
    };
    hooks.showHelp = services.showHelp;
    picture::CScrambleDlg dialog(mode, profile, *services.messages, hooks, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;

    const bool unscramble = dialog.mode == picture::CScrambleDlg::kUnscramble;
    const std::string password = dialog.usePassword ? dialog.password : std::string();
    picture::CScrambler scrambler(picture::ScrambleKeyText());
    // The plain picture's thumbnails in the desktop's cache would show it
    // past the protection, and the cache's rules ask them removed.
    scrambler.SetProtectedHook(
        [root = ThumbnailCacheRoot(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))](
            const std::string& plain) {
            ForgetThumbnails(root, kit::Md5Hex(FileUri(kit::AbsoluteFromCurrent(plain))));
        });
    // A large folder takes a while: show how far it got and let the user stop
    // after the file being written.
    QProgressDialog progress(unscramble ? QStringLiteral("Unscrambling pictures...")
                                        : QStringLiteral("Scrambling pictures..."),
                             QStringLiteral("Cancel"), 0, 1, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    scrambler.SetFolderProgress([&progress](std::size_t done, std::size_t total) {
        progress.setMaximum(static_cast<int>(total));
        progress.setValue(static_cast<int>(done));
        return !progress.wasCanceled();
    });
    // Deriving the key of a sealed copy from a password takes seconds before
    // the first file moves the progress bar.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PointerForMessages messages(*services.messages);
    if (unscramble)
        scrambler.UnscrambleFolder(dialog.folder, password, &messages);
    else
        scrambler.ScrambleFolder(dialog.folder, password, dialog.format);
    QApplication::restoreOverrideCursor();
    progress.reset();

    const kit::StringTable strings(kit::Program::Montarra);
    std::string count =
        kit::Printf(strings.Text(unscramble ? 224 : 223).c_str(), scrambler.fileCount());
    if (const std::string skipped = scrambler.SkippedText(unscramble); !skipped.empty())
        count += "\n" + skipped;
    // A report, not a question: one OK button.
    services.messages->ShowOk(count, kit::MessageIcon::Information);
}

} // namespace authoring
