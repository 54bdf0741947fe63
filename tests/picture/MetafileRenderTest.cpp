// Metafiles drawn as GDI draws them: each case is a file made record by
// record with the pattern that went wrong, checked at pixels inside and
// outside what it fills.

#include "picture/CPicture.h"
#include "picture/PictureDecoder.h"
#include "tests/picture/MetafileFixtures.h"
#include "tests/picture/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using metafile_fixtures::Emf;
using metafile_fixtures::Wmf;
using picture_test::ColourNear;

constexpr std::uint32_t kRedRef = 0x0000FF; // COLORREF is 0x00BBGGRR
constexpr std::uint32_t kGreenRef = 0x00FF00;
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

struct Probe {
    int x, y;
    QColor colour; // invalid: the background, left transparent
};

struct RenderCase {
    const char* what;
    std::string bytes;
    picture::PixelSize full;
    std::vector<Probe> probes;
};

/// `wmf` followed by a filled ellipse in (20,20)-(150,160) and a filled pie,
/// the lower half of (200,80)-(380,280), for a 400 x 300 frame.
Wmf EllipseAndPie(Wmf wmf = {}) {
    wmf.SolidBrush(kRedRef).Select(0).Pen(0, 1, 0).Select(1);
    wmf.Ellipse(20, 20, 150, 160);
    wmf.SolidBrush(kGreenRef).Select(2);
    wmf.Pie(200, 80, 380, 280, 200, 180, 380, 180);
    return wmf;
}

const std::vector<Probe> kEllipseAndPieProbes = {
    {85, 90, kRed},     // inside the ellipse
    {290, 240, kGreen}, // inside the pie
    {290, 130, {}},     // the half of the pie's box it leaves out
    {160, 40, {}},      // beside the ellipse
    {30, 25, {}},       // inside the ellipse's box, outside its curve
    {395, 295, {}},
};

std::vector<RenderCase> Cases() {
    std::vector<RenderCase> cases;
    {
        // As modelling tools export: MM_ANISOTROPIC, a window extent of 1,1
        // and no viewport extent, so logical units are device pixels.
        Emf emf;
        emf.MapMode(8).WindowExt(1, 1);
        emf.SolidBrush(1, kRedRef).Select(1).Rectangle(20, 20, 180, 90);
        emf.Font(2, 24, u"Liberation Sans").Select(2).Text(30, 105, u"WWWW");
        cases.push_back({"anisotropic EMF, window extent 1,1 only",
                         emf.Bytes(200, 150),
                         {200, 150},
                         {{100, 55, kRed}, {25, 25, kRed}, {10, 10, {}}, {190, 55, {}}}});
    }
    {
        Emf emf;
        emf.EmfPlusHeader(true).SolidBrush(1, kRedRef).Select(1).Rectangle(10, 10, 90, 50);
        cases.push_back({"EMF+ dual EMF, drawn from its EMF records",
                         emf.Bytes(100, 60),
                         {100, 60},
                         {{50, 30, kRed}, {95, 55, {}}}});
    }
    cases.push_back({"placeable WMF with an ellipse and a pie",
                     EllipseAndPie().Placeable(0, 0, 400, 300, 96),
                     {400, 300},
                     kEllipseAndPieProbes});
    {
        Wmf wmf;
        wmf.MapMode(8).WindowOrg(0, 0).WindowExt(400, 300);
        cases.push_back({"non-placeable WMF sized by its window",
                         EllipseAndPie(wmf).Bytes(),
                         {400, 300},
                         kEllipseAndPieProbes});
    }
    {
        Wmf wmf;
        wmf.SolidBrush(kGreenRef).Select(0).Rectangle(10, 20, 110, 70);
        cases.push_back({"non-placeable WMF sized by what it draws",
                         wmf.Bytes(),
                         {100, 50},
                         {{50, 25, kGreen}, {5, 5, kGreen}}});
    }
    return cases;
}

TEST(MetafileRender, ShapesAreFilledWhereGdiFillsThem) {
    for (const RenderCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        const picture::DecodedPicture decoded = picture::DecodePicture(bytes, c.bytes.size(), {});
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.full, c.full);
        ASSERT_EQ(decoded.image.size(), QSize(c.full.width, c.full.height));
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
            if (p.colour.isValid())
                EXPECT_TRUE(ColourNear(decoded.image, p.x, p.y, p.colour));
            else
                EXPECT_EQ(decoded.image.pixelColor(p.x, p.y).alpha(), 0);
        }
    }
}

