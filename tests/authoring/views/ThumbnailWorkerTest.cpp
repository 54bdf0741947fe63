#include "ViewFixture.h"

#include <atomic>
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
            [this, holdAt, real](const std::string& path, const std::string& password) {
                if (++made == holdAt)
                    gate.Wait();
                return real ? MakeThumbnail(path, password) : SmallBitmap();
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
    EXPECT_FALSE(view->IsRunning());
    EXPECT_EQ(view->thumbnails().count(), 0);
}

TEST_F(WorkerTest, NoMoreThan200Thumbnails) {
    ShowAt(274, 400);
    const auto pictures = MakePictures("many", 205, {8, 8});
    std::atomic<int> made{0};
    view->SetThumbnailMaker([&](const std::string& path, const std::string& password) {
        ++made;
        return MakeThumbnail(path, password);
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

TEST_F(WorkerTest, ClosingDuringARunStopsFirst) {
    ShowAt(274, 400);
    MakePictures("pics", 6);
    HoldWorkerAt(2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WorkerHeld());
    EXPECT_FALSE(view->QueryClose()) << "the first close only stops";
    gate.Open();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(view->thumbnails().count(), 2);
    EXPECT_TRUE(view->QueryClose());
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

TEST_F(WorkerTest, ProtectedSourcesAskForThePasswordOnce) {
    ShowAt(274, 400);
    dir.Write("pics/a.jpg", "x");
    dir.Write("pics/b.XGP", "x");
    dir.Write("pics/c.xgp", "x");
    std::vector<std::string> passwords;
    std::mutex mutex;
    view->SetThumbnailMaker([&](const std::string&, const std::string& password) {
        std::lock_guard lock(mutex);
        passwords.push_back(password);
        return SmallBitmap();
    });
    dialogs.passwords = {std::string("secret")};
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(dialogs.CallsOf(Chooser::Password).size(), 1u);
    EXPECT_EQ(passwords, (std::vector<std::string>(3, "secret")));

    // Cancel: thumbnails are still made, with no password.
    passwords.clear();
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(dialogs.CallsOf(Chooser::Password).size(), 2u);
    EXPECT_EQ(passwords, (std::vector<std::string>(3, "")));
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
