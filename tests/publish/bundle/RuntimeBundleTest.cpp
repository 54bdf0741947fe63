/*
 * Checks how a program's runtime is gathered into a folder that travels with it: which libraries
 * it loads, which of them stay with the system, where the rest go, and how they are written out.
 * Planning is tested apart from writing: a fake machine in a temporary folder answers in place of
 * the real loader, and the plan it yields is compared target by target. The write tests then hand
 * small plans to WriteRuntime and look at what is left on the medium. The licence tests use a
 * made-up package database and check what is added to an existing plan. A few tests ask the real
 * loader, patchelf or dpkg, and those needing the latter two are skipped where they are absent.
 */
#include "publish/bundle/RuntimeBundle.h"
#include "publish/bundle/ChildOutput.h"
#include "publish/bundle/LoaderList.h"
#include "publish/bundle/RuntimeNotices.h"
#include "publish/bundle/SystemLibraries.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using publish::LoadedLibrary;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

TEST(LoaderList, ParsesEveryLineKind) {
    const std::string text = "\tlinux-vdso.so.1 (0x00007ffc1b9e5000)\n"
                             "\tlibQt6Core.so.6 => /lib/x86_64-linux-gnu/libQt6Core.so.6 "
                             "(0x00007f0c1a000000)\n"
                             "\tlibgone.so.2 => not found\n"
                             "\t/lib64/ld-linux-x86-64.so.2 (0x00007f0c1b000000)\n"
                             "\n";
    // Five lines give three entries. The vdso has neither an arrow nor a path on disk, so it is
    // dropped along with the blank line.
    const auto libraries = publish::ParseLoaderList(text);
    ASSERT_EQ(libraries.size(), 3u);
    EXPECT_EQ(libraries[0].soname, "libQt6Core.so.6");
    EXPECT_EQ(libraries[0].path, "/lib/x86_64-linux-gnu/libQt6Core.so.6");
    EXPECT_EQ(libraries[1].soname, "libgone.so.2");
    // A library that was not found keeps its entry with an empty path, which is how the plan later
    // learns what to report as missing.
    EXPECT_EQ(libraries[1].path, "");
    // The loader's own line has no name before a path, so the soname is the last part of the path.
    EXPECT_EQ(libraries[2].soname, "ld-linux-x86-64.so.2");
    EXPECT_EQ(libraries[2].path, "/lib64/ld-linux-x86-64.so.2");
}

TEST(LoaderList, AsksTheRealLoaderAboutThisProgram) {
    // The running test binary is a real dynamically linked program, so its interpreter and its C
    // library are known to exist.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string loader = publish::ElfInterpreter(self);
    ASSERT_FALSE(loader.empty());
    EXPECT_EQ(loader.front(), '/');
    const auto libraries = publish::ListLibraries(loader, self);
    ASSERT_TRUE(libraries.has_value());
    bool cLibrary = false;
    for (const LoadedLibrary& library : *libraries)
        cLibrary = cLibrary || (library.soname == "libc.so.6" && !library.path.empty());
    EXPECT_TRUE(cLibrary);

    TempDir dir;
    // A script is no ELF file and has no interpreter to name; an absent file gives the same empty
    // answer. The script written here is used again below, where listing must give no value at
    // all, as opposed to an empty list.
    EXPECT_EQ(publish::ElfInterpreter(dir.Write("text", "#!/bin/sh\necho hello\n")), "");
    EXPECT_EQ(publish::ElfInterpreter(dir / "missing"), "");
    EXPECT_FALSE(publish::ListLibraries(loader, dir / "text").has_value());
}

TEST(SystemLibraries, LeavesTheBaseSystemAndTakesTheRest) {
    // The pairs of near names matter: libcap must not be caught by the rule for libc, nor libmd by
    // the one for libm, though each begins with the same letters.
    const std::map<std::string, bool> cases = {
        {"libc.so.6", true},
        {"libcap.so.2", false},
        {"ld-linux-x86-64.so.2", true},
        {"libm.so.6", true},
        {"libmd.so.0", false},
        {"libstdc++.so.6", true},
        {"libX11.so.6", true},
        {"libxcb-icccm.so.4", true},
        {"libxkbcommon-x11.so.0", true},
        {"libGLX.so.0", true},
        {"libEGL.so.1", true},
        {"libpulse.so.0", true},
        {"libfontconfig.so.1", true},
        {"libdbus-1.so.3", true},
        {"libQt6Core.so.6", false},
        {"libgstreamer-1.0.so.0", false},
        {"libsodium.so.23", false},
        {"libwmf-0.2.so.7", false},
        {"libexiv2.so.27", false},
        {"libOpenGL.so.0", false},
        {"libicuuc.so.72", false},
        {"libglib-2.0.so.0", false},
    };
    // A null rule means the library is copied into the bundle. The soname is printed on failure
    // because the loop covers the whole table.
    for (const auto& [soname, system] : cases)
        EXPECT_EQ(publish::SystemRuleFor(soname) != nullptr, system) << soname;
    for (const auto& rule : publish::SystemLibraryRules())
        EXPECT_FALSE(rule.reason.empty()) << rule.prefix;
}

