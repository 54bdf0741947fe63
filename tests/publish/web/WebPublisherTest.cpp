// The web folder writer on small shows made here: what it keeps, converts
// and escapes, and that a cancel, a failure or a folder of the user's leaves
// nothing half-written.

#include "publish/web/WebPublisher.h"
#include "picture/ScrambleKey.h"
#include "picture/core/CScrambler.h"
#include "picture/core/PictureWorker.h"
#include "show/CShowParam.h"
#include "show/PlayList.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;
using publish::WebPublisher;
using publish::WebPublishStatus;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// Returns void because ASSERT_TRUE needs it. A failed save marks the test as failed but leaves
// only this helper; the caller goes on.
void SaveImage(const std::string& path, int w, int h, const char* format, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), format));
}

// Text that does not parse, or is no JSON object, gives an empty object, so a bad file shows up in
// the caller's comparisons and not here.
QJsonObject ReadJson(const std::string& path) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(ReadWholeFile(path))).object();
}

// Asks the image reader for the size without decoding the pixels. A file that is no readable image
// gives an invalid size, which matches none of the expected ones.
QSize ImageSize(const std::string& path) {
    return QImageReader(QString::fromStdString(path)).size();
}

// A WAVE head and some bytes: copied as it is, whatever follows the head.
const std::string kDing = std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + "ding";

// A show folder with an image list: a small JPEG with a two-line info text
// holding markup and a class B sound, a JPEG too large for the web, a BMP.
class WebPublishTest : public ::testing::Test {
protected:
    // Every test starts from this three-entry show; a test that needs another list calls WriteShow
    // again. The web folder is not made here, so the first publish finds its target free.
    void SetUp() override {
        show_ = dir_ / "show";
        fs::create_directories(show_ + "/pics");
        SaveImage(show_ + "/pics/small.jpg", 400, 300, "JPG", Qt::red);
        // Wider than the 2560 pixels allowed on the web, so this one has to be scaled while
        // small.jpg need not be.
        SaveImage(show_ + "/pics/large.jpg", 3000, 1000, "JPG", Qt::green);
        SaveImage(show_ + "/pics/plan.bmp", 64, 32, "BMP", Qt::blue);
        dir_.Write("show/ding.wav", kDing);
        WriteShow({"pics/small.jpg;[INFO]=<b>Line one</b><BR>Line two;[SOUND]=ding.wav;"
                   "[SOUNDTYPE]=B",
                   "pics/large.jpg", "pics/plan.bmp"});
    }

    // Writes list.txt and show.ini anew from the default settings, so a second call replaces the
    // show completely. Paths in the lines are relative to the show folder.
    void WriteShow(const std::vector<std::string>& lines, int opt1 = 0) {
        std::string list;
        std::vector<std::string> entries;
        for (const std::string& line : lines) {
            list += line + "\r\n";
            entries.push_back(line);
        }
        // The check line covers the entries without their line ends and has to be the last line of
        // the list.
        list += show::PlayList::ComputeCheckLine(entries) + "\r\n";
        dir_.Write("show/list.txt", list);
        show::CShowParam settings;
        settings.SetDefaults();
        settings.imageInfo = show_ + "/list.txt";
        settings.imageInfoType = 2;
        // Every show made here has a title that would close the page's script and start another,
        // so a missing escape shows up in the data script.
        settings.title = "Title </script><script>alert(1)</script>";
        settings.opt1 = opt1;
        ASSERT_TRUE(settings.WriteFile(show_ + "/show.ini"));
    }

    // Prepare must come before Write. If it fails, the failure is recorded with its error and
    // Write still runs, so the caller always has a result to look at.
    publish::WebPublishResult Publish(WebPublisher& publisher) {
        testing_support::ScriptedMessages messages;
        std::string error;
        EXPECT_TRUE(publisher.Prepare(messages, &error)) << error;
        return publisher.Write();
    }

    // Nothing but `allowed` in the folder that holds the target.
    void ExpectOnlyInParent(const std::vector<std::string>& allowed) {
        // Looks at the folder around the target, where a half-written folder under another name
        // would be left.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            names.push_back(entry.path().filename().string());
        // A folder is listed in no fixed order, so the names are sorted; `allowed` must be given
        // in sorted order too.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, allowed);
    }

    // Holds the show and the published folders side by side, and is removed with the fixture.
    TempDir dir_;
    std::string show_;
};

