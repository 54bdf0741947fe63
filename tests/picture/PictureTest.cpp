/*
 * Exercises loading, decoding and drawing of pictures through CPicture, and through
 * picture::DecodePicture where a test needs its own resolution or in-memory JPEG. Input comes from
 * fixtures, from images painted with Qt, from hand-built bytes and from files written to a
 * TempDir; results are judged by reported sizes and by sampling pixels well away from colour edges
 * with ColourNear. Protected files are made by ProtectedCopy with CScrambler, and a picture can
 * open them only with the same scramble text and password. Most tests build their own CPicture,
 * but some keep one across several loads to see what a failed or different load leaves behind.
 */
#include "picture/CPicture.h"
#include "picture/PictureDecoder.h"
#include "picture/ScrambleKey.h"
#include "picture/core/CScrambler.h"
#include "picture/core/MetafileHeader.h"
#include "tests/picture/PictureTestSupport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include "kit/Profile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <thread>

namespace {

using kit::Rect;
using picture::CPicture;
using picture_test::ColourNear;
using picture_test::Fixture;
using picture_test::ReadBytes;
using testing_support::TempDir;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

// ScreenDotsPerInch fills both axes in one call, so this helper and ScreenDpiY each keep one of
// them. Metafile sizes depend on the screen running the test and cannot be written as constants.
int ScreenDpiX() {
    int x = 0, y = 0;
    picture::ScreenDotsPerInch(x, y);
    return x;
}

int ScreenDpiY() {
    int x = 0, y = 0;
    picture::ScreenDotsPerInch(x, y);
    return y;
}

// An unreadable header is recorded as a test failure and a default header is returned, so the
// caller carries on and fails on its sizes too. EXPECT is needed here because ASSERT macros cannot
// be used in a function that returns a value.
picture::MetafileHeader HeaderOf(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    const auto header = picture::ReadMetafileHeader(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(header) << path;
    return header.value_or(picture::MetafileHeader{});
}

struct FormatCase {
    const char* name;
    int width; // 0: from the metafile frame at the screen's resolution
    int height;
};

class DecodesFormat : public ::testing::TestWithParam<FormatCase> {};

// Every format shows the same picture: red left half, blue right half.
TEST_P(DecodesFormat, SizeAndColours) {
    const auto& c = GetParam();
    CPicture picture;
    ASSERT_TRUE(picture.Load(Fixture(c.name))) << picture.lastError();
    int width = c.width;
    int height = c.height;
    // A zero width marks a row whose width and height both come from the metafile header. Those
    // sizes are in hundredths of a millimetre, 2540 to the inch, so a frame 2540 wide is 96 pixels
    // on a 96 dpi screen.
    if (width == 0) {
        const auto header = HeaderOf(Fixture(c.name));
        width = picture::HimetricToPixels(header.himetricWidth, ScreenDpiX());
        height = picture::HimetricToPixels(header.himetricHeight, ScreenDpiY());
    }
    EXPECT_EQ(picture.width(), width);
    EXPECT_EQ(picture.height(), height);
    EXPECT_TRUE(picture.sizeValid());
    EXPECT_EQ(picture.path(), Fixture(c.name));
    EXPECT_EQ(picture.byteCount(), static_cast<int>(ReadBytes(Fixture(c.name)).size()));
    // For a plain file, the size of the encoded data and the number of bytes read from disk agree.
    // Resource and memory loads treat the two values differently, as the later tests show.
    EXPECT_EQ(picture.encodedSize(), picture.byteCount());

    const QImage& image = picture.image();
    ASSERT_EQ(image.size(), QSize(width, height));
    // The points lie an eighth in from opposite corners, far from the red and blue border in the
    // middle, where JPEG smoothing mixes the colours. For a 40 by 30 picture they are (5, 3) and
    // (35, 26).
    EXPECT_TRUE(ColourNear(image, width / 8, height / 8, kRed));
    EXPECT_TRUE(ColourNear(image, width * 7 / 8, height * 7 / 8, kBlue));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DecodesFormat,
    ::testing::Values(FormatCase{"sample.jpg", 40, 30}, FormatCase{"sample.gif", 40, 30},
                      FormatCase{"sample.bmp", 40, 30}, FormatCase{"sample.dib", 40, 30},
                      FormatCase{"sample.ico", 32, 32}, FormatCase{"drawing.wmf", 0, 0},
                      FormatCase{"drawing.emf", 0, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // sample.jpg becomes sample_jpg.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST(PictureMetafiles, DrawTheirShapes) {
    for (const char* name : {"drawing.wmf", "drawing.emf"}) {
        CPicture picture;
        ASSERT_TRUE(picture.Load(Fixture(name))) << name;
        const QImage& image = picture.image();
        // The green shape covers the centre, over the line between the red and blue halves. A
        // metafile whose background alone was drawn passes the corner checks of DecodesFormat but
        // fails here.
        EXPECT_TRUE(ColourNear(image, image.width() / 2, image.height() / 2, kGreen)) << name;
    }
}

TEST(PictureMetafiles, FrameFollowsTheScreenResolution) {
    const auto header = HeaderOf(Fixture("drawing.emf"));
    const auto bytes = ReadBytes(Fixture("drawing.emf"));
    picture::DecodeRequest request;
    // The two resolutions differ on purpose, so swapped axes or one value used for both would
    // show. With 2540 units to the inch, a frame of 5080 by 5080 would come out as 384 by 96
    // pixels.
    request.dotsPerInchX = 192;
    request.dotsPerInchY = 48;
    const auto decoded = picture::DecodePicture(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size(), request);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.full.width, picture::MulDiv(header.himetricWidth, 192, 2540));
    EXPECT_EQ(decoded.full.height, picture::MulDiv(header.himetricHeight, 48, 2540));
}

TEST(PictureOrientation, ExifTurnsThePictureUpright) {
    // The default QSize is invalid and stands for no hint. The second hint is half the upright
    // size of 30 by 40, so the turn is checked on a reduced raster as well, while width() and
    // height() must stay the full upright size.
    for (QSize hint : {QSize(), QSize(15, 20)}) {
        CPicture picture(hint);
        ASSERT_TRUE(picture.Load(Fixture("rotated6.jpg")));
        EXPECT_EQ(picture.width(), 30);
        EXPECT_EQ(picture.height(), 40);
        const QImage& image = picture.image();
        EXPECT_GT(image.height(), image.width());
        // Once upright, red is on top and blue below, so the sample points move along the height
        // and not along the width as in the other tests.
        EXPECT_TRUE(ColourNear(image, image.width() / 2, image.height() / 8, kRed));
        EXPECT_TRUE(ColourNear(image, image.width() / 2, image.height() * 7 / 8, kBlue));
    }
}

// Paints the left half red over a blue ground and saves it in the given format. The painter is
// ended before the image is written, so that all drawing has reached it. A later call with the
// same name replaces the earlier file.
std::string WriteBigPicture(const TempDir& dir, const char* name, const char* format, QSize size,
                            bool portrait = false) {
    QImage image(portrait ? size.transposed() : size, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter painter(&image);
    painter.fillRect(0, 0, image.width() / 2, image.height(), kRed);
    painter.end();
    const std::string path = dir / name;
    QImageWriter writer(QString::fromStdString(path), format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return path;
}

// The layout size stays the picture's own; the raster kept is only as large
// as the hint allows.
TEST(PictureSizeHint, DecodesNoLargerThanDrawn) {
    TempDir dir;
    struct Case {
        std::string path;
        QSize hint;
        QSize full;
        QSize decoded;
    };
    // The decoded size keeps the proportions and fits both sides of the hint: 2400 by 1600 into
    // 300 by 300 scales by 1/8 to 300 by 200. Into 88 by 88 the height is 58.67 and rounds up to
    // 59. A picture smaller than the hint is not enlarged, and without a hint the full raster is
    // kept. The list writes big.jpg three times, which is harmless because the content is the same
    // each time.
    const std::vector<Case> cases = {
        {WriteBigPicture(dir, "big.jpg", "jpeg", {2400, 1600}),
         {300, 300},
         {2400, 1600},
         {300, 200}},
        {WriteBigPicture(dir, "big.jpg", "jpeg", {2400, 1600}), {88, 88}, {2400, 1600}, {88, 59}},
        {WriteBigPicture(dir, "big.bmp", "bmp", {1200, 800}), {300, 300}, {1200, 800}, {300, 200}},
        {WriteBigPicture(dir, "small.jpg", "jpeg", {200, 100}), {300, 300}, {200, 100}, {200, 100}},
        {WriteBigPicture(dir, "big.jpg", "jpeg", {2400, 1600}), {}, {2400, 1600}, {2400, 1600}},
    };
    for (const auto& c : cases) {
        CPicture picture(c.hint);
        ASSERT_TRUE(picture.Load(c.path)) << c.path;
        EXPECT_EQ(QSize(picture.width(), picture.height()), c.full) << c.path;
        EXPECT_EQ(picture.decodedSize(), c.decoded) << c.path << " hint " << c.hint.width();
        EXPECT_TRUE(ColourNear(picture.image(), picture.decodedSize().width() / 8,
                               picture.decodedSize().height() / 2, kRed));
    }
}

// A GIF's screen may be given smaller than its frame needs; some readers then
// report the frame's extent as the size but read the whole screen.
TEST(PictureSizeHint, AGifIsTheSizeItReadsAt) {
    auto gif = [](int screenW, int screenH, int frameTop) {
        // GIF stores numbers low byte first, so 400 (0x0190) becomes the bytes 0x90, 0x01 and 3000
        // (0x0BB8) becomes 0xB8, 0x0B.
        const auto u16 = [](int v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
        // After the screen size come three zero bytes, meaning no global colour table, and then
        // one frame at left 50, 97 wide and 1 high. With top 200 it reaches only to column 147 and
        // row 201, far short of the 400 by 3000 screen expected below. The explicit string lengths
        // are needed because the literals contain zero bytes.
        return "GIF89a" + u16(screenW) + u16(screenH) + std::string(3, '\0') + "," + u16(50) +
               u16(frameTop) + u16(97) + u16(1) + std::string(1, '\0') +
               std::string("\x02\x02\x4C\x01\x00;", 6);
    };
    TempDir dir;
    // The second hint is larger than the screen on both sides, so it must not change the result.
    // It does make the decoder compare the reported size with a hint, which the first round does
    // not.
    for (QSize hint : {QSize(), QSize(4000, 4000)}) {
        CPicture picture(hint);
        ASSERT_TRUE(picture.Load(dir.Write("tall.gif", gif(400, 3000, 200))));
        EXPECT_EQ(QSize(picture.width(), picture.height()), QSize(400, 3000));
        EXPECT_EQ(picture.decodedSize(), QSize(400, 3000));
    }
}

TEST(PictureSizeHint, MetafilesRenderAtTheHint) {
    CPicture full;
    ASSERT_TRUE(full.Load(Fixture("drawing.emf")));
    for (const char* name : {"drawing.wmf", "drawing.emf"}) {
        CPicture picture(QSize(40, 40));
        ASSERT_TRUE(picture.Load(Fixture(name)));
        // The layout width stays that of the drawing while the raster shrinks to the hint. The
        // exact width of 40 below rules out a raster that merely stays under the limit, for
        // example one rendered at 20 and stretched later.
        EXPECT_GT(picture.width(), 100) << name;
        EXPECT_LE(picture.decodedSize().width(), 40) << name;
        EXPECT_LE(picture.decodedSize().height(), 40) << name;
        EXPECT_EQ(picture.decodedSize().width(), 40) << name;
    }
}

// Overwrites bytes in place, so the length stays the same as long as the replacement ends within
// the string. The string is taken by value, which leaves the caller's copy intact for the other
// cases.
std::string Replace(std::string bytes, std::size_t at, const std::string& with) {
    return bytes.replace(at, with.size(), with);
}

/// A baseline JPEG whose frame header is patched to claim another size.
std::string JpegClaiming(int width, int height) {
    std::string bytes = ReadBytes(Fixture("sample.jpg"));
    // The size sits five bytes after the start of the frame marker, behind the marker (2), the
    // segment length (2) and the sample precision (1). Height comes before width, both high byte
    // first: 50000 is 0xC350 and is stored as 0xC3, 0x50.
    const auto sof = bytes.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    std::string size;
    size += static_cast<char>(height >> 8);
    size += static_cast<char>(height & 0xFF);
    size += static_cast<char>(width >> 8);
    size += static_cast<char>(width & 0xFF);
    return Replace(bytes, sof + 5, size);
}

// The seed fixes the noise, and the standard defines the output of mt19937 exactly, so a failing
// case fails with the same bytes on every run and platform.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Scrambles a copy in the temporary folder, so the fixture is never touched. The scrambler chooses
// the output name, which is why the path is read back from it. Files made here use
// kDefaultScrambleText, so a picture that loads them must be given that text too.
std::string ProtectedCopy(const TempDir& dir, const std::string& fixture, const char* name,
                          const std::string& password) {
    const std::string plain = dir.Write(name, ReadBytes(Fixture(fixture)));
    picture::CScrambler scrambler(picture::kDefaultScrambleText);
    EXPECT_TRUE(scrambler.ScrambleFile(plain, password));
    return scrambler.lastOutputPath();
}

// Damaged, hostile and wrong input fails cleanly: false, no picture, no crash.
TEST(PictureBadInput, EveryLoadFailsCleanly) {
    TempDir dir;
    const std::string jpeg = ReadBytes(Fixture("sample.jpg"));
    const std::string emf = ReadBytes(Fixture("drawing.emf"));
    const std::string wmf = ReadBytes(Fixture("drawing.wmf"));
    const std::string gif = ReadBytes(Fixture("sample.gif"));
    const std::string bmp = ReadBytes(Fixture("sample.bmp"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cuts fall at meaningful places. no-end-marker.jpg loses just the two-byte end marker.
    // The noise cases keep 108 bytes of EMF header, or the 22-byte placeable plus 18-byte standard
    // WMF header, so a plausible header leads into garbage records. no-image.gif keeps the 13
    // bytes of signature and screen description and six more, then ends. huge-frame.emf sets the
    // right edge of the frame, at offset 32, to 0x7FFFFFFF, the largest signed 32-bit value.
    std::vector<Case> cases = {
        {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"no-end-marker.jpg", jpeg.substr(0, jpeg.size() - 2)},
        {"zero.jpg", ""},
        {"huge.jpg", JpegClaiming(50000, 50000)},
        {"random.jpg", RandomBytes(5000, 1)},
        {"random.wmf", RandomBytes(5000, 2)},
        {"random.emf", RandomBytes(5000, 3)},
        {"random.gif", RandomBytes(5000, 4)},
        {"header-then-noise.emf", emf.substr(0, 108) + RandomBytes(3000, 5)},
        {"header-then-noise.wmf", wmf.substr(0, 40) + RandomBytes(3000, 6)},
        {"cut.emf", emf.substr(0, 60)},
        {"cut.gif", gif.substr(0, 12)},
        {"half.gif", gif.substr(0, gif.size() / 2)},
        {"no-image.gif", gif.substr(0, 13 + 6) + ";"},
        {"cut.bmp", bmp.substr(0, 30)},
        {"huge-frame.emf", Replace(emf, 32, std::string("\xFF\xFF\xFF\x7F", 4))},
    };
    // A JPEG that claims a header far beyond its bytes must be refused before
    // memory for the claim is taken; the same goes for the others.
    for (const auto& c : cases) {
        const std::string path = dir.Write(c.name, c.bytes);
        CPicture picture;
        EXPECT_FALSE(picture.Load(path)) << c.name;
        EXPECT_FALSE(picture.hasPicture()) << c.name;
        EXPECT_FALSE(picture.sizeValid()) << c.name;
        // A size hint may lead the decoder down a reduced-size path, so the same file must be
        // refused there as well.
        CPicture hinted(QSize(100, 100));
        EXPECT_FALSE(hinted.Load(path)) << c.name;
    }
}

TEST(PictureBadInput, ProtectedFilesThatCannotBeRead) {
    TempDir dir;
    const std::string withPassword = ProtectedCopy(dir, "sample.jpg", "a.jpg", "pw");
    std::string format2 = ReadBytes(ProtectedCopy(dir, "sample.jpg", "b.jpg", ""));
    // Only the byte at offset 8 changes in an otherwise intact protected file, and that must be
    // enough for the load to be refused.
    format2[8] = 2;
    struct Case {
        std::string path;
        std::string password;
    };
    const std::vector<Case> cases = {
        {withPassword, ""},
        {withPassword, "wrong"},
        {dir.Write("format2.XGS", format2), ""},
        {dir.Write("short.XGS", format2.substr(0, 40)), ""},
        {dir.Write("headeronly.XGS", format2.substr(0, 64)), ""},
        {dir.Write("noise.XGS", format2.substr(0, 64) + RandomBytes(500, 7)), ""},
    };
    for (const auto& c : cases) {
        CPicture picture;
        // This is the text the files were scrambled with, so for the two password cases the
        // password is the only thing that can cause the refusal.
        picture.SetScrambleText(std::string(picture::kDefaultScrambleText));
        picture.SetPassword(c.password);
        EXPECT_FALSE(picture.Load(c.path)) << c.path;
        EXPECT_FALSE(picture.hasPicture()) << c.path;
    }
}

TEST(PictureProtected, LoadsWithItsPasswordAndKeepsTheOldPictureOnFailure) {
    TempDir dir;
    const std::string protectedPath = ProtectedCopy(dir, "sample.gif", "photo.gif", "Secret");
    CPicture picture;
    picture.SetScrambleText(std::string(picture::kDefaultScrambleText));
    // This plain load sets up the state that the rest of the test looks back at: the picture must
    // survive the refused load, and the path must still be this one after the protected load
    // succeeds.
    ASSERT_TRUE(picture.Load(Fixture("sample.bmp")));

    picture.SetPassword("wrong");
    EXPECT_FALSE(picture.Load(protectedPath));
    EXPECT_TRUE(picture.hasPicture()) << "a refused protected file leaves the picture as it was";
    EXPECT_EQ(picture.width(), 40);

    picture.SetPassword("Secret");
    ASSERT_TRUE(picture.Load(protectedPath));
    EXPECT_EQ(picture.width(), 40);
    // The count is that of the unscrambled GIF, not of the protected file on disk. It also proves
    // that the picture was replaced, since both fixtures are 40 pixels wide.
    EXPECT_EQ(picture.byteCount(), static_cast<int>(ReadBytes(Fixture("sample.gif")).size()));
    EXPECT_EQ(picture.path(), Fixture("sample.bmp")) << "protected files do not set the path";
    EXPECT_TRUE(ColourNear(picture.image(), 5, 15, kRed));
}

TEST(PictureProtected, ExtensionsDecideWhatIsProtected) {
    TempDir dir;
    const std::string scrambled = ReadBytes(ProtectedCopy(dir, "sample.jpg", "s.jpg", ""));
    const std::string plain = ReadBytes(Fixture("sample.jpg"));
    struct Case {
        const char* name;
        // Refers to the two strings above instead of copying them, so they must outlive the table.
        const std::string& bytes;
        bool loads;
    };
    // The last extension alone decides, in either letter case: photo.xgs.jpg is read as a plain
    // picture, and so is a name with no extension. The final row shows that the content is not
    // used to spot protection, so scrambled bytes called .jpg go to the normal decoder and fail.
    const Case cases[] = {
        {"photo.xgp", scrambled, true},   {"photo.XGS", scrambled, true},
        {"photo.xgsx", scrambled, true},  {"photo.Jpg", plain, true},
        {"photo", plain, true},           {"photo.xgs.jpg", plain, true},
        {"photo2.jpg", scrambled, false}, // protected bytes under a plain name
    };
    for (const auto& c : cases) {
        CPicture picture;
        picture.SetScrambleText(std::string(picture::kDefaultScrambleText));
        EXPECT_EQ(picture.Load(dir.Write(c.name, c.bytes)), c.loads) << c.name;
    }
}

TEST(PictureProtected, SharedKeySetting) {
    TempDir dir;
    const std::string plain = dir.Write("p.jpg", ReadBytes(Fixture("sample.jpg")));
    EXPECT_EQ(picture::ScrambleKeyText(), picture::kDefaultScrambleText);
    {
        // The inner block ends the writing Profile before the key text is read back, so the new
        // value has to be found in the stored settings and not in this object.
        kit::Profile profile(QStringLiteral("Glimm"));
        profile.WriteString("SETTINGS", "SCRAMBLE_KEY", "Our own site key text");
    }
    EXPECT_EQ(picture::ScrambleKeyText(), "Our own site key text");
    picture::CScrambler siteScrambler(picture::ScrambleKeyText());
    ASSERT_TRUE(siteScrambler.ScrambleFile(plain, ""));

    // This picture is given no scramble text, so it has to take the key from the setting. The next
    // one is given the default text explicitly, which takes precedence over the setting and
    // therefore cannot open the same file.
    CPicture picture;
    EXPECT_TRUE(picture.Load(siteScrambler.lastOutputPath())) << "the setting is in force";
    CPicture withDefault;
    withDefault.SetScrambleText(std::string(picture::kDefaultScrambleText));
    EXPECT_FALSE(withDefault.Load(siteScrambler.lastOutputPath()));

    // Stored settings outlive the Profile object, so the test puts the default key back in force
    // before it ends. Otherwise later tests could run with the site key.
    kit::Profile(QStringLiteral("Glimm")).WriteString("SETTINGS", "SCRAMBLE_KEY", "");
    EXPECT_EQ(picture::ScrambleKeyText(), picture::kDefaultScrambleText);
}

TEST(PictureErrors, TextsAndDisplay) {
    testing_support::ScriptedMessages messages;
    CPicture picture;
    EXPECT_FALSE(picture.Load("/no/such/folder/photo.jpg"));
    // The error text is recorded even while display is off; SetErrorDisplay only decides whether a
    // message is shown as well.
    EXPECT_EQ(picture.lastError(), "No such file or directory");
    EXPECT_TRUE(messages.shown.empty());

    picture.SetErrorDisplay(true, &messages);
    EXPECT_FALSE(picture.Load("/no/such/folder/photo.jpg"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "CPicture Error");
    EXPECT_EQ(messages.shown[0].icon, kit::MessageIcon::Error);

    TempDir dir;
    // Cleared so that the count at the end belongs to the resource failure alone. The two file
    // loads between must add nothing, since bad content is silent while a missing file or resource
    // is reported.
    messages.shown.clear();
    EXPECT_FALSE(picture.Load(dir.Write("zero.jpg", "")));
    EXPECT_TRUE(messages.shown.empty()) << "a zero-byte file fails without a message";
    EXPECT_FALSE(picture.Load(dir.Write("noise.jpg", RandomBytes(100, 9))));
    EXPECT_TRUE(messages.shown.empty()) << "undecodable bytes fail without a message";

    EXPECT_FALSE(picture.LoadFromResource(999, "GIF"));
    EXPECT_EQ(picture.lastError(), "FindResource() Failed\t");
    EXPECT_EQ(messages.shown.size(), 1u);
}

// What is not a readable picture file says why, as the show reports it; a
// FIFO named like a picture fails at once instead of waiting for a writer.
TEST(PictureErrors, FilesThatCannotBeRead) {
    TempDir dir;
    dir.MakeFolder("folder.jpg");
    ASSERT_EQ(::mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
    const std::string huge = dir.Write("huge.jpg", "\xFF\xD8\xFF");
    // Extends the three-byte file to one byte past the limit without writing the gap, so most file
    // systems need hardly any disk space for it. Undecodable content fails silently, so the
    // message expected below can only come from the size check.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(picture::kMaxPictureFileBytes + 1)), 0);
    struct Case {
        const char* name;
        std::string error;
        std::string caption;
    };
    // The first two texts are the system's own for a directory and an invalid argument. The size
    // limit has its own text, including the trailing tab, and a different caption. Messages and
    // picture are created anew in each round, so the count of one holds per file.
    for (const Case& c : {Case{"folder.jpg", "Is a directory", "CPicture Error"},
                          Case{"pipe.jpg", "Invalid argument", "CPicture Error"},
                          Case{"huge.jpg", "Can not allocate enough memory\t", "Error"}}) {
        testing_support::ScriptedMessages messages;
        CPicture picture;
        picture.SetErrorDisplay(true, &messages);
        EXPECT_FALSE(picture.Load(dir / c.name)) << c.name;
        EXPECT_EQ(picture.lastError(), c.error) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].caption, c.caption) << c.name;
    }
}

// One row for a built-in picture named by a pseudo path. Rows that must not load expect a size of
// 0 by 0, the state of a picture that holds nothing.
struct PseudoCase {
    const char* path;
    bool loads;
    int width;
    int height;
};

class PseudoPath : public ::testing::TestWithParam<PseudoCase> {};

TEST_P(PseudoPath, LoadsBuiltInPictures) {
    const auto& c = GetParam();
    CPicture picture;
    EXPECT_EQ(picture.Load(c.path), c.loads) << c.path;
    EXPECT_EQ(picture.width(), c.width) << c.path;
    EXPECT_EQ(picture.height(), c.height) << c.path;
    EXPECT_EQ(picture.hasPicture(), c.loads);
    // Built-in pictures leave the size-valid flag as the free before them set it.
    EXPECT_FALSE(picture.sizeValid());
}

// The path holds a number, one separator character and a type, and the lookup needs both number
// and type: 144 exists as GIF but not as BMP, so the last row fails. The type is matched without
// regard to case.
INSTANTIATE_TEST_SUITE_P(Table, PseudoPath,
                         ::testing::Values(PseudoCase{"RESSOURCE:00144:GIF", true, 32, 32},
                                           PseudoCase{"RESSOURCE:00157:GIF", true, 32, 32},
                                           PseudoCase{"RESSOURCE:00243:GIF", true, 320, 240},
                                           PseudoCase{"RESSOURCE:00254:GIF", true, 160, 120},
                                           PseudoCase{"RESSOURCE:00148:BMP", true, 88, 88},
                                           PseudoCase{"RESSOURCE:00245:BITMAP", true, 32, 32},
                                           PseudoCase{"RESSOURCE:00144:gif", true, 32, 32},
                                           PseudoCase{"RESSOURCE:00144/GIF", true, 32,
                                                      32}, // any separator
                                           PseudoCase{"RESSOURCE:", false, 0, 0},
                                           PseudoCase{"RESSOURCE:00144:", false, 0, 0},
                                           PseudoCase{"RESSOURCE:00999:GIF", false, 0, 0},
                                           PseudoCase{"RESSOURCE:00144:BMP", false, 0, 0}));

TEST(PictureResources, EncodedSizeAndByteCount) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(Fixture("sample.jpg")));
    const int bytes = picture.byteCount();
    ASSERT_TRUE(picture.LoadFromResource(148, "BMP"));
    EXPECT_EQ(picture.byteCount(), bytes) << "resources leave the byte count alone";
    // 88 * 88 / 2 is 3872, the bytes the pixels take at four bits each. It is only a lower bound,
    // showing that the encoded size follows the resource while the byte count still belongs to the
    // JPEG file.
    EXPECT_GT(picture.encodedSize(), 88 * 88 / 2);
    // Free resets the picture, its dimensions and the encoded size, but the byte count of the last
    // file load survives it.
    picture.Free();
    EXPECT_FALSE(picture.hasPicture());
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.encodedSize(), 0);
    EXPECT_EQ(picture.byteCount(), bytes);
}

TEST(PictureMemory, LoadFromMemory) {
    const std::string bytes = ReadBytes(Fixture("sample.gif"));
    CPicture picture;
    ASSERT_TRUE(
        picture.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.encodedSize(), static_cast<int>(bytes.size()));
    // Unlike a refused protected file, a failed memory load does not keep the old picture: the GIF
    // loaded above is gone even though these arguments are rejected.
    EXPECT_FALSE(picture.LoadFromMemory(nullptr, 10));
    EXPECT_FALSE(picture.hasPicture()) << "a memory load frees first";
    EXPECT_FALSE(picture.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), 0));
}

// A new QImage has undefined pixels, so it is filled before use. White then marks every place a
// drawing call did not touch.
QImage Canvas(int width, int height) {
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

TEST(PictureDrawing, RenderStretchesIntoTheRectangle) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(Fixture("sample.bmp")));
    // The 40 by 30 picture is drawn at double size (80 by 60), at half size (20 by 15) and at its
    // own size.
    for (Rect rect : {Rect{10, 20, 90, 80}, Rect{5, 5, 25, 20}, Rect{0, 0, 40, 30}}) {
        QImage canvas = Canvas(120, 100);
        QPainter painter(&canvas);
        ASSERT_TRUE(picture.Render(&painter, rect));
        painter.end();
        // The right and bottom edges lie outside the drawn area, as the last check of the three
        // relies on. For the first rectangle the points are (11, 21) red, (88, 78) blue and (91,
        // 81) still white.
        EXPECT_TRUE(ColourNear(canvas, rect.left + 1, rect.top + 1, kRed));
        EXPECT_TRUE(ColourNear(canvas, rect.right - 2, rect.bottom - 2, kBlue));
        EXPECT_TRUE(ColourNear(canvas, rect.right + 1, rect.bottom + 1, Qt::white));
    }
    EXPECT_FALSE(picture.Render(nullptr, Rect{0, 0, 10, 10}));
    CPicture empty;
    QImage canvas = Canvas(10, 10);
    QPainter painter(&canvas);
    EXPECT_FALSE(empty.Render(&painter, Rect{0, 0, 10, 10}));
}

TEST(PictureDrawing, DrawFittedCentresInsideTheMargin) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(Fixture("sample.bmp"))); // 40 x 30
    QImage canvas = Canvas(200, 200);
    QPainter painter(&canvas);
    ASSERT_TRUE(picture.DrawFitted(&painter, Rect{0, 0, 200, 200}));
    painter.end();
    // FitRect: (1 + 80, 1 + 85) to (121, 116), natural size.
    EXPECT_TRUE(ColourNear(canvas, 81, 86, kRed));
    // The margin of 1 plus half the spare room, (200 - 40) / 2 = 80 and (200 - 30) / 2 = 85, gives
    // the corner (81, 86). The last column is therefore 120 and the last row 115, so the white
    // points at columns 80 and 121 catch a shift of a single pixel.
    EXPECT_TRUE(ColourNear(canvas, 120, 115, kBlue));
    EXPECT_TRUE(ColourNear(canvas, 80, 86, Qt::white));
    EXPECT_TRUE(ColourNear(canvas, 121, 115, Qt::white));
}

