// Scrambling a picture takes its thumbnails out of the desktop's shared
// cache (they would show it past the protection), in every size folder and
// every program's failure folder, and leaves other pictures' entries alone.

#include "tests/cli/CliRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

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

const std::vector<std::string> kCacheFolders = {"normal", "large", "fail/montarra-1.0",
                                                "fail/other-viewer-2.1"};

/// Puts XDG_CACHE_HOME in force for the programs the test starts.
class ScopedCacheHome {
public:
    explicit ScopedCacheHome(const std::string& folder) {
        if (const char* old = std::getenv("XDG_CACHE_HOME"))
            previous_ = old;
        ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~ScopedCacheHome() {
        if (previous_)
            ::setenv("XDG_CACHE_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

private:
    std::optional<std::string> previous_;
};

TEST(CliScramble, RemovesThePlainPicturesThumbnailsOnly) {
    TempDir dir;
    const std::string pictures = dir.MakeFolder("show");
    dir.Write("show/a.jpg", std::string("\xFF\xD8\xFF\xE0 plain picture a", 20));
    dir.Write("show/b.jpg", std::string("\xFF\xD8\xFF\xE0 plain picture b", 20));
    dir.Write("show/keep/c.jpg", std::string("\xFF\xD8\xFF\xE0 plain picture c", 20));
    const std::string cache = dir / "cache/thumbnails";
    const auto entries = [&](const std::string& picture) {
        std::vector<std::string> paths;
        for (const std::string& folder : kCacheFolders)
            paths.push_back(cache + "/" + folder + "/" + EntryName(dir / picture));
        return paths;
    };
    for (const char* picture : {"show/a.jpg", "show/b.jpg", "show/keep/c.jpg"})
        for (const std::string& entry : entries(picture))
            dir.Write(entry.substr(dir.path().size() + 1), "PNG of " + std::string(picture));
    ScopedCacheHome cacheHome(dir / "cache");

    // One picture named: only its entries go.
    const auto one = clitest::RunCli({"scramble", "--password-stdin", "a.jpg"}, pictures, "\n");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    for (const std::string& entry : entries("show/a.jpg"))
        EXPECT_FALSE(std::filesystem::exists(entry)) << entry;
    for (const char* picture : {"show/b.jpg", "show/keep/c.jpg"})
        for (const std::string& entry : entries(picture))
            EXPECT_TRUE(std::filesystem::exists(entry)) << entry;

    // A folder run: the pictures it scrambled, not those of a folder inside.
    const auto folder = clitest::RunCli({"scramble", "--password-stdin", "show"}, dir.path(), "\n");
    ASSERT_EQ(folder.exitCode, 0) << folder.err;
    for (const std::string& entry : entries("show/b.jpg"))
        EXPECT_FALSE(std::filesystem::exists(entry)) << entry;
    for (const std::string& entry : entries("show/keep/c.jpg"))
        EXPECT_TRUE(std::filesystem::exists(entry)) << entry;
}

} // namespace