TEST_F(WebPublishTest, WritesThePageTheDataAndTheMedia) {
    WebPublisher publisher(show_ + "/show.ini", dir_ / "web");
    const auto result = Publish(publisher);
    ASSERT_EQ(result.status, WebPublishStatus::Ok) << result.message;
    EXPECT_EQ(result.entries, 3);
    const std::string web = dir_ / "web";
    for (const char* name : {"index.html", "show.css", "show.js", "show.json", "show-data.js"})
        EXPECT_TRUE(fs::is_regular_file(web + "/" + name)) << name;
    // The page's script must arrive unchanged from the source tree, so what CrossEngineTest checks
    // is what gets published.
    EXPECT_EQ(ReadWholeFile(web + "/show.js"),
              ReadWholeFile(std::string(GLIMM_SOURCE_DIR) + "/publish/web/show.js"));

    const QJsonObject json = ReadJson(web + "/show.json");
    const QJsonArray entries = json["entries"].toArray();
    ASSERT_EQ(entries.size(), 3);
    const QJsonObject first = entries[0].toObject();
    // Markup stays text for the page to show; <BR> is the only line break.
    EXPECT_EQ(first["info"].toString(), "<b>Line one</b>\nLine two");
    EXPECT_EQ(first["soundClass"].toString(), "B");
    // The data names the media by paths relative to the published folder, so the tests put the
    // folder in front to open them.
    EXPECT_EQ(ReadWholeFile(web + "/" + first["sound"].toString().toStdString()), kDing);
    // A small JPEG travels byte for byte; a large one is scaled to the limit.
    EXPECT_EQ(ReadWholeFile(web + "/" + first["picture"].toString().toStdString()),
              ReadWholeFile(show_ + "/pics/small.jpg"));
    const std::string large = web + "/" + entries[1].toObject()["picture"].toString().toStdString();
    // Scaled by 2560 / 3000, so the height of 1000 becomes 853.3 and is written as 853.
    EXPECT_EQ(ImageSize(large), QSize(2560, 853));
    const std::string plan = entries[2].toObject()["picture"].toString().toStdString();
    // A BMP is under the size limit but still converted: it keeps its 64 x 32 pixels and becomes a
    // PNG.
    EXPECT_TRUE(plan.ends_with(".png")) << plan;
    EXPECT_EQ(ImageSize(web + "/" + plan), QSize(64, 32));
    // The skin art the page draws its frame from is there.
    const QJsonArray frame = json["skin"].toObject()["frame"].toArray();
    // Stops here if the count is wrong, as piece 4 is read next as a sample.
    ASSERT_EQ(frame.size(), 8);
    EXPECT_TRUE(fs::is_regular_file(web + "/" + frame[4].toString().toStdString()));

    // The data script carries no "<" a page could read as a tag.
    const std::string script = ReadWholeFile(web + "/show-data.js");
    EXPECT_EQ(script.find('<'), std::string::npos);
    // Without this, a script that had lost the title would pass the check above as well.
    EXPECT_NE(script.find("\\u003c/script>"), std::string::npos);
    ExpectOnlyInParent({"show", "web"});
}

// The page gets the transition settings as the player takes them: a time
// out of range as the default, an unknown kind or motion as none.
TEST_F(WebPublishTest, CarriesTheTransitionSettings) {
    // The first three values go into the settings file, the last three are what the page must get
    // for them.
    struct Row {
        int transition, transTime, motion;
        int pageTransition, pageTime, pageMotion;
    };
    // Each value is judged by itself. In the third row the time 50 becomes 1000 while kind 3 and
    // motion 1 stay; in the fourth, kind 40 and motion 7 become 0 while the time 900 stays.
    for (const Row r : {Row{0, 1000, 0, 0, 1000, 0}, Row{12, 2500, 2, 12, 2500, 2},
                        Row{3, 50, 1, 3, 1000, 1}, Row{40, 900, 7, 0, 1000, 0}}) {
        SCOPED_TRACE(testing::Message() << "TRANSITION=" << r.transition
                                        << " TRANSTIME=" << r.transTime << " MOTION=" << r.motion);
        testing_support::ScriptedMessages messages;
        show::CShowParam settings;
        // Reads the file back and changes three values, so that the list and the title from SetUp
        // stay as they were.
        ASSERT_TRUE(settings.ReadFile(show_ + "/show.ini", messages));
        settings.transition = r.transition;
        settings.transTime = r.transTime;
        settings.motion = r.motion;
        ASSERT_TRUE(settings.WriteFile(show_ + "/show.ini"));
        // The folder of the row before would make this publish end with TargetExists. In the first
        // row there is nothing to remove, which is no error.
        fs::remove_all(dir_ / "web");
        WebPublisher publisher(show_ + "/show.ini", dir_ / "web");
        const auto result = Publish(publisher);
        ASSERT_EQ(result.status, WebPublishStatus::Ok) << result.message;
        const QJsonObject json = ReadJson(dir_ / "web/show.json");
        // A missing key reads as -1; with the usual 0 it would pass for the rows that expect 0.
        EXPECT_EQ(json["transition"].toInt(-1), r.pageTransition);
        EXPECT_EQ(json["transTime"].toInt(-1), r.pageTime);
        EXPECT_EQ(json["motion"].toInt(-1), r.pageMotion);
    }
}