TEST(PictureDrawing, RenderToBitmapAndBlit) {
    TempDir dir;
    CPicture picture(CPicture::kThumbnailHint);
    ASSERT_TRUE(picture.Load(WriteBigPicture(dir, "photo.jpg", "jpeg", {1200, 800})));
    // The thumbnail rule: 88 / w, the bitmap w x scale by h x scale.
    const double scale = 88.0 / picture.width();
    // The casts cut the fraction off: 800 * 88 / 1200 is 58.67 and becomes 58. Decoding to a hint
    // rounds instead and gives 59 for the same proportions, so the two sizes need not agree.
    const int w = static_cast<int>(picture.width() * scale);
    const int h = static_cast<int>(picture.height() * scale);
    QImage bitmap;
    ASSERT_TRUE(picture.RenderToBitmap(nullptr, bitmap, w, h, nullptr));
    EXPECT_EQ(bitmap.size(), QSize(88, 58));
    EXPECT_TRUE(ColourNear(bitmap, 5, 29, kRed));
    EXPECT_TRUE(ColourNear(bitmap, 82, 29, kBlue));

    // A background brush shows where the picture leaves room (a transparent icon).
    CPicture icon;
    ASSERT_TRUE(icon.LoadFromResource(144, "GIF"));
    const QBrush yellow(Qt::yellow);
    QImage withGround;
    // The first argument is a reference bitmap whose pixel format the new one takes over; the
    // earlier call passed null and had no such model. A zero width, tried below, is refused.
    ASSERT_TRUE(icon.RenderToBitmap(&bitmap, withGround, 64, 64, &yellow));
    EXPECT_EQ(withGround.format(), bitmap.format());
    EXPECT_FALSE(icon.RenderToBitmap(nullptr, withGround, 0, 10, nullptr));

    QImage canvas = Canvas(200, 200);
    QPainter painter(&canvas);
    // The rectangle is 40 by 30, while the bitmap is 88 wide and red up to column 43. Copied
    // unscaled, canvas point (49, 39) shows bitmap point (39, 29), which is still red. Had the
    // bitmap been squeezed into the rectangle, that corner would be blue.
    CPicture::BlitBitmap(&painter, Rect{10, 10, 50, 40}, bitmap);
    painter.end();
    EXPECT_TRUE(ColourNear(canvas, 12, 20, kRed)) << "copied unscaled from the top-left corner";
    EXPECT_TRUE(ColourNear(canvas, 49, 39, kRed));
    EXPECT_TRUE(ColourNear(canvas, 51, 20, Qt::white)) << "only the rectangle is copied";
}

