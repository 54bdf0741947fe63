#include "ViewFixture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace authoring {
namespace {

using namespace views_test;
using Chooser = testing_support::ScriptedAuthoringDialogs::Chooser;

QImage SmallBitmap() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

class WorkerTest : public ViewTest {
protected:
    /// The worker is held inside the thumbnail of picture number `holdAt`
    /// (from 1, p000 first) until the gate opens; the others are made on the
    /// other cores meanwhile. `real` makes real thumbnails, else small bitmaps.
    void HoldWorkerAt(int holdAt, bool real = false) {
        char held[16];
        std::snprintf(held, sizeof held, "/p%03d.bmp", holdAt - 1);
        view->SetThumbnailMaker([this, held = std::string(held), real](
                                    const std::string& path, const std::string& password, int box) {
            ++running;
            ++made;
            if (path.ends_with(held))
                gate.Wait();
            QImage bitmap = real ? MakeThumbnail(path, password, box) : SmallBitmap();
            --running;
            return bitmap;
        });
    }
    bool WorkerHeld() {
        return testing_support::WaitUntil([this] { return gate.HasWaiter(); });
    }
    /// The thumbnails on the list are the first `count` pictures of `pictures`.
    void ExpectFirstPictures(const std::vector<std::string>& pictures, int count) {
        ASSERT_EQ(view->thumbnails().count(), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(view->thumbnails().At(i).path, pictures[static_cast<std::size_t>(i)]);
    }

    Gate gate;
    std::atomic<int> made{0};
    std::atomic<int> running{0};
};

TEST_F(WorkerTest, ThumbnailsInSourceOrderSkippingWhatCannotLoad) {
    ShowAt(274, 400);
    const auto pictures = MakePictures("pics", 4);
    dir.Write("pics/notes.txt", "not a picture");
    dir.Write("pics/p001x.jpg", "damaged");
    StartFolder(dir / "pics");
    EXPECT_TRUE(view->IsRunning());
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(ThumbnailPaths(), pictures);
    EXPECT_EQ(view->thumbnails().At(0).width, 60);
    EXPECT_EQ(view->thumbnails().At(0).height, 40);
}

TEST_F(WorkerTest, AFolderWithoutPicturesEndsAtOnce) {
    ShowAt(274, 400);
    dir.Write("empty/readme.txt", "x");
    StartFolder(dir / "empty");
    // The scan runs on the worker; with nothing found no thumbnail job starts.
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(view->thumbnails().count(), 0);
    EXPECT_EQ(view->pictureTotal(), 0);
}

TEST_F(WorkerTest, NoMoreThan200Thumbnails) {
    ShowAt(274, 400);
    const auto pictures = MakePictures("many", 205, {8, 8});
    std::atomic<int> made{0};
    view->SetThumbnailMaker([&](const std::string& path, const std::string& password, int box) {
        ++made;
        return MakeThumbnail(path, password, box);
    });
    StartFolder(dir / "many");
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(view->thumbnails().count(), 200);
    EXPECT_EQ(made.load(), 200) << "a full list asks for no more thumbnails";
    EXPECT_EQ(view->thumbnails().At(199).path, pictures[199]);
}

// The user presses Stop on seeing the third thumbnail while the fourth is
// being made: the cells stay in order, nothing after the fourth appears, and
// the run ends once the thumbnail in the making has ended.
TEST_F(WorkerTest, StopAfterTheThirdThumbnail) {
    ShowAt(274, 400);
    const auto pictures = MakePictures("pics", 10);
    HoldWorkerAt(4);
    StartFolder(dir / "pics");
    ASSERT_TRUE(testing_support::WaitUntil([&] { return view->thumbnails().count() == 3; }));
    ASSERT_TRUE(WorkerHeld());
    EXPECT_EQ(view->thumbnails().count(), 3) << "later pictures wait for the fourth's cell";
    EXPECT_TRUE(view->OnCommand(command::kStop));
    EXPECT_TRUE(view->IsRunning()) << "running ends when the worker reports its end";
    gate.Open();
    ASSERT_TRUE(WaitFinished());
    ExpectFirstPictures(pictures, 3);
    EXPECT_EQ(running.load(), 0);
}

// One close closes: the thumbnail in the making is finished first, nothing
// after it, and no late message of the run changes the view.
TEST_F(WorkerTest, OneCloseStopsWaitsAndCloses) {
    ShowAt(274, 400);
    const auto pictures = MakePictures("pics", 6);
    HoldWorkerAt(2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WorkerHeld());
    ASSERT_TRUE(testing_support::WaitUntil([&] { return view->thumbnails().count() == 1; }));
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    EXPECT_TRUE(view->QueryClose());
    EXPECT_EQ(running.load(), 0) << "closing waited for the thumbnail in the making";
    opener.join();
    EXPECT_FALSE(view->IsRunning());
    ExpectFirstPictures(pictures, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->IsRunning());
}

TEST_F(WorkerTest, DestroyingTheViewWaitsForTheWorker) {
    ShowAt(274, 400);
    MakePictures("pics", 6);
    HoldWorkerAt(2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WorkerHeld());
    ASSERT_TRUE(testing_support::WaitUntil([&] { return view->thumbnails().count() == 1; }));
    std::thread opener([&] { gate.Open(); });
    view.reset();
    EXPECT_EQ(running.load(), 0) << "the worker ended with the thumbnail it was making";
    opener.join();
    QCoreApplication::processEvents();
}

// A new folder while the worker runs: the old run is stopped and waited for
// before the list is cleared, and its late messages change nothing.
TEST_F(WorkerTest, ANewFolderReplacesARunningOne) {
    ShowAt(274, 400);
    MakePictures("first", 6);
    const auto second = MakePictures("second", 3);
    HoldWorkerAt(2, true);
    StartFolder(dir / "first");
    ASSERT_TRUE(WorkerHeld());
    std::thread opener([&] { gate.Open(); });
    StartFolder(dir / "second");
    opener.join();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(ThumbnailPaths(), second);
}

// The password of a protected folder is asked on the first visit only; a
// Cancel is no answer, so the next visit of that folder asks again.
TEST_F(WorkerTest, ProtectedFoldersAskForThePasswordOncePerSession) {
    ShowAt(274, 400);
    for (const char* name : {"pics/a.jpg", "pics/b.XGP", "pics/c.xgp", "other/d.xgp"})
        dir.Write(name, "x");
    std::vector<std::string> passwords;
    std::mutex mutex;
    view->SetThumbnailMaker([&](const std::string&, const std::string& password, int) {
        std::lock_guard lock(mutex);
        passwords.push_back(password);
        return SmallBitmap();
    });
    const auto visit = [&](const std::string& folder) {
        passwords.clear();
        StartFolder(dir / folder);
        EXPECT_TRUE(WaitFinished());
        return passwords;
    };
    dialogs.passwords = {std::string("secret"), std::nullopt, std::string("other")};
    EXPECT_EQ(visit("pics"), (std::vector<std::string>(3, "secret")));
    EXPECT_EQ(dialogs.CallsOf(Chooser::Password).size(), 1u);
    EXPECT_EQ(visit("pics"), (std::vector<std::string>(3, "secret"))) << "not asked again";
    EXPECT_EQ(dialogs.CallsOf(Chooser::Password).size(), 1u);

    EXPECT_EQ(visit("other"), (std::vector<std::string>{""})) << "cancelled";
    EXPECT_EQ(visit("other"), (std::vector<std::string>{"other"}));
    EXPECT_EQ(dialogs.CallsOf(Chooser::Password).size(), 3u);
}

TEST_F(WorkerTest, PlainSourcesAskNothing) {
    ShowAt(274, 400);
    MakePictures("pics", 2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(dialogs.CallsOf(Chooser::Password).empty());
}

} // namespace
} // namespace authoring