// One note of a piano for half a second: the smallest MIDI file worth playing.
std::string TinyMidi() {
    // The lengths are given because the data holds zero bytes, at which a plain literal would be
    // cut off.
    const std::string track = std::string("\x00\x90\x3c\x60", 4) +     // note on, C4
                              std::string("\x83\x60\x80\x3c\x00", 5) + // 480 ticks, off
                              std::string("\x00\xff\x2f\x00", 4);      // end of track
    std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14);
    midi += "MTrk";
    // The track length takes four bytes, the highest first. With 4 + 5 + 4 = 13 bytes the first
    // three are zero; a track of 256 bytes or more would not fit this.
    midi += std::string("\x00\x00\x00", 3) + static_cast<char>(track.size());
    return midi + track;
}

// A browser has no player for MIDI files, so the tune has to be turned into recorded sound. The
// ending, the start of the stream and its size are checked in turn.
TEST_F(WebPublishTest, MidiSoundsBecomeOpus) {
    dir_.Write("show/tune.mid", TinyMidi());
    WriteShow({"pics/small.jpg;[SOUND]=tune.mid;[SOUNDTYPE]=A"});
    WebPublisher publisher(show_ + "/show.ini", dir_ / "web");
    const auto result = Publish(publisher);
    ASSERT_EQ(result.status, WebPublishStatus::Ok) << result.message;
    const QJsonArray entries = ReadJson(dir_ / "web/show.json")["entries"].toArray();
    const std::string sound = entries[0].toObject()["sound"].toString().toStdString();
    EXPECT_TRUE(sound.ends_with(".opus")) << sound;
    const std::string bytes = ReadWholeFile(dir_ / ("web/" + sound));
    // An Ogg stream whose first packet is an Opus header.
    EXPECT_EQ(bytes.rfind("OggS", 0), 0u);
    EXPECT_NE(bytes.find("OpusHead"), std::string::npos);
    // The headers alone would satisfy the two checks above; the size shows that sound follows
    // them.
    EXPECT_GT(bytes.size(), 1000u);
}

