// Scrambling a picture takes its thumbnails out of the desktop's shared
// cache (they would show it past the protection), in every size folder and
// every program's failure folder, and leaves other pictures' entries alone.

#include "tests/cli/CliRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using testing_support::TempDir;

namespace {

// The cache names an entry after the MD5 of the picture's file URI; plain
// ASCII paths need no escapes.
std::string EntryName(const std::string& path) {
    return QCryptographicHash::hash(QByteArray::fromStdString("file://" + path),
                                    QCryptographicHash::Md5)
               .toHex()
               .toStdString() +
           ".png";
}

// Folders below the cache's thumbnails folder: two sizes, and the failure folders of two different
// programs. A picture therefore has four entries in the removal test, all with the same file name.
const std::vector<std::string> kCacheFolders = {"normal", "large", "fail/montarra-1.0",
                                                "fail/other-viewer-2.1"};

/// Puts XDG_CACHE_HOME in force for the programs the test starts.
class ScopedCacheHome {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the variable is changed.
    explicit ScopedCacheHome(const std::string& folder) {
        if (const char* old = std::getenv("XDG_CACHE_HOME"))
            previous_ = old;
        ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    // Puts the environment back even when an ASSERT leaves the test early, so later tests in this
    // process see the value they would have had.
    ~ScopedCacheHome() {
        if (previous_)
            ::setenv("XDG_CACHE_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

private:
    // Empty means the variable was not set at all, which the destructor answers with unsetenv; a
    // variable set to an empty text is kept as a value.
    std::optional<std::string> previous_;
};

TEST(CliScramble, RemovesThePlainPicturesThumbnailsOnly) {
    TempDir dir;
    const std::string pictures = dir.MakeFolder("show");
    // The explicit length of 20 is four marker bytes plus 16 characters of text. The marker is how
    // a JPEG file starts; nothing after it can be decoded as a picture.
    dir.Write("show/a.jpg", std::string("\xFF\xD8\xFF\xE0 plain picture a", 20));
    dir.Write("show/b.jpg", std::string("\xFF\xD8\xFF\xE0 plain picture b", 20));
    dir.Write("show/keep/c.jpg", std::string("\xFF\xD8\xFF\xE0 plain picture c", 20));
    const std::string cache = dir / "cache/thumbnails";
    // Turns a picture's name inside the temporary folder into the full paths of its four cache
    // entries. The hash uses the full path, although the first run below names the picture just as
    // "a.jpg" from within its folder.
    const auto entries = [&](const std::string& picture) {
        std::vector<std::string> paths;
        for (const std::string& folder : kCacheFolders)
            paths.push_back(cache + "/" + folder + "/" + EntryName(dir / picture));
        return paths;
    };
    // Fills the cache with 12 entries, three pictures in four folders. Write takes names relative
    // to the temporary folder, so the folder's path and the slash after it are cut off: with
    // "/tmp/t", substr(7) leaves "cache/thumbnails/...". The contents are plain text, so an entry
    // has to be found by its name.
    for (const char* picture : {"show/a.jpg", "show/b.jpg", "show/keep/c.jpg"})
        for (const std::string& entry : entries(picture))
            dir.Write(entry.substr(dir.path().size() + 1), "PNG of " + std::string(picture));
    ScopedCacheHome cacheHome(dir / "cache");

    // One picture named: only its entries go.
    const auto one = clitest::RunCli({"scramble", "--password-stdin", "a.jpg"}, pictures, "\n");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    for (const std::string& entry : entries("show/a.jpg"))
        EXPECT_FALSE(std::filesystem::exists(entry)) << entry;
    // The neighbour in the same folder and the picture one folder down must both keep their
    // entries, failure folders included.
    for (const char* picture : {"show/b.jpg", "show/keep/c.jpg"})
        for (const std::string& entry : entries(picture))
            EXPECT_TRUE(std::filesystem::exists(entry)) << entry;

    // A folder run: the pictures it scrambled, not those of a folder inside.
    const auto folder = clitest::RunCli({"scramble", "--password-stdin", "show"}, dir.path(), "\n");
    ASSERT_EQ(folder.exitCode, 0) << folder.err;
    for (const std::string& entry : entries("show/b.jpg"))
        EXPECT_FALSE(std::filesystem::exists(entry)) << entry;
    // The run had no --recursive, so keep/c.jpg was not scrambled and its thumbnails still show
    // nothing that is protected.
    for (const std::string& entry : entries("show/keep/c.jpg"))
        EXPECT_TRUE(std::filesystem::exists(entry)) << entry;
}

/// What `thumbnails` printed on standard output, as one line.
std::string Counts(const clitest::CliResult& run) {
    std::string counts = run.out;
    // Every line break becomes a blank, the last one too, which is why the expected texts end with
    // a space.
    std::replace(counts.begin(), counts.end(), '\n', ' ');
    return counts;
}

// A photo collection's cache filled once, then found current; the entries
// are the cache's PNGs naming their picture, made at the size asked for.
TEST(CliThumbnails, FillsTheSharedCacheOnceAndCountsWhatItDid) {
    TempDir dir;
    dir.MakeFolder("photos/sub");
    for (const char* name : {"photos/a.jpg", "photos/b.jpg", "photos/c.bmp", "photos/sub/d.jpg"}) {
        // The 3:2 shape makes the scaled sizes below checkable: 600x400 fitted into 128 gives
        // 128x85, from 85.33.
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(dir / name)));
    }
    dir.Write("photos/broken.jpg", std::string("\xFF\xD8\xFF\xE0 no picture", 16));
    dir.Write("photos/e.XGP", "protected");
    const ScopedCacheHome home(dir / "cache");
    const std::string cache = dir / "cache/thumbnails";

    // Without --recursive, sub/d.jpg is not counted. Of the five files left, a.jpg, b.jpg and
    // c.bmp are made, broken.jpg fails and e.XGP is skipped; the one failure is enough for exit
    // code 1.
    auto first = clitest::RunCli({"thumbnails", dir / "photos"}, dir.path());
    EXPECT_EQ(first.exitCode, 1) << "a picture failed";
    EXPECT_EQ(Counts(first), "made=3 current=0 failed=1 skipped=1 ");
    EXPECT_NE(first.err.find("cannot read " + (dir / "photos/broken.jpg")), std::string::npos);
    EXPECT_NE(first.err.find("thumbnails: 5 of 5"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("3 made, 0 already current, 1 failed"), std::string::npos);
    // Naming the format makes the reader accept nothing but a PNG, and the file name checks that
    // the program hashes paths the same way as EntryName.
    QImageReader entry(QString::fromStdString(cache + "/normal/" + EntryName(dir / "photos/a.jpg")),
                       "png");
    const QImage made = entry.read();
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made.size(), QSize(128, 85));
    EXPECT_EQ(made.text("Thumb::URI").toStdString(), "file://" + (dir / "photos/a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(cache + "/normal/" + EntryName(dir / "photos/e.XGP")));

    // Now sub/d.jpg is reached and is the one entry made; the three from the first run count as
    // current, and broken.jpg is tried and fails again.
    auto again = clitest::RunCli({"thumbnails", "--recursive", dir / "photos"}, dir.path());
    EXPECT_EQ(Counts(again), "made=1 current=3 failed=1 skipped=1 ");

    auto large = clitest::RunCli({"thumbnails", dir / "photos/sub", "--size", "large"}, dir.path());
    EXPECT_EQ(large.exitCode, 0);
    EXPECT_EQ(Counts(large), "made=1 current=0 failed=0 skipped=0 ");
    // 400 * 256 / 600 is 170.67 and the expected height is 170, so the size is rounded down, not
    // to the nearest.
    EXPECT_EQ(
        QImage(QString::fromStdString(cache + "/large/" + EntryName(dir / "photos/sub/d.jpg")))
            .size(),
        QSize(256, 170));
}

TEST(CliThumbnails, RefusesWhatItCannotDo) {
    TempDir dir;
    dir.MakeFolder("photos");
    const ScopedCacheHome home(dir / "cache");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // A wrong command line ends with 2 and a folder that does not exist with 1, while an existing
    // folder without pictures is a success with nothing to do.
    const Case cases[] = {
        {{"thumbnails"}, 2},
        {{"thumbnails", dir / "photos", "--size", "huge"}, 2},
        {{"thumbnails", dir / "photos", "--size"}, 2},
        {{"thumbnails", dir / "photos", "--fast"}, 2},
        {{"thumbnails", dir / "missing"}, 1},
        {{"thumbnails", dir / "photos"}, 0},
    };
    for (const Case& c : cases) {
        const auto run = clitest::RunCli(c.args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << ": " << run.err;
    }
}

} // namespace
