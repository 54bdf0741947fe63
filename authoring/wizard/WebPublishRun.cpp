/*
 * Carries a saved show through web publishing, from picking the target folder to offering the
 * result. RunWebPublish prepares the publisher, settles outside files, warnings and the password
 * with the user, and only then calls Write under a progress dialog. A refusal at one of these
 * questions ends the run before Write. OfferOutput reports success and opens what the user picks.
 */
#include "authoring/wizard/WebPublishRun.h"

#include "kit/core/ShowPath.h"
#include "picture/CPasswordDlg.h"
#include "publish/web/WebPublisher.h"
#include "viewer/common/shell/CShellLauncher.h"

#include <QApplication>
#include <QProgressDialog>

#include <filesystem>

namespace authoring {

// For a folder that already holds files, a show named "trip.v2.abc" gives "trip.v2-web" inside it,
// as only the last extension is cut. The error_code overloads do not throw; a folder that cannot
// be examined counts as not empty and also gets the new subfolder.
std::string WebPublishTarget(const std::string& chosen, const std::string& showFile) {
    std::error_code ec;
    if (!kit::NameTaken(chosen) ||
        (std::filesystem::is_directory(chosen, ec) && std::filesystem::is_empty(chosen, ec)))
        return chosen;
    std::string name = kit::FileNameOf(showFile);
    const std::size_t dot = name.find_last_of('.');
    // A dot in first place is not taken as an extension, or a name like ".abc" would shrink to
    // nothing and leave just "-web".
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return kit::JoinPath(chosen, name + "-web");
}

void OfferOutput(const AuthoringServices& services, const std::string& text, kit::MessageIcon icon,
                 const std::string& folder, const std::string& playable) {
    // The result is an index into the labels, 0 for the folder and 1 for playing, so their order
    // matters to the test below. A negative value means neither was picked.
    const int choice = services.messages->ShowWithChoices(text, icon, {"Open folder", "Play"});
    if (choice < 0)
        return;
    common::CShellLauncher launcher(*services.messages, services.shell);
    launcher.Open(choice == 0 ? folder : playable, std::string(), false);
}

bool RunWebPublish(QWidget* parent, const std::string& showFile, const std::string& target,
                   const AuthoringServices& services) {
    kit::Messages& messages = *services.messages;
    publish::WebPublisher publisher(showFile, target);
    std::string error;
    if (!publisher.Prepare(messages, &error)) {
        messages.ShowOk(error, kit::MessageIcon::Error);
        return false;
    }
    // A No here gives up the whole run; it does not publish the show without these files.
    if (!publisher.OutsideFiles().empty()) {
        if (!messages.AskYesNoDefaultNo(publisher.OutsideText() +
                                        "\nPut these files into the web folder too?"))
            return false;
        publisher.SetIncludeOutside(true);
    }
    if (!publisher.Warnings().empty()) {
        std::string text;
        for (const std::string& warning : publisher.Warnings())
            text += warning + "\n\n";
        text += "Publish the show as a web page anyway?";
        if (!messages.AskOkCancel(text, kit::MessageIcon::Warning))
            return false;
    }
    if (publisher.HasProtectedPictures()) {
        // The show's own password, when it has one, is used without asking.
        std::string password;
        // The dialog appears only through Ask, which the && skips when the publisher needs no
        // password from the user. The password then stays empty and SetPassword is not called.
        picture::CPasswordDlg dialog(kit::Program::Montarra, {}, {}, parent);
        if (publisher.NeedsPasswordFromUser() && !dialog.Ask(password))
            return false;
        if (!password.empty())
            publisher.SetPassword(password);
    }

    // The range 0 to 1 only holds until the first progress call brings the real total.
    QProgressDialog progress(QStringLiteral("Publishing the show as a web page..."),
                             QStringLiteral("Cancel"), 0, 1, parent);
    progress.setWindowTitle(QStringLiteral("Publish as Web Page"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // The maximum is set before the value because a QProgressDialog resets itself when the value
    // reaches the maximum: 1 of 20 would count as finished against the initial 1. For a modal
    // dialog setValue also processes events, which lets a click on Cancel be noticed while Write
    // is running.
    publisher.SetProgress([&progress](int done, int total, const std::string&) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const publish::WebPublishResult result = publisher.Write();
    // Override cursors stack, so this must match the single set above, and it comes before the
    // messages so that they do not show a wait cursor.
    QApplication::restoreOverrideCursor();
    progress.reset();

    // Unreadable pictures still count as success: the text and icon change to a warning, but the
    // result is true. Cancelling returns false without a message, since the user asked for it.
    switch (result.status) {
    case publish::WebPublishStatus::Ok: {
        const std::string done = "The show was published as a web page in " + target + ".";
        const std::string page = kit::JoinPath(target, "index.html");
        if (!result.unreadable.empty())
            OfferOutput(services,
                        done + "\n\n" + publish::UnreadablePicturesWarning(result.unreadable),
                        kit::MessageIcon::Warning, target, page);
        else
            OfferOutput(services, done + "\nPlay opens its index.html in the web browser.",
                        kit::MessageIcon::Information, target, page);
        return true;
    }
    case publish::WebPublishStatus::Cancelled:
        return false;
    default:
        messages.ShowOk(result.message, kit::MessageIcon::Error);
        return false;
    }
}

} // namespace authoring