// Today's pictures, clips and sounds through montarra-cli publish-web: what
// Chromium shows itself travels byte for byte, HEIC, TIFF and JPEG XL become
// JPEG of the picture's upright size, HEVC and MOV clips become WebM, and
// every new sound travels as it is.
TEST_F(WebPublishTest, TodaysFormatsTravelAsTheBrowserTakesThem) {
    const std::string formats = std::string(GLIMM_SOURCE_DIR) + "/tests/data/pictures/formats/";
    // The clips and sounds are made by ffmpeg from its built-in test signals, one second each, so
    // the pictures are the only fixtures needed from the source tree.
    const std::string tone = " -f lavfi -i sine=frequency=440:duration=1 ";
    const std::string bars = " -f lavfi -i testsrc=size=64x48:rate=10:duration=1 ";
    const std::pair<const char*, std::string> made[] = {
        {"h264.mp4", bars + "-c:v libx264 -pix_fmt yuv420p"},
        {"vp9.webm", bars + "-c:v libvpx-vp9 -b:v 50k"},
        {"hevc.mp4",
         bars + "-c:v libx265 -pix_fmt yuv420p -tag:v hvc1 -x265-params log-level=error"},
        {"h264.mov", bars + "-c:v libx264 -pix_fmt yuv420p"},
        {"tone.ogg", tone + "-c:a libvorbis"},
        {"tone.opus", tone + "-c:a libopus"},
        {"tone.flac", tone + "-c:a flac"},
        {"tone.m4a", tone + "-c:a aac"},
    };
    // Needs an ffmpeg on the path with all these encoders; without one of them the test stops here
    // and names the file it could not make.
    for (const auto& [name, args] : made)
        ASSERT_EQ(
            std::system(("ffmpeg -v error -y" + args + " '" + show_ + "/" + name + "'").c_str()), 0)
            << name;
    struct Row {
        const char* file;    ///< in the show folder, or the committed fixtures
        const char* written; ///< the published file's ending
        bool sameBytes;
        const char* key; ///< "picture", "video" or "sound"
    };
    const Row rows[] = {
        {"quad.png", ".png", true, "picture"},       {"quad.webp", ".webp", true, "picture"},
        {"animated.webp", ".webp", true, "picture"}, {"quad.avif", ".avif", true, "picture"},
        {"quad.heic", ".jpg", false, "picture"},     {"exif6.heic", ".jpg", false, "picture"},
        {"quad.tif", ".jpg", false, "picture"},      {"quad.jxl", ".jpg", false, "picture"},
        {"exif6.jxl", ".jpg", false, "picture"},     {"h264.mp4", ".mp4", true, "video"},
        {"vp9.webm", ".webm", true, "video"},        {"hevc.mp4", ".webm", false, "video"},
        {"h264.mov", ".webm", false, "video"},       {"tone.ogg", ".ogg", true, "sound"},
        {"tone.opus", ".opus", true, "sound"},       {"tone.flac", ".flac", true, "sound"},
        {"tone.m4a", ".m4a", true, "sound"},
    };
    std::vector<std::string> lines;
    for (const Row& row : rows) {
        // Clips and sounds already lie in the show folder, so just the pictures are copied in.
        if (std::string_view(row.key) == "picture")
            fs::copy_file(formats + row.file, show_ + "/" + row.file);
        // A sound cannot be an entry of its own, so it is hung on small.jpg, and the row then
        // looks at the entry's "sound".
        lines.push_back(std::string_view(row.key) == "sound"
                            ? std::string("pics/small.jpg;[SOUND]=") + row.file + ";[SOUNDTYPE]=A"
                            : std::string(row.file));
    }
    WriteShow(lines);
    const auto done = clitest::RunCli({"publish-web", "show/show.ini", "web"}, dir_.path());
    ASSERT_EQ(done.exitCode, 0) << done.err;
    const QJsonArray entries = ReadJson(dir_ / "web/show.json")["entries"].toArray();
    // Entry i must belong to row i, which is what the loop relies on.
    ASSERT_EQ(entries.size(), static_cast<int>(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.file);
        // A missing key gives an empty text, which then fails the check of the ending.
        const std::string written =
            entries[static_cast<int>(i)].toObject()[row.key].toString().toStdString();
        ASSERT_TRUE(written.ends_with(row.written)) << written;
        const std::string bytes = ReadWholeFile(dir_ / ("web/" + written));
        const std::string source = ReadWholeFile(
            std::string_view(row.key) == "picture" ? formats + row.file : show_ + "/" + row.file);
        // Checks both ways: a copied file must be identical and a converted one must differ.
        // Comparing to a bool also keeps whole files out of a failure message.
        EXPECT_EQ(bytes == source, row.sameBytes);
        if (std::string(row.written) == ".jpg") {
            // The ending alone would also fit a file that was merely renamed, so the first bytes
            // are checked as well.
            EXPECT_EQ(bytes.rfind("\xff\xd8\xff", 0), 0u);
            // exif6.jxl is turned upright by its decoder; the HEIC keeps its pixels.
            const QSize upright =
                std::string(row.file) == "exif6.jxl" ? QSize(30, 40) : QSize(40, 30);
            EXPECT_EQ(ImageSize(dir_ / ("web/" + written)), upright);
        }
        // Just hevc.mp4 and h264.mov get here; vp9.webm is copied as it is and needs no second
        // look.
        if (std::string(row.written) == ".webm" && !row.sameBytes) {
            EXPECT_EQ(bytes.rfind("\x1a\x45\xdf\xa3", 0), 0u);
        }
    }
}

TEST_F(WebPublishTest, NeverWritesOverTheUsersFolderButFillsAnEmptyOne) {
    dir_.Write("mine/notes.txt", "keep me");
    // One file of the user's is enough for the folder to be refused as a target, and that file
    // must come through unchanged.
    WebPublisher publisher(show_ + "/show.ini", dir_ / "mine");
    auto result = Publish(publisher);
    EXPECT_EQ(result.status, WebPublishStatus::TargetExists);
    EXPECT_EQ(ReadWholeFile(dir_ / "mine/notes.txt"), "keep me");
    dir_.Write("file", "a file");
    // A plain file in the target's place is refused with the same status as a folder that is in
    // use.
    WebPublisher onFile(show_ + "/show.ini", dir_ / "file");
    EXPECT_EQ(Publish(onFile).status, WebPublishStatus::TargetExists);
    EXPECT_EQ(ReadWholeFile(dir_ / "file"), "a file");

    // An empty folder holds nothing to lose, so publishing into it is allowed.
    dir_.MakeFolder("empty");
    WebPublisher empty(show_ + "/show.ini", dir_ / "empty");
    result = Publish(empty);
    EXPECT_EQ(result.status, WebPublishStatus::Ok) << result.message;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "empty/index.html"));
    ExpectOnlyInParent({"empty", "file", "mine", "show"});
}

