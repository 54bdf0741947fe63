/*
 * Checks the picture widgets from outside: what a slot reports after good, failed and video loads,
 * where the preview paints its pixels, and how the password dialog is laid out and answers. The
 * picture slot test makes its loads on one object, so later expectations rest on the state earlier
 * calls left. The preview is grabbed into an image and probed at chosen pixels. Typing and clicks
 * are queued before Ask(), which runs the dialog's own loop.
 */
#include "picture/CPasswordDlg.h"
#include "picture/CPicturePreview.h"
#include "picture/CPictureSlot.h"
#include "picture/core/CScrambler.h"
#include "tests/picture/PictureTestSupport.h"
#include "tests/support/TempDir.h"

#include "kit/DialogUnits.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

namespace {

using picture::CPasswordDlg;
using picture::CPictureSlot;
using picture_test::ColourNear;
using picture_test::Fixture;

TEST(PictureSlot, VideoPaths) {
    const struct {
        const char* path;
        bool video;
    } cases[] = {
        {"c:\\shows\\intro.AVI", true},
        {"c:\\shows\\avi.jpg", false},
        {"c:\\film.mpeg.jpg", true},
        {"/shows/clip.Mpeg", true},
        {".avi", false},
        {"x.avi", true},
        {"/shows/movie.mpg", false},
        {"/shows/photo.jpg", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPictureSlot::IsVideoPath(c.path), c.video) << c.path;
}

TEST(PictureSlot, VideoIsOkWithoutDecoding) {
    CPictureSlot slot;
    EXPECT_TRUE(slot.Load(4, "/nowhere/clip.avi", ""));
    // ok() and loaded() part ways for a video: the path is accepted, but no picture was decoded.
    EXPECT_TRUE(slot.ok());
    EXPECT_TRUE(slot.isVideo());
    EXPECT_FALSE(slot.loaded());
    EXPECT_EQ(slot.index(), 4);
    EXPECT_FALSE(slot.picture().hasPicture());
}

TEST(PictureSlot, PictureLoadsAndFailedLoadKeepsNoIndex) {
    testing_support::TempDir dir;
    const std::string plain =
        dir.Write("photo.jpg", picture_test::ReadBytes(Fixture("sample.jpg")));
    picture::CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(plain, "pw"));

    CPictureSlot slot;
    slot.picture().SetScrambleText(std::string(picture::kDefaultScrambleText));
    EXPECT_TRUE(slot.Load(2, scrambler.lastOutputPath(), "pw"));
    EXPECT_TRUE(slot.loaded());
    EXPECT_EQ(slot.index(), 2);
    EXPECT_EQ(slot.path(), scrambler.lastOutputPath());

    // A wrong password must neither leave the index 2 of the earlier load nor take the 3 asked
    // for; the index falls to -1.
    EXPECT_FALSE(slot.Load(3, scrambler.lastOutputPath(), "bad"));
    EXPECT_FALSE(slot.ok());
    EXPECT_EQ(slot.index(), -1);
    EXPECT_FALSE(slot.Load(5, dir / "missing.jpg", ""));
    EXPECT_EQ(slot.index(), -1);

    // The single-picture form keeps the password and the index as they are.
    EXPECT_TRUE(slot.Load(2, scrambler.lastOutputPath(), "pw"));
    // The load just above is needed: after the failures the index was -1, so there would be no 2
    // to keep.
    EXPECT_TRUE(slot.Load(scrambler.lastOutputPath()));
    EXPECT_EQ(slot.index(), 2);
    EXPECT_EQ(slot.picture().password(), "pw");
}

TEST(PicturePreview, GreyGroundAndFittedPicture) {
    picture::CPicture picture;
    ASSERT_TRUE(picture.Load(Fixture("sample.bmp"))); // 40 x 30, red | blue
    picture::CPicturePreview preview;
    preview.resize(82, 62);
    // The preview gets the address of a local object, so it must not delete it; declared first,
    // the picture outlives the preview.
    preview.SetPicture(&picture);
    QImage shot = preview.grab().toImage();
    // Area 80 x 60 (the control less 2), margin 1: the smaller picture sits
    // centred at natural size, from (21, 16) to (61, 46).
    EXPECT_TRUE(ColourNear(shot, 0, 0, picture::CPicturePreview::kGround, 0));
    EXPECT_TRUE(ColourNear(shot, 81, 61, picture::CPicturePreview::kGround, 0));
    // Left edge 1 + (80 - 40) / 2 = 21, top 1 + (60 - 30) / 2 = 16. The far corner is exclusive,
    // so the last painted pixel is (60, 45).
    EXPECT_TRUE(ColourNear(shot, 21, 16, QColor(255, 0, 0), 0));
    EXPECT_TRUE(ColourNear(shot, 60, 45, QColor(0, 0, 255), 0));
    EXPECT_TRUE(ColourNear(shot, 20, 16, picture::CPicturePreview::kGround, 0));

    preview.resize(42, 32); // area 40 x 30 equals the picture: scaled to fill, inside the border
    shot = preview.grab().toImage();
    EXPECT_TRUE(ColourNear(shot, 0, 15, picture::CPicturePreview::kGround, 0));
    // The 40 columns fill x = 1 to 40, which leaves columns 0 and 41 as the border.
    EXPECT_TRUE(ColourNear(shot, 1, 15, QColor(255, 0, 0), 0));
    EXPECT_TRUE(ColourNear(shot, 40, 15, QColor(0, 0, 255), 0));
    EXPECT_TRUE(ColourNear(shot, 41, 15, picture::CPicturePreview::kGround, 0));

    preview.SetPicture(nullptr);
    shot = preview.grab().toImage();
    EXPECT_TRUE(ColourNear(shot, 20, 15, picture::CPicturePreview::kGround, 0));
}

TEST(PasswordDlg, LayoutAndLabels) {
    CPasswordDlg player(kit::Program::Glimmora);
    EXPECT_EQ(player.labelText(), "Password");
    EXPECT_EQ(player.windowTitle(), "Password");
    CPasswordDlg authoring(kit::Program::Montarra);
    EXPECT_EQ(authoring.labelText(), "Passwort:");
    CPasswordDlg confirm(kit::Program::Montarra, "", "Please enter password again");
    EXPECT_EQ(confirm.labelText(), "Please enter password again");

    // Dialog units depend on the font, so the expected pixels are worked out from the dialog's own
    // font instead of being fixed numbers.
    const kit::DialogUnits units(player.font());
    EXPECT_EQ(player.size(), units.ToPixels(QSize(180, 68)));
    // findChild looks controls up by object name, so these number strings must stay as they are
    // set in the dialog.
    auto* edit = player.findChild<QLineEdit*>("1058");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), units.ToPixels(16, 24, 148, 14));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // Format 2 takes the whole password: the field does not stop at 16.
    EXPECT_EQ(edit->maxLength(), CPasswordDlg::kMaxLength);
    EXPECT_GE(CPasswordDlg::kMaxLength, 100);
    ASSERT_NE(player.findChild<QLabel*>("1064"), nullptr);
    EXPECT_EQ(player.findChild<QLabel*>("1064")->geometry(), units.ToPixels(16, 12, 148, 8));
    auto* ok = player.findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), units.ToPixels(20, 48, 50, 14));
    ASSERT_NE(player.findChild<QPushButton*>("2"), nullptr);
    EXPECT_EQ(player.findChild<QPushButton*>("2")->geometry(), units.ToPixels(112, 48, 50, 14));
}

