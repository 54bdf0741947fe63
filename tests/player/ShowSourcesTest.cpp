// The first entry worked out ahead of a show is the entry the show itself
// loads first, whichever source names the pictures and whatever the current
// folder is when it is worked out.

#include "player/core/ShowSources.h"
#include "kit/core/ShowPath.h"
#include "player/core/ShowEngine.h"
#include "tests/player/EngineFakes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

using namespace player;
using namespace player_test;

namespace {

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : "(missing) " + path;
}

/// The path the show loads first, run the way RunShow runs it: the show
/// folder current while the list is assembled and the show starts.
std::string FirstLoadOfTheShow(show::CShowParam settings, const std::string& showFolder) {
    const std::string saved = kit::CurrentDirectory();
    testing_support::ChangeDirectory(showFolder);
    ShowEngine engine;
    FakeServices fakes;
    engine.ApplySettings(settings);
    engine.AssemblePlayList(fakes.host.messages);
    engine.Attach(fakes.All());
    engine.WindowStart();
    engine.StartShow();
    const auto& loads = fakes.loader.loads;
    const std::string first = loads.empty() ? "" : Canonical(loads.front().path);
    testing_support::ChangeDirectory(saved);
    return first;
}

TEST(ShowSources, FirstEntryIsTheOneTheShowLoadsFirst) {
    testing_support::TempDir dir;
    dir.Write("show/pics/b.jpg", "x");
    dir.Write("show/pics/A.jpg", "x");
    dir.Write("show/pics/sub/0.jpg", "x");
    dir.Write("show/one.jpg", "x");
    dir.Write("show/lists/list.txt", "..\\pics\\b.jpg\r\n..\\one.jpg\r\n");
    dir.MakeFolder("show/empty");
    const std::string showFolder = dir / "show";
    struct Case {
        const char* name;
        int type;
        std::string info;
        int recursive;
    };
    const Case cases[] = {
        {"folder relative to the show", 1, "pics", 0},
        {"folder named in another case", 1, "PICS", 0},
        {"folder with its subfolders", 1, "pics", 1},
        {"folder named absolutely", 1, dir / "show/pics", 0},
        {"single picture", 0, "one.jpg", 0},
        {"image list", 2, "lists\\list.txt", 0},
    };
    const std::string saved = kit::CurrentDirectory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show::CShowParam settings;
        settings.imageInfoType = c.type;
        settings.imageInfo = c.info;
        settings.recursiv = c.recursive;
        // Worked out from somewhere else than the show folder.
        testing_support::ChangeDirectory(dir.path());
        const auto first = FirstEntryPath(ShowSources::Of(settings), showFolder);
        testing_support::ChangeDirectory(saved);
        ASSERT_TRUE(first.has_value());
        const std::string loaded = FirstLoadOfTheShow(settings, showFolder);
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(Canonical(*first), loaded);
    }

    show::CShowParam empty;
    empty.imageInfoType = 1;
    empty.imageInfo = "empty";
    EXPECT_FALSE(FirstEntryPath(ShowSources::Of(empty), showFolder)) << "an empty folder";
    empty.imageInfo = "missing";
    EXPECT_FALSE(FirstEntryPath(ShowSources::Of(empty), showFolder)) << "a missing folder";
}

} // namespace