TEST_F(WebPublishTest, CancelAndFailureLeaveNothingBehind) {
    // Each of these calls must come before the writing is done, or the status would be Ok instead
    // of Cancelled.
    for (int cancelAt : {1, 2, 4, 6}) {
        WebPublisher publisher(show_ + "/show.ini", dir_ / "web");
        int calls = 0;
        // The callback returns true to go on. With cancelAt 1 the very first call cancels; with 4
        // three calls go on and the fourth cancels.
        publisher.SetProgress([&](int, int, const std::string&) { return ++calls < cancelAt; });
        EXPECT_EQ(Publish(publisher).status, WebPublishStatus::Cancelled) << cancelAt;
        // Checked after each round, which also means the next round finds its target free.
        ExpectOnlyInParent({"show"});
    }
    // A show none of whose pictures can be read publishes nothing.
    dir_.Write("show/pics/broken.jpg", "not a picture");
    // Here no entry can be read. One unreadable picture among good ones is no failure but an empty
    // slide, as the tests below show.
    WriteShow({"pics/broken.jpg", "pics/broken.jpg"});
    WebPublisher publisher(show_ + "/show.ini", dir_ / "web");
    const auto result = Publish(publisher);
    EXPECT_EQ(result.status, WebPublishStatus::Failed);
    EXPECT_FALSE(result.message.empty());
    ExpectOnlyInParent({"show"});
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    // Sorted by relative path, so two folders compare equal whatever order the disk lists them in.
    // Empty subfolders leave no trace here.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path());
    return files;
}