// The thumbnail builder decodes on its own thread while the window thread
// shows pictures: both must get whole, correct pictures.
TEST(PictureThreads, WorkerAndWindowThreadDecodeAtOnce) {
    const char* names[] = {"sample.jpg", "sample.gif", "drawing.wmf", "drawing.emf", "sample.ico"};
    std::atomic<int> failures{0};
    // Each thread makes 50 attempts, 10 rounds over five files, with its own picture and bitmap.
    // Only the failure counter is shared and written, hence the atomic. A failed load skips the
    // later steps and counts once.
    auto work = [&] {
        for (int round = 0; round < 10; ++round) {
            for (const char* name : names) {
                CPicture picture(CPicture::kThumbnailHint);
                QImage bitmap;
                if (!picture.Load(Fixture(name)) ||
                    !picture.RenderToBitmap(nullptr, bitmap, 44, 33, nullptr) ||
                    !ColourNear(bitmap, 4, 16, kRed))
                    ++failures;
            }
        }
    };
    std::thread worker(work);
    work();
    // The join must come before the counter is read, and before the locals that the lambda
    // captured by reference go out of scope.
    worker.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace

namespace {

/// A JPEG of four coloured quarters with an EXIF block that stores `orientation`.
QByteArray QuartersWithOrientation(QSize size, int orientation) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(220, 20, 20));
    painter.fillRect(w, 0, w, h, QColor(20, 200, 20));
    painter.fillRect(0, h, w, h, QColor(20, 20, 220));
    painter.fillRect(w, h, w, h, QColor(240, 240, 240));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG", 95));
    // APP1 "Exif": a little-endian TIFF header and one IFD entry 0x0112.
    const char exif[] = {'\xFF',
                         '\xE1',
                         0,
                         34,
                         'E',
                         'x',
                         'i',
                         'f',
                         0,
                         0,
                         'I',
                         'I',
                         42,
                         0,
                         8,
                         0,
                         0,
                         0,
                         1,
                         0,
                         0x12,
                         0x01,
                         3,
                         0,
                         1,
                         0,
                         0,
                         0,
                         static_cast<char>(orientation),
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0};
    // The block goes directly behind the two-byte start marker, where EXIF readers look for it.
    // Its length field of 34 counts itself (2), the Exif identifier (6), the TIFF header (8), the
    // entry count (2), one entry (12) and the offset of the next directory (4). The marker brings
    // the array to 36 bytes, and being a char list it has no terminator that sizeof would add.
    jpeg.insert(2, QByteArray(exif, sizeof exif));
    return jpeg;
}

} // namespace

