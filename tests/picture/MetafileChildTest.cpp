// Metafiles are drawn in a child process: whatever the child does (crash,
// hang, flood its output, stop reading, fail), the loader gets a failure
// in bounded time and goes on to the next picture.

#include "picture/core/MetafileChild.h"
#include "picture/CPicture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

using testing_support::TempDir;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(GLIMM_TEST_DATA_DIR) + "/pictures/" + name;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MetafileChild, TheRealHelperDrawsBothKinds) {
    ASSERT_FALSE(picture::MetafileHelperPath().empty())
        << "glimm-metafile is built beside the tests";
    for (const char* name : {"drawing.wmf", "drawing.emf"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(Fixture(name));
        std::string out;
        const std::string kind = std::string(name).substr(8);
        ASSERT_TRUE(picture::RunMetafileHelper(
            kind, 80, 60, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out));
        EXPECT_EQ(out.substr(0, 5), "<?xml") << "both kinds come back as SVG";
    }
}

TEST(MetafileChild, AFailingChildCostsOnlyItsPicture) {
    TempDir dir;
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"crashes", "kill -SEGV $$"},
        {"hangs", "exec sleep 30"},
        {"floods its output", "exec head -c 100000000 /dev/zero"},
        {"stops reading and fails", "exec 0<&-; exit 1"},
        {"succeeds without output", "cat >/dev/null; exit 0"},
        {"writes and then fails", "cat >/dev/null; echo '<svg/>'; exit 3"},
    };
    const std::string input(1 << 20, 'x'); // more than a pipe holds at once
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string helper =
            dir.Write("helper.sh", std::string("#!/bin/sh\n") + c.script + "\n");
        ::chmod(helper.c_str(), 0755);
        std::string out = "stale";
        EXPECT_FALSE(picture::RunMetafileHelper(helper, "emf", 10, 10,
                                                reinterpret_cast<const std::uint8_t*>(input.data()),
                                                input.size(), out, 2000));
        EXPECT_TRUE(out.empty());
    }
    std::string out;
    EXPECT_FALSE(picture::RunMetafileHelper(dir / "missing", "wmf", 10, 10,
                                            reinterpret_cast<const std::uint8_t*>(input.data()),
                                            input.size(), out, 2000));
}

TEST(MetafileChild, MetafilesThatTripTheLibrariesCostOnePicture) {
    // Inputs kept from fuzzing the metafile libraries: under the sanitizers
    // the library faults on them; the loader must carry on either way.
    const std::string folder = std::string(GLIMM_TEST_DATA_DIR) + "/../fuzz/regressions/";
    picture::CPicture picture;
    for (const char* name : {"emf/libuemf-emfplus-overflow.emf"}) {
        SCOPED_TRACE(name);
        std::string bytes = ReadBytes(folder + name);
        ASSERT_FALSE(bytes.empty());
        bytes.erase(0, 2); // the fuzz target's two size bytes
        picture.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_TRUE(picture.Load(Fixture("sample.gif")));
    }
}

} // namespace