// Pictures written on many threads give the folder, the progress and the
// outcome that one thread gives: the same names for the same entries, one copy
// of a file named several times, a damaged picture an empty slide, and a
// failure or a cancel as early as one after another.
TEST_F(WebPublishTest, ManyThreadsWriteWhatOneWrites) {
    // Bytes 2 to 199 are zeroed. The first two stay, so the file still begins like a JPEG although
    // its header is gone.
    std::string bytes = ReadWholeFile(show_ + "/pics/small.jpg");
    for (std::size_t i = 2; i < 200 && i < bytes.size(); ++i)
        bytes[i] = 0;
    dir_.Write("show/pics/damaged.jpg", bytes);
    std::vector<std::string> lines;
    // Odd numbers are 2700 wide and must be scaled, even ones are 300; 2, 5, 8 and 11 are BMP.
    // large.jpg follows 1, 5, 9 and 13, and damaged.jpg follows 6, so repeats and failures fall
    // between good pictures.
    for (int i = 0; i < 14; ++i) {
        const std::string name = "pics/p" + std::to_string(i) + (i % 3 == 2 ? ".bmp" : ".jpg");
        // Some above the web's limit (scaled and encoded), some copied as they are.
        SaveImage(show_ + "/" + name, i % 2 ? 2700 : 300, 200 + i, i % 3 == 2 ? "BMP" : "JPG",
                  QColor::fromHsv(i * 25, 200, 200));
        lines.push_back(name);
        if (i % 4 == 1)
            lines.push_back("pics/large.jpg");
        if (i == 6)
            lines.push_back("pics/damaged.jpg;[INFO]=damaged");
    }
    // Named a second time at the far end of the list. With 14 pictures, 4 times large.jpg and
    // damaged.jpg this makes 20 entries.
    lines.push_back("pics/p3.jpg");
    // Not in the list: the end picture is found by its name in the show folder. It is too wide as
    // well, so it takes the scaling path.
    SaveImage(show_ + "/showend.jpg", 2800, 100, "JPG", Qt::gray);
    picture::CScrambler scrambler(picture::ScrambleKeyText());
    ASSERT_TRUE(scrambler.ScrambleFile(show_ + "/pics/p9.jpg", "sesame",
                                       picture::ProtectedFormat::Scrambled));
    // The protected copy is listed beside p9.jpg, which stays in the list too, so it counts as one
    // more picture.
    const std::string sealed = fs::relative(scrambler.lastOutputPath(), show_).string();

    struct Case {
        const char* what;
        bool withSealed;
        std::string password;
        int cancelAt; ///< the progress call that cancels; 0 for none
        WebPublishStatus status;
    };
    const Case cases[] = {
        {"all written", false, "", 0, WebPublishStatus::Ok},
        {"a protected picture and its password", true, "sesame", 0, WebPublishStatus::Ok},
        {"a protected picture and no password", true, "", 0, WebPublishStatus::NeedsPassword},
        {"cancelled early", false, "", 4, WebPublishStatus::Cancelled},
        {"cancelled late", false, "", 17, WebPublishStatus::Cancelled},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = lines;
        // Placed ninth, so that there are pictures before and after it when its missing password
        // stops the work.
        if (c.withSealed)
            list.insert(list.begin() + 8, sealed);
        WriteShow(list);
        // Slot 0 holds the run with one thread and slot 1 the run with six.
        std::map<std::string, std::string> folders[2];
        std::vector<std::string> progress[2];
        publish::WebPublishResult results[2];
        const int threads[2] = {1, 6};
        for (int run = 0; run < 2; ++run) {
            // The publisher is given a pointer to the worker, so the worker is declared first and
            // outlives it.
            picture::PictureWorker worker(threads[run]);
            const std::string target = dir_ / ("web" + std::to_string(run));
            WebPublisher publisher(show_ + "/show.ini", target);
            publisher.SetWorker(&worker);
            publisher.SetPassword(c.password);
            // Every call is recorded with its numbers and its item. The list is filled without a
            // lock, so the calls have to come one at a time however many threads work.
            publisher.SetProgress([&, run](int done, int total, const std::string& item) {
                progress[run].push_back(std::to_string(done) + "/" + std::to_string(total) + " " +
                                        item);
                // The call is counted before it is judged, so with cancelAt 4 the fourth call
                // returns false.
                return c.cancelAt == 0 || static_cast<int>(progress[run].size()) < c.cancelAt;
            });
            results[run] = Publish(publisher);
            EXPECT_EQ(results[run].status, c.status) << c.what << " " << results[run].message;
            // The target exists after a success alone. It is read into memory and removed, so the
            // next case can use the same name and the parent folder holds just the show.
            if (fs::exists(target)) {
                folders[run] = FolderFiles(target);
                fs::remove_all(target);
            }
        }
        EXPECT_EQ(results[0].message, results[1].message) << c.what;
        EXPECT_EQ(results[0].entries, results[1].entries) << c.what;
        EXPECT_EQ(results[0].unreadable, results[1].unreadable) << c.what;
        // Compares the order too: entries must be reported in list order even when a later picture
        // is finished first.
        EXPECT_EQ(progress[0], progress[1]) << c.what;
        EXPECT_EQ(folders[0].size(), folders[1].size()) << c.what;
        // Compared as a bool, so that a difference does not print every file's bytes; the line
        // above at least tells when the number of files differs.
        EXPECT_TRUE(folders[0] == folders[1]) << c.what;
        if (c.status == WebPublishStatus::Ok) {
            // A file for each picture named, once however often; the end picture too.
            int media = 0;
            // The comparison yields 0 or 1, which is added up. Skin art also lies under media/ and
            // is left out.
            for (const auto& [name, content] : folders[0])
                media += name.starts_with("media/") && !name.starts_with("media/skin");
            // That is 16 without the protected picture and 17 with it: the 14 pictures, large.jpg
            // and the end picture. damaged.jpg gives no file, and the repeats of large.jpg and
            // p3.jpg add none.
            EXPECT_EQ(media, 14 + 1 + 1 + (c.withSealed ? 1 : 0)) << c.what;
            EXPECT_EQ(results[0].unreadable, std::vector<std::string>{show_ + "/pics/damaged.jpg"});
        } else {
            // A run that needs a password or is cancelled leaves no target folder at all, even
            // when it had many pictures behind it.
            EXPECT_TRUE(folders[0].empty()) << c.what;
        }
        ExpectOnlyInParent({"show"});
    }
}

