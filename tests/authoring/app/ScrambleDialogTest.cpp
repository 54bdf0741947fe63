/*
 * Checks the scramble dialog by building it on the stack, setting its widgets directly or with
 * simulated clicks, and looking at what OnOk returns and what reaches the profile. The fixture
 * supplies all the dialog asks for: scripted messages answer its questions, and the hooks record
 * help topics and give the repeated password. The profile is the state that dialogs share, so a
 * second one built on it starts from what the first stored. With the notes still unread the first
 * OK stops there, so tests of later checks mark them as read beforehand.
 */
#include "kit/Profile.h"
#include "picture/CScrambleDlg.h"

#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using picture::CScrambleDlg;

class ScrambleDialog : public testing::Test, public testing_support::WithTestApp {
protected:
    void SetUp() override {
        // QSettings keeps the first folder it found: point it at this test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(home.path()));
        // Created here and not as a plain member, which would be built before SetUp runs and so
        // ahead of the setPath call above.
        profile = std::make_unique<kit::Profile>(QStringLiteral("Montarra"));
        hooks.showHelp = [this](const std::string& topic) { helpTopics.push_back(topic); };
        // Reads the answer through the fixture at call time, so a test can change it between
        // dialogs. The count goes up even when the answer is a cancel.
        hooks.confirmPassword = [this](QWidget*) -> std::optional<std::string> {
            ++confirmations;
            return confirmation;
        };
    }
    // Leaves the same mark that agreeing to the notes question does, so OnOk goes straight on to
    // its other checks.
    void NotesAlreadyRead() {
        profile->WriteString(QStringLiteral("SETTINGS"), QStringLiteral("SCRAMBLE_ACTIVE"),
                             QStringLiteral("YES"));
    }
    // An entry that was never written reads as an empty string, which is how a test sees that
    // nothing was stored.
    QString Stored(const char* key) {
        return profile->ReadString(QStringLiteral("SETTINGS"), QString::fromLatin1(key));
    }

    // Declared before the profile and therefore destroyed after it, so the folder outlives the
    // settings object that works in it.
    testing_support::TempDir home;
    std::unique_ptr<kit::Profile> profile;
    testing_support::ScriptedMessages messages;
    CScrambleDlg::Hooks hooks;
    std::vector<std::string> helpTopics;
    // No value means that the user cancelled the second password prompt.
    std::optional<std::string> confirmation;
    int confirmations = 0;
};

TEST_F(ScrambleDialog, FirstOkShowsTheNotesAndStaysOpen) {
    CScrambleDlg dialog(CScrambleDlg::kScramble, *profile, messages, hooks);
    // Queued ahead of the call, because the question is asked and answered inside OnOk.
    messages.AnswerNext(true); // OK at the notes question
    EXPECT_FALSE(dialog.OnOk());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Please read the scramble notes before using this function "
                                       "for the first time !"});
    EXPECT_EQ(helpTopics, std::vector<std::string>{"protect_image.htm"});
    EXPECT_EQ(Stored("SCRAMBLE_ACTIVE"), "YES");
    EXPECT_EQ(dialog.result(), 0) << "still open";

    // Confirmed once more: now it closes and keeps the folder.
    dialog.folderEdit()->setText(QString::fromStdString(home.path()));
    // No further answer is queued: the YES stored by the first press lets this one pass the notes.
    EXPECT_TRUE(dialog.OnOk());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("SCRAMBLE_FOLDER").toStdString(), home.path());
}

TEST_F(ScrambleDialog, CancelAtTheNotesClosesAsCancelled) {
    CScrambleDlg dialog(CScrambleDlg::kScramble, *profile, messages, hooks);
    messages.AnswerNext(false);
    EXPECT_FALSE(dialog.OnOk());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Neither the help page nor the mark, so the notes still count as unread after a cancel.
    EXPECT_TRUE(helpTopics.empty());
    EXPECT_TRUE(Stored("SCRAMBLE_ACTIVE").isEmpty());
}

