#include "ViewFixture.h"

#include <atomic>
#include <chrono>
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
    /// The worker is held inside thumbnail number `holdAt` (from 1) until
    /// the gate opens; `real` makes real thumbnails, else small bitmaps.
    void HoldWorkerAt(int holdAt, bool real = false) {
        view->SetThumbnailMaker(
            [this, holdAt, real](const std::string& path, const std::string& password, int box) {
                if (++made == holdAt)
                    gate.Wait();
                return real ? MakeThumbnail(path, password, box) : SmallBitmap();
            });
    }
    bool WorkerHeld() {
        return testing_support::WaitUntil([this] { return gate.HasWaiter(); });
    }

    Gate gate;
    std::atomic<int> made{0};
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
    EXPECT_EQ(made.load(), 200) << "a full list makes no more thumbnails";
    EXPECT_EQ(view->thumbnails().At(199).path, pictures[199]);
}

// The user presses Stop on seeing the third thumbnail while the fourth is
// being made: the fourth is finished, nothing after it.
TEST_F(WorkerTest, StopAfterTheThirdThumbnail) {
    ShowAt(274, 400);
    MakePictures("pics", 10);
    HoldWorkerAt(4);
    StartFolder(dir / "pics");
    ASSERT_TRUE(testing_support::WaitUntil([&] { return view->thumbnails().count() == 3; }));
    ASSERT_TRUE(WorkerHeld());
    EXPECT_TRUE(view->OnCommand(command::kStop));
    EXPECT_TRUE(view->IsRunning()) << "running ends when the worker reports its end";
    gate.Open();
    ASSERT_TRUE(WaitFinished());
    EXPECT_GE(view->thumbnails().count(), 3);
    EXPECT_LE(view->thumbnails().count(), 4);
    EXPECT_EQ(made.load(), 4);
}

// One close closes: the thumbnail in the making is finished first, nothing
// after it, and no late message of the run changes the view.
TEST_F(WorkerTest, OneCloseStopsWaitsAndCloses) {
    ShowAt(274, 400);
    MakePictures("pics", 6);
    HoldWorkerAt(2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WorkerHeld());
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    EXPECT_TRUE(view->QueryClose());
    opener.join();
    EXPECT_FALSE(view->IsRunning());
    EXPECT_EQ(made.load(), 2);
    EXPECT_EQ(view->thumbnails().count(), 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->IsRunning());
}

TEST_F(WorkerTest, DestroyingTheViewWaitsForTheWorker) {
    ShowAt(274, 400);
    MakePictures("pics", 6);
    HoldWorkerAt(2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WorkerHeld());
    std::thread opener([&] { gate.Open(); });
    view.reset();
    opener.join();
    EXPECT_EQ(made.load(), 2) << "the worker ended after the thumbnail it was making";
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