// A camera folder with one damaged photo: the page keeps its entry as an
// empty slide (as the player shows it), lists it, and the rest is published.
// Entries without an info text take the caption stored in the picture, as the
// player's info window does.
TEST_F(WebPublishTest, ADamagedPictureBecomesAnEmptySlideAndCaptionsFillEmptyInfoTexts) {
    std::string bytes = ReadWholeFile(show_ + "/pics/small.jpg");
    // The start of its header overwritten, as a bad card sector leaves it.
    for (std::size_t i = 2; i < 200 && i < bytes.size(); ++i)
        bytes[i] = 0;
    dir_.Write("show/pics/damaged.jpg", bytes);
    SaveImage(show_ + "/pics/captioned.jpg", 120, 80, "JPG", Qt::yellow);
    // Needs the exiv2 tool on the path. It writes the caption into the picture file itself; the
    // markup in it is there to show that captions stay plain text too.
    ASSERT_EQ(std::system(("exiv2 -M 'set Exif.Image.ImageDescription Harbour <b>at dawn</b>' " +
                           show_ + "/pics/captioned.jpg")
                              .c_str()),
              0);
    // One entry for each outcome: a caption taken from the picture, a picture that cannot be read,
    // and a text of its own that needs no caption.
    WriteShow({"pics/captioned.jpg", "pics/damaged.jpg", "pics/plan.bmp;[INFO]=Own text"});

    const auto run = clitest::RunCli({"publish-web", "show/show.ini", "web"}, dir_.path());
    // An unreadable picture is a warning on the error output and not a failure, so the exit code
    // stays 0.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("warning: This picture could not be read"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("damaged.jpg"), std::string::npos) << run.err;
    const QJsonArray entries = ReadJson(dir_ / "web/show.json")["entries"].toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]["info"].toString(), "Harbour <b>at dawn</b>");
    EXPECT_FALSE(entries[0]["picture"].toString().isEmpty());
    // The entry keeps its place and its name, so the slides after it are not moved up.
    EXPECT_EQ(entries[1]["name"].toString(), "damaged.jpg");
    EXPECT_EQ(entries[1]["picture"].toString(), "");
    EXPECT_EQ(entries[2]["info"].toString(), "Own text");
    EXPECT_TRUE(fs::exists(dir_ / ("web/" + entries[2]["picture"].toString().toStdString())));

    // A second folder, since "web" is already taken by the command above.
    WebPublisher publisher(show_ + "/show.ini", dir_ / "web2");
    const auto result = Publish(publisher);
    EXPECT_EQ(result.status, WebPublishStatus::Ok) << result.message;
    // A caller in the program learns of the damaged picture from this list, by full path, as the
    // status is Ok.
    EXPECT_EQ(result.unreadable, std::vector<std::string>{show_ + "/pics/damaged.jpg"});
}

TEST_F(WebPublishTest, ProtectedPicturesNeedThePasswordAndAreWrittenPlain) {
    picture::CScrambler scrambler(picture::ScrambleKeyText());
    // Writes a protected copy of small.jpg; its path is then asked from the scrambler, and made
    // relative because the list names files from the show folder.
    ASSERT_TRUE(scrambler.ScrambleFile(show_ + "/pics/small.jpg", "sesame",
                                       picture::ProtectedFormat::Scrambled));
    const std::string sealed = fs::relative(scrambler.lastOutputPath(), show_).string();
    WriteShow({sealed, "pics/plan.bmp"}, 1);

    WebPublisher without(show_ + "/show.ini", dir_ / "web");
    auto result = Publish(without);
    EXPECT_EQ(result.status, WebPublishStatus::NeedsPassword) << result.message;
    EXPECT_FALSE(result.message.empty());
    WebPublisher wrong(show_ + "/show.ini", dir_ / "web");
    wrong.SetPassword("open");
    // A wrong password gives the same status as none, so a caller can simply ask again.
    EXPECT_EQ(Publish(wrong).status, WebPublishStatus::NeedsPassword);
    ExpectOnlyInParent({"show"});

    WebPublisher right(show_ + "/show.ini", dir_ / "web");
    right.SetPassword("sesame");
    result = Publish(right);
    ASSERT_EQ(result.status, WebPublishStatus::Ok) << result.message;
    EXPECT_TRUE(right.HasProtectedPictures());
    // The order of the warnings is part of the check: screenshots first, then the lost protection.
    EXPECT_EQ(right.Warnings(), (std::vector<std::string>{publish::kWebScreenshotWarning,
                                                          publish::kWebProtectionWarning}));
    const QJsonArray entries = ReadJson(dir_ / "web/show.json")["entries"].toArray();
    const std::string plain = entries[0].toObject()["picture"].toString().toStdString();
    // Opening the written file as an ordinary image shows that no password is needed for it any
    // more.
    QImage image(QString::fromStdString(dir_ / ("web/" + plain)));
    ASSERT_FALSE(image.isNull()) << plain;
    EXPECT_EQ(image.size(), QSize(400, 300));
    // The picture was filled with red. JPEG does not keep colours exactly, so the middle pixel is
    // held to a limit and not to 255.
    EXPECT_GT(qRed(image.pixel(200, 150)), 200);
}

