#include "kit/core/ShowPlace.h"
#include "kit/core/SoundFormat.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// The show lives in show/; beside it are the user's files and a folder whose
// name begins with the show folder's name.
class ShowPlaceTest : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("show/Pics/Beach.JPG", "picture");
        dir.Write("show/a.jpg", "picture");
        dir.Write("home/.ssh/id_rsa", "secret");
        dir.Write("show-evil/b.jpg", "picture");
        fs::create_symlink(dir / "home/.ssh/id_rsa", dir / "show/key.wav");
        fs::create_symlink(dir / "show/a.jpg", dir / "show/inside.jpg");
        fs::create_symlink(dir / "show/inside.jpg", dir / "show/chain-in.jpg");
        fs::create_symlink(dir / "show/key.wav", dir / "show/chain-out.wav");
        fs::create_symlink("../show-evil/b.jpg", dir / "show/evil.jpg");
        fs::create_symlink(dir / "home", dir / "show/Home");
        fs::create_symlink(dir / "show", dir / "linked-show");
    }
    TempDir dir;
};

TEST_F(ShowPlaceTest, ContainsOnlyWhatLiesInTheShowFolderOnceLinksAreFollowed) {
    const kit::ShowPlace place(dir / "show");
    const struct {
        std::string name;
        bool inside;
    } cases[] = {
        {"a.jpg", true},                             // a plain file
        {"Pics\\Beach.JPG", true},                   // stored form
        {"pics\\beach.jpg", true},                   // other letter case, found by the resolver
        {"PICS/BEACH.jpg", true},                    //
        {"..\\home\\.ssh\\id_rsa", false},           // climbing out
        {"Pics\\..\\..\\home\\.ssh\\id_rsa", false}, //
        {"Pics\\..\\a.jpg", true},                   // climbing within
        {dir / "home/.ssh/id_rsa", false},           // an absolute path outside
        {dir / "show/a.jpg", true},                  // an absolute path inside
        {"key.wav", false},                          // a link to outside
        {"KEY.WAV", false},                          // the same in other letter case
        {"inside.jpg", true},                        // a link to inside
        {"chain-in.jpg", true},                      // a chain that stays inside
        {"chain-out.wav", false},                    // a chain that leaves
        {"evil.jpg", false},                         // show-evil is not show
        {"..\\show-evil\\b.jpg", false},             //
        {"Home/.ssh/id_rsa", false},                 // through a linked folder
        {"missing.jpg", false},                      // nothing there, nothing taken
        {".", true},                                 // the folder itself
        {"..", false},                               //
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(place.Contains(c.name), c.inside) << c.name;
}

// The one resolver: from the show's folder, never from the current
// directory; the exact name, then letter case ignored, then the name read as
// Windows-1252.
TEST_F(ShowPlaceTest, ResolvesNamesFromTheShowFolder) {
    dir.Write("show/caf\xC3\xA9.jpg", "picture");
    const kit::ShowPlace place(dir / "show");
    EXPECT_EQ(place.Folder(), dir / "show");
    const struct {
        std::string name;
        std::string found;
    } cases[] = {
        {"a.jpg", dir / "show/a.jpg"},
        {"Pics\\Beach.JPG", dir / "show/Pics/Beach.JPG"},
        {"PICS/beach.jpg", dir / "show/Pics/Beach.JPG"},
        {"caf\xE9.jpg", dir / "show/caf\xC3\xA9.jpg"},
        {dir / "show/pics/beach.jpg", dir / "show/Pics/Beach.JPG"},
        {"missing.jpg", dir / "show/missing.jpg"}, // nothing matches: the joined name
    };
    for (const auto& c : cases)
        EXPECT_EQ(place.Resolve(c.name), c.found) << c.name;
    EXPECT_EQ(kit::ShowPlace().Resolve("a.jpg"), "a.jpg") << "without a folder, as given";
    EXPECT_EQ(kit::ShowPlace().Folder(), "");
}

TEST_F(ShowPlaceTest, AShowReachedThroughALinkHasItsRealFolder) {
    const kit::ShowPlace place(dir / "linked-show");
    EXPECT_EQ(place.RealFolder(), kit::ShowPlace::RealPath(dir / "show"));
    EXPECT_TRUE(place.Contains("a.jpg"));
    EXPECT_TRUE(place.Contains(dir / "show/a.jpg"));
    EXPECT_FALSE(place.Contains("key.wav"));
    EXPECT_FALSE(kit::ShowPlace(dir / "no-such-folder").Contains("a.jpg"));
}

TEST(ShowPlace, WithinComparesWholeComponents) {
    EXPECT_TRUE(kit::ShowPlace::IsWithin("/s/show", "/s/show"));
    EXPECT_TRUE(kit::ShowPlace::IsWithin("/s/show/a", "/s/show"));
    EXPECT_FALSE(kit::ShowPlace::IsWithin("/s/show-evil/a", "/s/show"));
    EXPECT_FALSE(kit::ShowPlace::IsWithin("/s/showa", "/s/show"));
    EXPECT_FALSE(kit::ShowPlace::IsWithin("/s", "/s/show"));
    EXPECT_TRUE(kit::ShowPlace::IsWithin("/anything", "/"));
    EXPECT_FALSE(kit::ShowPlace::IsWithin("/s/show", ""));
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

TEST(SoundFormat, BytesMustBeTheFormatTheNameSays) {
    const std::string wave = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
    const std::string rmid = std::string("RIFF\x24\0\0\0RMIDdata", 16);
    const std::string mp3Frame = Bytes({0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0});
    const std::string mp2Frame = Bytes({0xFF, 0xFD, 0x94, 0x00, 0, 0, 0, 0});
    const std::string id3 = "ID3\x04\0\0\0\0\0\0";
    const std::string midi = std::string("MThd\0\0\0\x06\0\x01", 10);
    const std::string ogg = std::string("OggS\0\x02\0\0", 8);
    const std::string flac = "fLaC\0\0\0\x22";
    const std::string m4a = std::string("\0\0\0\x20"
                                        "ftypM4A ",
                                        12);
    const std::string text = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
    const struct {
        const char* name;
        std::string head;
        bool matches;
    } cases[] = {
        {"a.wav", wave, true},
        {"A.WAV", wave, true},
        {"a.wav", text, false},   // a key named as a sound
        {"a.wav", rmid, false},   // RIFF, but MIDI
        {"a.wav", "RIFF", false}, // too short to say
        {"a.mp3", mp3Frame, true},
        {"a.mp3", id3, true},
        {"a.mp2", mp2Frame, true},
        {"a.mpa", mp3Frame, true},
        {"a.mp3", Bytes({0xFF, 0xE0, 0x90, 0}), false}, // layer bits reserved
        {"a.mp3", Bytes({0xFF, 0xFB, 0xF0, 0}), false}, // bit rate index reserved
        {"a.mp3", Bytes({0xFF, 0xFB, 0x9C, 0}), false}, // sample rate reserved
        {"a.mp3", Bytes({0xFF, 0xEB, 0x90, 0}), false}, // version reserved
        {"a.mp3", wave, false},
        {"a.mid", midi, true},
        {"a.midi", midi, true},
        {"a.mid", rmid, false},
        {"a.rmi", rmid, true},
        {"a.rmi", midi, false},
        {"a.ogg", ogg, true},
        {"a.opus", ogg, true},
        {"a.flac", flac, true},
        {"a.m4a", m4a, true},
        {"a.ogg", flac, false},
        {"a.txt", wave, false}, // no sound name
        {"wav", wave, false},
        {".wav", wave, false}, // a hidden file with no extension
        {"dir.wav/a", wave, false},
        {"a.wav", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::SoundBytesMatchName(c.name, c.head), c.matches) << c.name;
}

TEST(SoundFormat, FilesAreReadFromTheirStart) {
    TempDir dir;
    dir.Write("real.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    dir.Write("fake.wav", "just text\n");
    fs::create_symlink(dir / "fake.wav", dir / "link.wav");
    dir.MakeFolder("folder.wav");
    EXPECT_TRUE(kit::SoundFileMatchesName(dir / "real.wav"));
    EXPECT_FALSE(kit::SoundFileMatchesName(dir / "fake.wav"));
    EXPECT_FALSE(kit::SoundFileMatchesName(dir / "link.wav"));
    EXPECT_FALSE(kit::SoundFileMatchesName(dir / "folder.wav"));
    EXPECT_FALSE(kit::SoundFileMatchesName(dir / "missing.wav"));
}

} // namespace
