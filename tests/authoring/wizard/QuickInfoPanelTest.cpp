// The Quick Info panel: where it opens, what it reads and how it draws.

#include "WizardTestSupport.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace authoring;
using P = WizardPage;

namespace {

// Checks the panel both inside a running wizard and on its own. The first two tests open the
// wizard with and without its text file and follow the panel through closing, page changes and
// cancelling. The third builds a panel directly, grabs it as an image and measures how far the
// dark pixels reach in each text row, which stands for font size and weight.
struct QuickInfo : wizard_test::WizardFixture, testing::Test {};

// Rightmost column of the rows y0..y1 holding a dark pixel; -1 for none.
int RightmostInk(const QImage& image, int y0, int y1) {
    // The panel's background 255, 255, 226 has a qGray of 250, far above the limit of 128, so only
    // text counts. Row y1 itself is not included.
    int right = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                right = std::max(right, x);
    return right;
}

TEST_F(QuickInfo, OpensAtTheRightEdgeWithTheProgramsText) {
    // Written before the wizard opens, because the first page already shows the panel. The final
    // line break must not produce a third, empty line.
    dir.Write("bin/infotext/wz_info_folder.txt", "<H1>Hello</H1>\r\nsecond line\r\n");
    Open(dir.path());
    QuickInfoPanel* panel = wizard->InfoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const int desktop = QGuiApplication::primaryScreen()->geometry().width();
    // On a desktop 1920 wide this puts the left edge at 1540.
    EXPECT_EQ(panel->geometry(), QRect(desktop - 380, 0, 380, 470));
    EXPECT_TRUE(panel->FileFound());
    EXPECT_EQ(panel->Lines(), (std::vector<std::string>{"<H1>Hello</H1>", "second line"}));
    const QImage image = panel->grab().toImage();
    EXPECT_EQ(image.pixelColor(370, 460), QColor(255, 255, 226));

    // Closing it lets it go; Target System, Project Folder and Save bring it back.
    panel->close();
    // The closed panel is deleted through a posted event. No event loop runs here, so the event is
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wizard->InfoPanel(), nullptr);
    Next();
    EXPECT_EQ(wizard->InfoPanel(), nullptr) << "Window Size does not open it";
    Back();
    ASSERT_NE(wizard->InfoPanel(), nullptr);

    // QPointer turns null when the object is destroyed, so this tests deletion and not mere
    // hiding.
    QPointer<QuickInfoPanel> watched(wizard->InfoPanel());
    Press(CProjWizard::kCancel);
    EXPECT_TRUE(watched.isNull()) << "the wizard's end closes it";
    EXPECT_FALSE(wizard->Outcome().finished);
}

TEST_F(QuickInfo, MissingFileNamesIt) {
    Open(dir.path());
    QuickInfoPanel* panel = wizard->InfoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->FileFound());
    ASSERT_EQ(panel->Lines().size(), 1u);
    // The message is UTF-8. Its literal is split after \xB6 because the following "ff" would be
    // read as hex digits.
    EXPECT_EQ(panel->Lines()[0], "Hilfedatei: " + programFolder +
                                     "/infotext/wz_info_folder.txt kann nicht ge\xC3\xB6"
                                     "ffnet werden !");
    EXPECT_GT(RightmostInk(panel->grab().toImage(), 0, 20), 100);
}

TEST_F(QuickInfo, MarkupDrawsHeadingsBoldAndTaller) {
    // The first three lines hold the same words, so differences in width come from the font alone.
    // The tags mix upper and lower case on purpose of the comparison.
    dir.Write("data/t.txt", "<h1>Project folder</H1>\r\nProject folder\r\n"
                            "<B>Project folder</b>\r\n\r\nProject <H2>folder</h2>\r\n");
    QuickInfoPanel panel({dir / "data"}, nullptr);
    panel.ShowFile("t.txt");
    const QImage image = panel.grab().toImage();
    // Row bands: the heading is 16 pixels high, the plain lines 12 pixels.
    const int h1 = QFontMetrics([] {
                       QFont f("Arial");
                       f.setPixelSize(16);
                       return f;
                   }())
                       .height();
    const int plain = QFontMetrics([] {
                          QFont f("Arial");
                          f.setPixelSize(12);
                          return f;
                      }())
                          .height();
    // Text starts at row 2 and each band follows the last. With h1 = 18 and plain = 14, the bands
    // start at rows 2, 20, 34 and 48, and the last line at 62.
    const int heading = RightmostInk(image, 2, 2 + h1);
    const int line = RightmostInk(image, 2 + h1, 2 + h1 + plain);
    const int bold = RightmostInk(image, 2 + h1 + plain, 2 + h1 + 2 * plain);
    const int empty = RightmostInk(image, 2 + h1 + 2 * plain, 2 + h1 + 3 * plain);
    EXPECT_GT(heading, line + 20) << "the heading is larger and bold";
    EXPECT_GT(bold, line) << "bold is wider than plain";
    EXPECT_EQ(empty, -1) << "an empty line is a gap";
    EXPECT_GT(RightmostInk(image, 2 + h1 + 3 * plain, 2 + h1 + 3 * plain + 14), 40);
    // Starts 20 rows below the top of the last line, which leaves room for its H2 part.
    EXPECT_EQ(RightmostInk(image, 2 + h1 + 3 * plain + 20, 470), -1) << "nothing more";
}

} // namespace