// A machine made of files in a temporary folder, with a loader that answers
// from a table.
struct FakeMachine {
    TempDir dir;
    // Keyed by the full path of the file asked about, not by soname.
    std::map<std::string, std::vector<LoadedLibrary>> loads;

    std::string File(const std::string& relative, const std::string& bytes = "x") {
        return dir.Write(relative, bytes);
    }
    publish::LibraryLister Lister() {
        // The lister holds a pointer to this machine, so the machine must outlive it. It reads the
        // table at each call, so entries added after Lister() still count.
        return [this](const std::string& file) -> std::optional<std::vector<LoadedLibrary>> {
            const auto found = loads.find(file);
            // A file without an entry is one the loader could not answer for; an entry with an
            // empty list is one that loads nothing.
            if (found == loads.end())
                return std::nullopt;
            return found->second;
        };
    }
};

const publish::RuntimeFile* Target(const publish::RuntimePlan& plan, const std::string& target) {
    // The result points into the plan's own list, so it is good only while the plan lives and its
    // files are not added to. Null means nothing is planned at that target.
    for (const auto& file : plan.files)
        if (file.target == target)
            return &file;
    return nullptr;
}

TEST(RuntimePlan, CopiesWhatTheSystemDoesNotBringAndSaysWhatItLeaves) {
    FakeMachine machine;
    // The length is given because the bytes hold NULs, at which a plain literal would end. 11 + 10
    // + 15 bytes and the literal's own terminator make 37.
    const std::string player =
        machine.File("bin/Glimmora", std::string("GLIBC_2.34\0GLIBC_2.4\0GLIBCXX_3.4.29\0", 37));
    const std::string qt = machine.File("lib/libQt6Core.so.6", std::string("GLIBC_2.36\0", 11));
    const std::string libc = machine.File("lib/libc.so.6");
    const std::string pulse = machine.File("lib/libpulse.so.0");
    const std::string sndfile = machine.File("lib/libsndfile.so.1");
    const std::string xcbPlugin = machine.File("qt/platforms/libqxcb.so");
    const std::string wav = machine.File("gst/libgstwavparse.so");
    const std::string scanner = machine.File("gst-plugin-scanner");
    const std::string font = machine.File("fonts/NimbusSans-Regular.t1");
    // The empty path of libgone.so.1 is what ParseLoaderList gives for "not found".
    machine.loads[player] = {{"libQt6Core.so.6", qt},
                             {"libc.so.6", libc},
                             {"libpulse.so.0", pulse},
                             {"libsndfile.so.1", sndfile},
                             {"libgone.so.1", ""}};
    machine.loads[xcbPlugin] = {{"libQt6Core.so.6", qt}};
    machine.loads[wav] = {{"libsndfile.so.1", sndfile}};
    machine.loads[scanner] = {};
    // This entry decides the fate of libsndfile: the program and the wav plugin both need it, but
    // it is also loaded by a library left to the system.
    machine.loads[pulse] = {{"libsndfile.so.1", sndfile}, {"libc.so.6", libc}};
    machine.loads[libc] = {};

    publish::RuntimeSources sources;
    sources.programs = {player};
    sources.qtPluginFolder = machine.dir / "qt";
    sources.gstPluginFolder = machine.dir / "gst";
    sources.gstScanner = scanner;
    sources.wmfFontFolder = machine.dir / "fonts";
    const publish::RuntimePlan plan = publish::PlanRuntime(sources, machine.Lister());

    const auto* program = Target(plan, "Glimmora");
    ASSERT_NE(program, nullptr);
    // $ORIGIN is the folder of the file itself, so each runpath depends on how deep its target
    // lies. The program sits at the top and goes down into runtime/lib.
    EXPECT_EQ(program->runpath, "$ORIGIN/runtime/lib");
    EXPECT_TRUE(program->executable);
    const auto* core = Target(plan, "runtime/lib/libQt6Core.so.6");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->runpath, "$ORIGIN");
    ASSERT_NE(Target(plan, "runtime/plugins/platforms/libqxcb.so"), nullptr);
    // Two steps up from runtime/plugins/platforms is runtime, and lib lies beside plugins there.
    // The GStreamer plugins lie one level less deep and need one step.
    EXPECT_EQ(Target(plan, "runtime/plugins/platforms/libqxcb.so")->runpath, "$ORIGIN/../../lib");
    ASSERT_NE(Target(plan, "runtime/gstreamer-1.0/libgstwavparse.so"), nullptr);
    EXPECT_EQ(Target(plan, "runtime/gstreamer-1.0/libgstwavparse.so")->runpath, "$ORIGIN/../lib");
    ASSERT_NE(Target(plan, "runtime/libexec/gst-plugin-scanner"), nullptr);
    EXPECT_NE(Target(plan, "runtime/share/fonts/urw-base35/NimbusSans-Regular.t1"), nullptr);

    // The C library and the sound server's client stay; what the client
    // loads comes with it, even where a copied plugin needs it too.
    EXPECT_EQ(Target(plan, "runtime/lib/libc.so.6"), nullptr);
    EXPECT_EQ(Target(plan, "runtime/lib/libpulse.so.0"), nullptr);
    EXPECT_EQ(Target(plan, "runtime/lib/libsndfile.so.1"), nullptr);
    std::map<std::string, std::string> left;
    for (const auto& library : plan.leftToSystem)
        left[library.soname] = library.reason;
    EXPECT_EQ(left.count("libc.so.6"), 1u);
    EXPECT_EQ(left["libsndfile.so.1"], "comes with libpulse.so.0, which the machine provides");

    // What this machine lacks is named, not skipped in silence.
    auto missing = [&](const std::string& name) {
        return std::find(plan.missing.begin(), plan.missing.end(), name) != plan.missing.end();
    };
    EXPECT_TRUE(missing("libgone.so.1"));
    // The folders hold one Qt plugin and one GStreamer plugin, and no sound font is given, so the
    // other things the plan looks for turn up here. Qt plugins are named with their subfolder,
    // GStreamer ones by file name alone.
    EXPECT_TRUE(missing("imageformats/libqjpeg.so"));
    EXPECT_TRUE(missing("libgstmidi.so"));
    EXPECT_TRUE(missing("a General MIDI sound font"));

    // The highest version over all copied files, compared by number: the program asks for 2.34 and
    // 2.4, Qt for 2.36. Compared as text, 2.4 would win.
    EXPECT_EQ(plan.glibcNeeded, "GLIBC_2.36");
    EXPECT_EQ(plan.glibcxxNeeded, "GLIBCXX_3.4.29");
    std::uint64_t total = 0;
    for (const auto& file : plan.files)
        total += file.bytes;
    EXPECT_EQ(plan.totalBytes, total);
}