// What Montarra sees: the list of files outside the show, nothing written
// until they are let in, and a sound that is no sound refused by name.
TEST_F(WebPublishTest, FilesOutsideTheShowWaitForTheUser) {
    fs::create_directories(dir_ / "elsewhere");
    SaveImage(dir_ / "elsewhere/private.jpg", 40, 30, "JPG", Qt::yellow);
    // A link inside the show folder that leads out of it counts as a file outside, although its
    // path looks harmless.
    fs::create_symlink(dir_ / "elsewhere/private.jpg", show_ + "/pics/linked.jpg");
    // The third entry reaches the same photo by its own path, with backslashes, so both ways out
    // of the show are tried.
    WriteShow({"pics/small.jpg", "pics/linked.jpg", "..\\elsewhere\\private.jpg"});
    WebPublisher publisher(show_ + "/show.ini", dir_ / "web");
    testing_support::ScriptedMessages messages;
    std::string error;
    ASSERT_TRUE(publisher.Prepare(messages, &error)) << error;
    // Two are listed although both lead to one photo: files are listed by the path the show names,
    // and the link keeps its own.
    ASSERT_EQ(publisher.OutsideFiles().size(), 2u);
    EXPECT_EQ(publisher.OutsideFiles()[0], show_ + "/pics/linked.jpg");
    EXPECT_NE(publisher.OutsideText().find("private.jpg"), std::string::npos);
    // Refused without writing anything. The same publisher can be used again after the user
    // agrees, with no second Prepare.
    EXPECT_EQ(publisher.Write().status, WebPublishStatus::OutsideFiles);
    ExpectOnlyInParent({"elsewhere", "show"});
    publisher.SetIncludeOutside(true);
    const auto taken = publisher.Write();
    ASSERT_EQ(taken.status, WebPublishStatus::Ok) << taken.message;
    EXPECT_EQ(taken.entries, 3);

    // Named as a sound but holding plain text. Unlike an unreadable picture, this stops the
    // publishing already in Prepare, before a folder is made.
    dir_.Write("show/fake.mp3", "ID4 is no tag\n");
    WriteShow({"pics/small.jpg;[SOUND]=fake.mp3"});
    WebPublisher refused(show_ + "/show.ini", dir_ / "web2");
    EXPECT_FALSE(refused.Prepare(messages, &error));
    // The user has to find the file, so the error must name it.
    EXPECT_NE(error.find("fake.mp3"), std::string::npos) << error;
}

TEST_F(WebPublishTest, CommandLine) {
    using clitest::RunCli;
    const auto help = RunCli({"publish-web", "--help"}, dir_.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("publish-web [--password-stdin] [--include-outside] SHOW OUT-FOLDER"),
              std::string::npos);
    EXPECT_NE(help.out.find("unless --include-outside"), std::string::npos) << help.out;
    // Exit code 2 stands for a command line that cannot be used, here an unknown option and a
    // missing folder; 1 below is a publish that was refused.
    EXPECT_EQ(RunCli({"publish-web", "--yes", "show/show.ini", "web"}, dir_.path()).exitCode, 2);
    EXPECT_EQ(RunCli({"publish-web", "show/show.ini"}, dir_.path()).exitCode, 2);

    const auto done = RunCli({"publish-web", "show/show.ini", "web"}, dir_.path());
    EXPECT_EQ(done.exitCode, 0) << done.err;
    // The count is all that goes to the standard output, so a script can read it; messages go to
    // the error output.
    EXPECT_EQ(done.out, "entries=3\n");
    const auto again = RunCli({"publish-web", "show/show.ini", "web"}, dir_.path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;

    picture::CScrambler scrambler(picture::ScrambleKeyText());
    ASSERT_TRUE(scrambler.ScrambleFile(show_ + "/pics/small.jpg", "sesame",
                                       picture::ProtectedFormat::Scrambled));
    WriteShow({fs::relative(scrambler.lastOutputPath(), show_).string()}, 1);
    const auto refused = RunCli({"publish-web", "show/show.ini", "web2"}, dir_.path());
    EXPECT_EQ(refused.exitCode, 1);
    // The message has to tell the user which option takes the password.
    EXPECT_NE(refused.err.find("--password-stdin"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(dir_ / "web2"));
    // The password comes as a line of standard input, and its line end must not count as part of
    // it.
    const auto withPassword = RunCli({"publish-web", "--password-stdin", "show/show.ini", "web2"},
                                     dir_.path(), "sesame\n");
    EXPECT_EQ(withPassword.exitCode, 0) << withPassword.err;
    // The warnings are given although the command succeeds, as the pictures are now open to anyone
    // with the page.
    EXPECT_NE(withPassword.err.find(publish::kWebScreenshotWarning), std::string::npos);
    EXPECT_NE(withPassword.err.find(publish::kWebProtectionWarning), std::string::npos);
}

} // namespace

// The tests need a main of their own because Qt must be set up before any of them runs.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // QApplication reads this when it is made, so it is set before. A value from the environment
    // is kept, and without one the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The scramble key comes from the profile: the tests keep theirs apart.
    TempDir config;
    // Must come before anything opens the settings. The folder is declared before the application
    // and so is removed after it.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(config.path()));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