// The show window's JPEG path (libjpeg scaled in the DCT, one smooth shrink,
// the EXIF turn) gives what Qt's own reader gives, for every orientation.
TEST(PictureOrientation, EveryExifTurnMatchesQtsReaderAtEveryScale) {
    const QSize stored(320, 240);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QByteArray jpeg = QuartersWithOrientation(stored, orientation);
        QBuffer buffer;
        buffer.setData(jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reference(&buffer, "jpeg");
        // Without this Qt returns the pixels as stored, and the reference would ignore the
        // orientation under test.
        reference.setAutoTransform(true);
        const QImage upright = reference.read();
        ASSERT_FALSE(upright.isNull());
        // For a stored width of 320, a hint of 160 is exactly one half, a scale libjpeg can
        // produce itself. 50 is 1/6.4, which it cannot, so the smooth shrink has to do the rest.
        for (const QSize hint : {QSize(), QSize(160, 160), QSize(50, 50)}) {
            SCOPED_TRACE("orientation " + std::to_string(orientation) + " hint " +
                         std::to_string(hint.width()));
            picture::DecodeRequest request;
            if (!hint.isEmpty())
                request.hint = {hint.width(), hint.height()};
            const auto decoded =
                picture::DecodePicture(reinterpret_cast<const std::uint8_t*>(jpeg.constData()),
                                       static_cast<std::size_t>(jpeg.size()), request);
            ASSERT_TRUE(decoded.ok());
            // The full size is the upright one whatever the hint, so orientations 5 to 8, which
            // swap the sides, must report 240 by 320.
            EXPECT_EQ(QSize(decoded.full.width, decoded.full.height), upright.size());
            const QImage& got = decoded.image;
            // The reference is scaled to the size actually decoded, so that the same coordinates
            // mean the same spot in both images.
            const QImage want =
                upright.scaled(got.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // One point in the centre of each quarter, the farthest from the colour borders where
            // the two scaling methods may blend differently. For a 160 by 120 result these are
            // columns 40 and 120 and rows 30 and 90.
            for (const auto& [fx, fy] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
                const int x = got.width() * fx / 4;
                const int y = got.height() * fy / 4;
                const QColor expected = want.pixelColor(x, y);
                EXPECT_TRUE(ColourNear(got, x, y, expected))
                    << "at " << x << "," << y << " want " << expected.name().toStdString()
                    << " got " << got.pixelColor(x, y).name().toStdString();
            }
        }
    }
}