// An encoder a decoder links (libheif's x265) travels as the suite's stand-in
// found beside the program, and only what has a stand-in is replaced.
TEST(RuntimePlan, CarriesTheStandInOfAnEncoderADecoderLinks) {
    FakeMachine machine;
    const std::string player = machine.File("bin/Glimmora");
    // The file is named by the soname it replaces, and its content differs from the encoder's.
    const std::string standIn = machine.File("bin/stand-ins/libx265.so.199", "stand-in");
    const std::string heif = machine.File("lib/libheif.so.1");
    const std::string x265 = machine.File("lib/libx265.so.199", "the encoder");
    const std::string de265 = machine.File("lib/libde265.so.0");
    machine.loads[player] = {
        {"libheif.so.1", heif}, {"libx265.so.199", x265}, {"libde265.so.0", de265}};
    std::error_code error;
    fs::create_symlink("libx265.so.199", machine.dir / "bin/stand-ins/libx265.so", error);
    ASSERT_FALSE(error);

    // The stand-ins are found beside the first program, their links left out.
    const publish::RuntimeSources found =
        publish::FindRuntimeSources({player}, [](const std::string&) {
            // An empty list, not an absent one: the loader answers that the program loads nothing.
            return std::optional<std::vector<LoadedLibrary>>(std::vector<LoadedLibrary>{});
        });
    ASSERT_EQ(found.standIns.size(), 1u);
    EXPECT_EQ(found.standIns.at("libx265.so.199"), standIn);

    publish::RuntimeSources sources;
    sources.programs = {player};
    sources.standIns = found.standIns;
    const publish::RuntimePlan plan = publish::PlanRuntime(sources, machine.Lister());
    const auto* carried = Target(plan, "runtime/lib/libx265.so.199");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->source, standIn);
    EXPECT_EQ(plan.stoodIn, std::vector<std::string>{"libx265.so.199"});
    ASSERT_NE(Target(plan, "runtime/lib/libde265.so.0"), nullptr);
    EXPECT_EQ(Target(plan, "runtime/lib/libde265.so.0")->source, de265);
    ASSERT_NE(Target(plan, "runtime/lib/libheif.so.1"), nullptr);
}