// No folder is set here, so the rows that close rely on the dialog starting with a folder that
// exists.
TEST_F(ScrambleDialog, PasswordIsConfirmedOnlyForScrambling) {
    NotesAlreadyRead();
    struct Case {
        int mode;
        std::optional<std::string> again;
        bool closes;
        int confirmationsAsked;
        bool mismatchMessage;
    };
    // The typed password is "secret" in each row. In the second the repeat is "Secret", so there
    // is one prompt, the mismatch message and an open dialog. The last row would count as a cancel
    // if the prompt came, so its closing shows that unscrambling never asks.
    const Case cases[] = {
        {CScrambleDlg::kScramble, std::string("secret"), true, 1, false},
        {CScrambleDlg::kScramble, std::string("Secret"), false, 1, true}, // case counts
        {CScrambleDlg::kScramble, std::nullopt, false, 1, false},         // Cancel keeps it open
        {CScrambleDlg::kUnscramble, std::nullopt, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The counter and the messages belong to the fixture and carry over from row to row unless
        // they are reset.
        confirmations = 0;
        confirmation = c.again;
        messages.shown.clear();
        CScrambleDlg dialog(c.mode, *profile, messages, hooks);
        // A click toggles, so this needs each new dialog to start with the box clear, even after a
        // row that closed with it ticked.
        QTest::mouseClick(dialog.usePasswordCheck(), Qt::LeftButton);
        EXPECT_TRUE(dialog.passwordEdit()->isEnabled());
        dialog.passwordEdit()->setText(QStringLiteral("secret"));
        EXPECT_EQ(dialog.OnOk(), c.closes);
        EXPECT_EQ(confirmations, c.confirmationsAsked);
        // The emptiness test comes first because back() on an empty vector is undefined.
        EXPECT_EQ(!messages.shown.empty() &&
                      messages.shown.back().text == "Passwords are not identical !",
                  c.mismatchMessage);
        EXPECT_EQ(dialog.mode, c.mode);
    }
}

// What used to end in "0 files scrambled" or in unprotected copies keeps the
// dialog open with a word on why.
TEST_F(ScrambleDialog, OkRefusesAMissingFolderAndAnEmptyPassword) {
    NotesAlreadyRead();
    // The folder rows leave the password off and the password rows name a folder that exists, so
    // each row has a single reason to be refused.
    const struct {
        const char* name;
        int mode;
        std::string folder;
        bool usePassword;
        std::string message;
    } rows[] = {
        {"no such folder", CScrambleDlg::kScramble, home / "gone", false,
         "The folder \"" + (home / "gone") + "\" was not found."},
        {"a tilde is not a folder", CScrambleDlg::kUnscramble, "~/x", false,
         "The folder \"~/x\" was not found."},
        {"password ticked, left empty", CScrambleDlg::kScramble, home.path(), true,
         "Please enter a password, or clear \"Use a password\"."},
        {"the same when unscrambling", CScrambleDlg::kUnscramble, home.path(), true,
         "Please enter a password, or clear \"Use a password\"."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        confirmations = 0;
        CScrambleDlg dialog(row.mode, *profile, messages, hooks);
        dialog.folderEdit()->setText(QString::fromStdString(row.folder));
        if (row.usePassword)
            QTest::mouseClick(dialog.usePasswordCheck(), Qt::LeftButton);
        EXPECT_FALSE(dialog.OnOk());
        EXPECT_EQ(dialog.result(), 0) << "still open";
        // The refusal comes before the second prompt, so nobody repeats a password for a job that
        // cannot start.
        EXPECT_EQ(confirmations, 0);
        // Exactly one message, and an ASSERT because the next line indexes into the list.
        ASSERT_EQ(messages.Texts(), std::vector<std::string>{row.message});
        EXPECT_FALSE(messages.shown[0].question);
    }
}

// Format 2 takes the whole password (format 1 its first 16 characters, as the
// scrambler cuts it): the field keeps what is typed.
TEST_F(ScrambleDialog, PasswordFieldTakesLongPasswordsAndFollowsTheCheck) {
    CScrambleDlg dialog(CScrambleDlg::kScramble, *profile, messages, hooks);
    EXPECT_FALSE(dialog.passwordEdit()->isEnabled());
    QTest::mouseClick(dialog.usePasswordCheck(), Qt::LeftButton);
    EXPECT_TRUE(dialog.passwordEdit()->isEnabled());
    dialog.passwordEdit()->setFocus();
    // Twenty characters, four more than format 1 uses: a length limit of 16 on the field would
    // lose "qrst".
    QTest::keyClicks(dialog.passwordEdit(), QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(dialog.passwordEdit()->text(), QStringLiteral("abcdefghijklmnopqrst"));
    QTest::mouseClick(dialog.usePasswordCheck(), Qt::LeftButton);
    EXPECT_FALSE(dialog.passwordEdit()->isEnabled());
}

// Three dialogs share one profile: the first stores format 2, the second unscrambles and must
// leave it alone, the third goes back to format 1.
TEST_F(ScrambleDialog, SealedFormatIsChosenForScramblingAndKeptForNextTime) {
    NotesAlreadyRead();
    {
        CScrambleDlg first(CScrambleDlg::kScramble, *profile, messages, hooks);
        EXPECT_FALSE(first.sealedCheck()->isChecked()) << "format 1 unless asked";
        EXPECT_TRUE(first.sealedCheck()->isEnabled());
        QTest::mouseClick(first.sealedCheck(), Qt::LeftButton);
        ASSERT_TRUE(first.OnOk());
        EXPECT_EQ(first.format, picture::ProtectedFormat::Sealed);
    }
    {
        // Unscrambling reads either format: the choice is off and not stored.
        CScrambleDlg second(CScrambleDlg::kScramble, *profile, messages, hooks);
        EXPECT_TRUE(second.sealedCheck()->isChecked());
        QTest::mouseClick(second.unscrambleRadio(), Qt::LeftButton);
        EXPECT_FALSE(second.sealedCheck()->isEnabled());
        QTest::mouseClick(second.scrambleRadio(), Qt::LeftButton);
        EXPECT_TRUE(second.sealedCheck()->isEnabled());
        // Ends on unscramble with the box still ticked but disabled, the state in which OK must
        // not touch the stored format.
        QTest::mouseClick(second.unscrambleRadio(), Qt::LeftButton);
        ASSERT_TRUE(second.OnOk());
        EXPECT_EQ(Stored("SCRAMBLE_FORMAT"), "2");
    }
    CScrambleDlg third(CScrambleDlg::kScramble, *profile, messages, hooks);
    // The box starts ticked from the stored 2, so this click clears it. Had the second dialog
    // stored 1, the click would tick it and the format below would be Sealed.
    QTest::mouseClick(third.sealedCheck(), Qt::LeftButton);
    ASSERT_TRUE(third.OnOk());
    EXPECT_EQ(third.format, picture::ProtectedFormat::Scrambled);
    EXPECT_EQ(Stored("SCRAMBLE_FORMAT"), "1");
}

TEST_F(ScrambleDialog, StartsOnTheLastFolderOrThePicturesFolder) {
    {
        CScrambleDlg fresh(CScrambleDlg::kUnscramble, *profile, messages, hooks);
        EXPECT_EQ(fresh.folder, CScrambleDlg::DefaultFolder());
        EXPECT_TRUE(fresh.unscrambleRadio()->isChecked());
    }
    // The folder need not exist: the dialog shows the stored name as it is, and a missing folder
    // is refused only at OK.
    profile->WriteString(QStringLiteral("SETTINGS"), QStringLiteral("SCRAMBLE_FOLDER"),
                         QStringLiteral("/some/where"));
    CScrambleDlg again(CScrambleDlg::kScramble, *profile, messages, hooks);
    EXPECT_EQ(again.folderEdit()->text(), QStringLiteral("/some/where"));
    EXPECT_TRUE(again.scrambleRadio()->isChecked());
}

} // namespace
