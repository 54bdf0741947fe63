// The AVI Info window: its layout for each kind of result, and that painting
// follows the layout.

#include "viewer/common/CAviInfoDlg.h"
#include "tests/common/VideoFixtures.h"
#include "tests/support/QtTestApp.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

using common::CAviInfo;
using common::CAviInfoDlg;
using Item = CAviInfoDlg::Item;

namespace {

// Label width 100 and text height 12: a line step of 13, values at x = 120.
std::vector<Item> LayoutFor(const CAviInfo& info) {
    // Passing fixed measures in place of real font metrics gives the same positions on every
    // machine. The value column is 10 + 100 + 10 = 120.
    return CAviInfoDlg::Layout(info, 100, 12);
}

std::string Describe(const std::vector<Item>& items) {
    std::string out;
    for (const Item& item : items) {
        out += item.kind == Item::Line ? "line" : "text";
        out += " " + std::to_string(item.x) + "," + std::to_string(item.y);
        if (item.kind == Item::Text)
            out += " " + item.text.toStdString();
        out += "\n";
    }
    return out;
}

// The positions hold just for results with eight value rows: the first is at 28, the last at 28 +
// 7 * 13 = 119, and the rule follows one step later at 132. The heading is 5 below the rule. A
// result with fewer rows needs its own list, as in OtherResults.
const char* const kCodecList = "line 10,132\n"
                               "text 10,137 The following video compressions (Codecs) are "
                               "available on all Win32 Systems (Win95...XP):\n"
                               "text 120,150 - Uncompressed\n"
                               "text 120,163 - RLE; Microsoft RLE Codec\n"
                               "text 120,176 - IV32; Indeo Codec R3.2 by Intel\n"
                               "text 120,189 - CVID; Cinepak Codec Radius Inc.\n"
                               "text 120,202 - CRAM; Microsoft Video 1\n"
                               "line 10,215\n";

TEST(CAviInfoDlgLayout, AValidFileShowsItsFactsThenTheCodecList) {
    CAviInfo info;
    info.fileName = testing_support::VideoFixture("bars-raw.avi");
    // The layout is made from what ReadFile stores in info, so a failed read would make the
    // comparison below meaningless.
    ASSERT_TRUE(info.ReadFile(info.fileName));
    // The height of 65416 is 65536 - 120, which is -120 seen as an unsigned 16-bit number. The
    // window is expected to show the number in this form.
    EXPECT_EQ(Describe(LayoutFor(info)), "text 10,10 " + info.fileName +
                                             "\n"
                                             "line 10,23\n"
                                             "text 10,28 File Name:\n"
                                             "text 120,28 bars-raw.avi\n"
                                             "text 10,41 Video Compression:\n"
                                             "text 120,41 Uncompressed\n"
                                             "text 10,54 Image Width:\n"
                                             "text 120,54 160 Pixel\n"
                                             "text 10,67 Image Height:\n"
                                             "text 120,67 65416 Pixel\n"
                                             "text 10,80 Streams:\n"
                                             "text 120,80 1\n"
                                             "text 10,93 Count of Frames:\n"
                                             "text 120,93 10\n"
                                             "text 10,106 Rate:\n"
                                             "text 120,106 10 Frames / sec.\n"
                                             "text 10,119 Color Resolution:\n"
                                             "text 120,119 24 Bit\n" +
                                             kCodecList);
}

// A WebM clip names its container and leaves out the colour depth Matroska
// does not state, instead of showing "0 Bit".
TEST(CAviInfoDlgLayout, AClipShowsItsContainerAndTheFactsItStates) {
    CAviInfo info;
    info.fileName = testing_support::VideoFixture("bars-vp9.webm");
    ASSERT_TRUE(info.ReadFile(info.fileName));
    // The Container row is added and the Color Resolution row is gone, so there are again eight
    // value rows and kCodecList fits at the same height.
    EXPECT_EQ(Describe(LayoutFor(info)), "text 10,10 " + info.fileName +
                                             "\n"
                                             "line 10,23\n"
                                             "text 10,28 File Name:\n"
                                             "text 120,28 bars-vp9.webm\n"
                                             "text 10,41 Container:\n"
                                             "text 120,41 WebM\n"
                                             "text 10,54 Video Compression:\n"
                                             "text 120,54 VP9\n"
                                             "text 10,67 Image Width:\n"
                                             "text 120,67 160 Pixel\n"
                                             "text 10,80 Image Height:\n"
                                             "text 120,80 120 Pixel\n"
                                             "text 10,93 Streams:\n"
                                             "text 120,93 2\n"
                                             "text 10,106 Count of Frames:\n"
                                             "text 120,106 10\n"
                                             "text 10,119 Rate:\n"
                                             "text 120,119 10 Frames / sec.\n" +
                                             kCodecList);
}

TEST(CAviInfoDlgLayout, OtherResults) {
    CAviInfo unknown;
    // No file is read here: the result is filled in by hand, as the layout depends on the fields
    // alone.
    unknown.fileName = "/videos/junk.avi";
    unknown.error = "Unknown file header";
    // The error replaces all the facts, so there are two value rows, at 28 and 41. The codec list
    // moves up with them: its rule is at 41 + 13 = 54 and its heading at 59.
    EXPECT_EQ(Describe(LayoutFor(unknown)), "text 10,10 /videos/junk.avi\n"
                                            "line 10,23\n"
                                            "text 10,28 File Name:\n"
                                            "text 120,28 junk.avi\n"
                                            "text 10,41 Error:\n"
                                            "text 120,41 Unknown file header\n"
                                            "line 10,54\n"
                                            "text 10,59 The following video compressions "
                                            "(Codecs) are available on all Win32 Systems "
                                            "(Win95...XP):\n"
                                            "text 120,72 - Uncompressed\n"
                                            "text 120,85 - RLE; Microsoft RLE Codec\n"
                                            "text 120,98 - IV32; Indeo Codec R3.2 by Intel\n"
                                            "text 120,111 - CVID; Cinepak Codec Radius Inc.\n"
                                            "text 120,124 - CRAM; Microsoft Video 1\n"
                                            "line 10,137\n");

    // Unreadable: the path and the codec list only.
    CAviInfo unreadable;
    // Neither facts nor an error are set, which is how an unreadable file looks to the layout.
    unreadable.fileName = "/videos/gone.avi";
    std::vector<Item> items = LayoutFor(unreadable);
    // Ten items: the path, the rule under it, the rule above the codec list, its heading, five
    // codecs and the closing rule.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[2].kind, Item::Line);
    // With no value rows, the codec list's rule takes the height where "File Name:" would have
    // been.
    EXPECT_EQ(items[2].y, 28);

    // A name without a folder has no "File Name:" line.
    CAviInfo bare;
    bare.fileName = "clip.avi";
    bare.error = "Unknown file header";
    items = LayoutFor(bare);
    // Items 0 and 1 are the name and the rule under it, so the error label comes directly after
    // them.
    EXPECT_EQ(items[2].text, "Error:");

    // Nothing chosen: nothing drawn.
    EXPECT_TRUE(LayoutFor(CAviInfo()).empty());
}

TEST(CAviInfoDlgWindow, PaintsTheLayoutAtTheScreensCorner) {
    // Qt needs its application object before the first widget is created, so this call has to stay
    // ahead of the dialog.
    testing_support::TestApp();
    CAviInfo info;
    info.fileName = testing_support::VideoFixture("bars-cinepak.avi");
    info.ReadFile(info.fileName);
    CAviInfoDlg dialog(info);
    EXPECT_EQ(dialog.windowTitle(), "AVI Info");
    EXPECT_EQ(dialog.property("dialogId").toInt(), CAviInfoDlg::kDialogId);
    EXPECT_EQ(dialog.size(), QSize(590, 270));
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));

    // grab paints the window into a picture without showing it on a screen.
    const QImage shot = dialog.grab().toImage();
    const QFontMetrics metrics(CAviInfoDlg::DisplayFont());
    // The same line step as in the layout, text height plus 1, but from the real font. The checks
    // below are computed from it because the height differs between machines.
    const int step = metrics.height() + 1;
    // This point lies above the path's text, which starts at y = 10, so it must show the bare
    // background.
    EXPECT_EQ(shot.pixelColor(300, 5), QColor(255, 255, 240));
    // Same height as the rule but right of its end at 580, so a rule drawn too long would be
    // noticed here.
    EXPECT_EQ(shot.pixelColor(585, 10 + step), QColor(255, 255, 240));
    // The line under the path runs from 10 to 580.
    for (int x : {10, 300, 580})
        EXPECT_EQ(shot.pixelColor(x, 10 + step), QColor(Qt::black)) << x;
    // Some text is drawn in the label column of the first value line.
    const int labelY = 10 + step + 5;
    // Counts the dark pixels in the box that the words "File Name:" should fill, one line step
    // high and as wide as the text.
    int dark = 0;
    for (int y = labelY; y < labelY + step; ++y)
        for (int x = 10; x < 10 + metrics.horizontalAdvance("File Name:"); ++x)
            dark += shot.pixelColor(x, y).lightness() < 128;
    // A low limit and not an exact count, because the shapes of the letters and their smoothed
    // edges depend on the installed font.
    EXPECT_GT(dark, 10);
}

} // namespace
