// The show view moved between screens of different pixel ratios: its
// thumbnails are made again at the new ratio, as sharp there as on the first
// screen, and nothing is asked again. Three offscreen screens side by side.

#include "ViewFixture.h"

#include "authoring/core/ThumbnailRules.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

/// The screens, written where Qt reads them when the application starts
/// (before main: the fixture's application is made later).
struct ThreeScreens {
    std::string path;
    ThreeScreens() {
        char name[] = "/tmp/glimm-screens-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            return;
        path = name;
        const std::string json =
            R"({"screens": [
  {"name": "one", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96,
   "logicalBaseDpi": 96, "dpr": 1},
  {"name": "two", "x": 800, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96,
   "logicalBaseDpi": 96, "dpr": 2},
  {"name": "three", "x": 1600, "y": 0, "width": 800, "height": 600, "logicalDpi": 96,
   "logicalBaseDpi": 96, "dpr": 1}]})";
        const bool written =
            ::write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
        ::close(fd);
        if (written)
            ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
    }
    ~ThreeScreens() {
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

const ThreeScreens kScreens;

} // namespace

namespace authoring {
namespace {

using namespace views_test;

class ScreenMoveTest : public ViewTest {
protected:
    ScreenMoveTest() {
        view->SetThumbnailMaker(
            [this](const std::string& path, const std::string& password, int box) {
                std::lock_guard lock(mutex);
                boxes.push_back(box);
                passwords.push_back(password);
                return MakeThumbnail(path, password, box);
            });
    }
    QScreen* ScreenNamed(const char* name) {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QLatin1String(name))
                return screen;
        return nullptr;
    }
    std::vector<int> TakeBoxes() {
        std::lock_guard lock(mutex);
        return std::exchange(boxes, {});
    }

    std::mutex mutex;
    std::vector<int> boxes;
    std::vector<std::string> passwords;
};

TEST_F(ScreenMoveTest, ThumbnailsFollowThePixelRatioOfTheScreen) {
    ASSERT_FALSE(kScreens.path.empty());
    ASSERT_EQ(QGuiApplication::screens().size(), 3);
    ShowAt(400, 300);
    ASSERT_EQ(view->screen()->name(), QStringLiteral("one"));
    MakePictures("pics", 2, {600, 400});
    // A protected picture: its password is asked once (here: cancelled).
    dir.Write("pics/z.xgp", "not really protected");
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    ASSERT_EQ(view->thumbnails().count(), 2);
    EXPECT_EQ(view->thumbnails().At(0).bitmap.size(), QSize(88, 58));
    EXPECT_EQ(TakeBoxes(), std::vector<int>(3, 88));
    ASSERT_EQ(dialogs.calls.size(), 1u);

    struct Move {
        const char* screen;
        std::vector<int> boxes; ///< made again at these boxes; none: kept
        QSize bitmap;
        qreal bitmapRatio;
    };
    for (const Move& move : {
             Move{"two", {176, 176, 176}, {176, 117}, 2.0},
             Move{"one", {88, 88, 88}, {88, 58}, 1.0},
             Move{"three", {}, {88, 58}, 1.0}, // the same ratio: nothing to make
         }) {
        SCOPED_TRACE(move.screen);
        QScreen* target = ScreenNamed(move.screen);
        ASSERT_TRUE(target);
        view->windowHandle()->setScreen(target);
        ASSERT_TRUE(testing_support::WaitUntil([&] {
            return view->screen() == target && !view->IsRunning() &&
                   view->thumbnails().count() == 2;
        }));
        // Whatever was posted has arrived.
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitFinished());
        EXPECT_EQ(TakeBoxes(), move.boxes);
        ASSERT_EQ(view->thumbnails().count(), 2);
        EXPECT_EQ(view->thumbnails().At(1).bitmap.size(), move.bitmap);
        EXPECT_DOUBLE_EQ(view->thumbnails().At(1).bitmap.devicePixelRatio(), move.bitmapRatio);
        EXPECT_EQ(view->pictureTotal(), 3);
    }
    EXPECT_EQ(dialogs.calls.size(), 1u) << "the password is not asked again";
}

} // namespace
} // namespace authoring