publish::RuntimePlan DataOnlyPlan(TempDir& source, int files) {
    publish::RuntimePlan plan;
    for (int i = 0; i < files; ++i) {
        const std::string name = "share/data" + std::to_string(i);
        // The size of 7 is "bytes " plus one digit, so it holds for up to ten files. The plan
        // keeps only paths, so the source folder must live until the write is done.
        plan.files.push_back(
            {source.Write(name, "bytes " + std::to_string(i)), "runtime/" + name, "", false, 7});
        plan.totalBytes += 7;
    }
    return plan;
}

TEST(RuntimeWrite, PutsTheRuntimeInPlaceWholeAndReplacesAnEarlierOne) {
    TempDir source, medium;
    medium.Write("runtime/share/stale", "from an earlier save");
    const auto result = publish::WriteRuntime(DataOnlyPlan(source, 3), medium.path());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadWholeFile(medium / "runtime/share/data2"), "bytes 2");
    // The earlier runtime is replaced, not merged: a file the new plan lacks must go.
    EXPECT_FALSE(std::filesystem::exists(medium / "runtime/share/stale"));
    // Plugins is taken relative to Prefix, which gives runtime/plugins, the folder the plan puts
    // Qt plugins in.
    EXPECT_EQ(ReadWholeFile(medium / "qt.conf"), "[Paths]\nPrefix=runtime\nPlugins=plugins\n");
    // Nothing else may remain at the top, such as a temporary folder used during the write.
    for (const auto& entry : std::filesystem::directory_iterator(medium.path()))
        EXPECT_TRUE(entry.path().filename() == "runtime" || entry.path().filename() == "qt.conf")
            << entry.path();
}