TEST(PasswordDlg, OkGivesTheTypedPasswordCancelKeepsTheOld) {
    std::string password = "before";
    {
        CPasswordDlg dialog(kit::Program::Glimmora, password);
        EXPECT_EQ(dialog.edit()->text(), "before");
        // Queued calls run once the dialog's own loop is going.
        QMetaObject::invokeMethod(
            &dialog,
            [&dialog] {
                dialog.edit()->setText("abcdefghijklmnopqrstuvwxyz");
                dialog.findChild<QPushButton*>("1")->click();
            },
            Qt::QueuedConnection);
        EXPECT_TRUE(dialog.Ask(password));
    }
    EXPECT_EQ(password, "abcdefghijklmnopqrstuvwxyz") << "a long password is not cut";
    {
        CPasswordDlg dialog(kit::Program::Glimmora, password);
        QMetaObject::invokeMethod(
            &dialog,
            [&dialog] {
                // The field is changed before Cancel is clicked, so the test would notice if Ask()
                // copied the text back regardless of the button.
                dialog.edit()->setText("other");
                dialog.findChild<QPushButton*>("2")->click();
            },
            Qt::QueuedConnection);
        EXPECT_FALSE(dialog.Ask(password));
    }
    EXPECT_EQ(password, "abcdefghijklmnopqrstuvwxyz");
}

} // namespace