TEST(MetafileRender, TextOfAnAnisotropicEmfIsWhereItWasPut) {
    const RenderCase c = Cases().front();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    const QImage image = picture::DecodePicture(bytes, c.bytes.size(), {}).image;
    ASSERT_FALSE(image.isNull());
    // The text's box, below the rectangle: ink there, none at the bottom edge
    // where all of it used to pile up at 0 size.
    int ink = 0;
    for (int y = 100; y < 135; ++y) {
        for (int x = 25; x < 140; ++x)
            ink += image.pixelColor(x, y).alpha() > 128;
    }
    EXPECT_GT(ink, 200);
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixelColor(x, image.height() - 1).alpha(), 0) << x;
}

TEST(MetafileRender, EmfPlusOnlyIsRefusedWithAReason) {
    Emf emf;
    emf.EmfPlusHeader(false);
    const std::string file = emf.Bytes(100, 60);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    const picture::DecodedPicture decoded = picture::DecodePicture(bytes, file.size(), {});
    EXPECT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.refusal, picture::PictureRefusal::EmfPlusOnly);

    picture::CPicture picture;
    EXPECT_FALSE(picture.LoadFromMemory(bytes, file.size()));
    EXPECT_FALSE(picture.hasPicture());
    EXPECT_NE(picture.lastError().find("EMF+"), std::string::npos) << picture.lastError();
}

TEST(MetafileRender, DrawnAtTheHintedSize) {
    const std::string file = EllipseAndPie().Placeable(0, 0, 400, 300, 96);
    picture::DecodeRequest request;
    request.hint = {100, 100};
    const picture::DecodedPicture decoded = picture::DecodePicture(
        reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), request);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.full, (picture::PixelSize{400, 300}));
    EXPECT_EQ(decoded.image.size(), QSize(100, 75));
    EXPECT_TRUE(ColourNear(decoded.image, 21, 22, kRed));
    EXPECT_TRUE(ColourNear(decoded.image, 72, 60, kGreen));
}

} // namespace

namespace {

/// Pixels with ink (alpha over half) in the box [x0, x1) x [y0, y1).
int InkIn(const QImage& image, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ink += image.pixelColor(x, y).alpha() > 128;
    return ink;
}

QImage Drawn(const std::string& file) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    return picture::DecodePicture(bytes, file.size(), {}).image;
}

} // namespace

// What small formula and diagram pictures are made of: text at the very left
// edge, underlined text and solid lines. A glyph at x = 0 has all the ink of
// the same glyph further right (none cut off), an underline draws a line
// below the text, and a solid pen draws every pixel of its line.
TEST(MetafileRender, TextAtTheEdgeUnderlinesAndSolidLinesAreWhole) {
    Wmf wmf;
    wmf.WindowOrg(0, 0).WindowExt(200, 100);
    wmf.Font(30, "Liberation Sans", false).Select(0).Text(0, 5, "W").Text(100, 5, "W");
    wmf.Font(30, "Liberation Sans", true).Select(1).Text(0, 50, "ab").Text(100, 50, "ab");
    wmf.Pen(0, 1, kRedRef).Select(2).MoveTo(10, 95).LineTo(190, 95);
    const QImage image = Drawn(wmf.Placeable(0, 0, 200, 100, 96));
    ASSERT_EQ(image.size(), QSize(200, 100));

    const int atEdge = InkIn(image, 0, 0, 50, 45);
    const int inside = InkIn(image, 100, 0, 150, 45);
    EXPECT_GT(inside, 50);
    EXPECT_NEAR(atEdge, inside, inside / 10) << "the glyph at the left edge is cut";

    // The underline: a row of ink as wide as the word, below it, where no
    // row of the glyphs alone is that full; the plain word has none.
    const auto fullestRow = [&](int x0) {
        int fullest = 0;
        for (int y = 60; y < 92; ++y)
            fullest = std::max(fullest, InkIn(image, x0, y, x0 + 40, y + 1));
        return fullest;
    };
    const int wordWidth = fullestRow(100);
    EXPECT_GE(wordWidth, 28) << "no underline under the text";
    EXPECT_LT(InkIn(image, 100, 40, 140, 41), 28);

    // A solid line, no gaps along it.
    for (int x = 12; x < 188; ++x) {
        int column = 0;
        for (int y = 93; y <= 97; ++y)
            column += ColourNear(image, x, y, kRed);
        EXPECT_GT(column, 0) << "a gap in the solid line at x = " << x;
    }
}