TEST(RuntimeWrite, CancelLeavesTheEarlierRuntimeAndNoTemporaryFolder) {
    TempDir source, medium;
    medium.Write("runtime/share/kept", "from an earlier save");
    int calls = 0;
    const auto result =
        publish::WriteRuntime(DataOnlyPlan(source, 4), medium.path(),
                              [&](std::uint64_t, std::uint64_t) { return ++calls < 2; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cancelled");
    EXPECT_EQ(ReadWholeFile(medium / "runtime/share/kept"), "from an earlier save");
    EXPECT_FALSE(std::filesystem::exists(medium / "qt.conf"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(medium.path()))
        ++entries;
    // The one entry is the earlier runtime folder.
    EXPECT_EQ(entries, 1);
}

TEST(RuntimeWrite, SetsTheRunpathOfACopiedProgram) {
    // ChildOutput gives no value when the tool cannot be run.
    if (!publish::ChildOutput({"patchelf", "--version"}))
        GTEST_SKIP() << "patchelf is not installed";
    // patchelf needs a real ELF file, and the test binary is one that is sure to be at hand.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    TempDir medium;
    publish::RuntimePlan plan;
    plan.files.push_back({self, "Glimmora", "$ORIGIN/runtime/lib", true, 1});
    plan.totalBytes = 1;
    const auto result = publish::WriteRuntime(plan, medium.path());
    ASSERT_TRUE(result.ok) << result.error;
    const auto runpath = publish::ChildOutput({"patchelf", "--print-rpath", medium / "Glimmora"});
    ASSERT_TRUE(runpath.has_value());
    // The output keeps its closing newline. $ORIGIN must arrive unexpanded, since the loader
    // resolves it at run time.
    EXPECT_EQ(*runpath, "$ORIGIN/runtime/lib\n");
}

TEST(RuntimeSize, ReadsAsPeopleCountMedia) {
    EXPECT_EQ(publish::SizeText(0), "0 kB");
    // Units are decimal and rounded: 1.5 kB becomes 2 and 152.4 MB becomes 152. Units of 1024
    // would give 1 and 145.
    EXPECT_EQ(publish::SizeText(1500), "2 kB");
    EXPECT_EQ(publish::SizeText(152'400'000), "152 MB");
}

} // namespace

namespace {

// A machine in a folder: a dpkg info folder with two packages' file lists, a
// doc folder with one of their copyright files, and the listed libraries.
struct NoticeMachine {
    TempDir dir;
    std::string lib, info, doc;
    NoticeMachine() {
        lib = dir.path() + "/usr/lib";
        info = dir.path() + "/info";
        doc = dir.path() + "/doc";
        dir.Write("usr/lib/libone.so.1.2", "one");
        // The loader names the link while the package list names the file behind it, so a lookup
        // must follow the link. The write before this line has made the folder the link needs.
        std::filesystem::create_symlink("libone.so.1.2", lib + "/libone.so.1");
        dir.Write("usr/lib/libtwo.so.3", "two");
        dir.Write("usr/lib/libours.so", "ours");
        // The architecture after the colon is no part of the package name, and the list also holds
        // folders, as dpkg's do.
        dir.Write("info/libone1:amd64.list", "/.\n" + lib + "\n" + lib + "/libone.so.1.2\n");
        dir.Write("info/libtwo3.list", "/.\n" + lib + "/libtwo.so.3\n");
        // Were this read as a list, libours.so would wrongly belong to libtwo3.
        dir.Write("info/libtwo3.md5sums", lib + "/libours.so\n"); // not a file list
        dir.Write("doc/libone1/copyright", "License: MIT\n");
        dir.Write("LICENSE", "GPL-3");
    }
};

TEST(RuntimeNotices, EachCopiedPackageBringsItsCopyrightAndTheSuiteItsLicence) {
    NoticeMachine machine;
    publish::RuntimePlan plan;
    // Libraries as the loader names them: through a link, and plain; and one
    // of the suite's own, which no package installed.
    for (const char* name : {"libone.so.1", "libtwo.so.3", "libours.so"})
        plan.files.push_back(
            {machine.lib + "/" + name, std::string("runtime/lib/") + name, "$ORIGIN", false, 3});
    plan.totalBytes = 9;
    const publish::PackageFiles packages(machine.info);
    EXPECT_EQ(packages.PackageOf(machine.lib + "/libone.so.1"), "libone1");
    // An empty name means no package owns the file, so the suite's own library adds neither a
    // notice nor a missing entry.
    EXPECT_EQ(packages.PackageOf(machine.lib + "/libours.so"), "");

    publish::AddLicenceNotices(
        plan, packages, {machine.dir.path() + "/LICENSE", machine.dir.path() + "/THIRD-PARTY"},
        machine.doc);
    std::map<std::string, std::string> targets; // target -> source
    for (const auto& file : plan.files)
        targets[file.target] = file.source;
    EXPECT_EQ(targets["runtime/licences/libone1.copyright"], machine.doc + "/libone1/copyright");
    EXPECT_EQ(targets["runtime/LICENSE"], machine.dir.path() + "/LICENSE");
    EXPECT_EQ(targets.count("runtime/licences/libtwo3.copyright"), 0u);
    EXPECT_EQ(plan.files.size(), 5u);
    // 9 + 13 + 5 = 27: the added notices count towards the total with their sizes on disk.
    EXPECT_EQ(plan.totalBytes, 9u + std::string("License: MIT\n").size() + 5u);
    // What could not be carried is said, not dropped silently.
    EXPECT_EQ(plan.missing,
              (std::vector<std::string>{"the copyright file of libtwo3", "THIRD-PARTY"}));
}

TEST(RuntimeNotices, TheRealPackageListsKnowTheCLibrary) {
    // Built before the check for dpkg, so this also runs where the default folder does not exist.
    const publish::PackageFiles packages;
    if (!std::filesystem::exists("/var/lib/dpkg/info"))
        GTEST_SKIP() << "no dpkg on this machine";
    // Where /lib is a link to /usr/lib, the loader may use either spelling while the package lists
    // hold one, so both must lead to the same package.
    EXPECT_EQ(packages.PackageOf("/lib/x86_64-linux-gnu/libc.so.6"), "libc6");
    EXPECT_EQ(packages.PackageOf("/usr/lib/x86_64-linux-gnu/libc.so.6"), "libc6");
}

} // namespace
