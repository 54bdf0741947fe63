// Saving never loses a show: settings files, image lists and protected
// pictures written when the disk fills, a call fails, a folder stands in the
// way or the writer is killed keep the file that was there, tell why, and
// leave no temporary file.

#include "picture/core/CScrambler.h"
#include "show/AtomicFile.h"
#include "show/CShowParam.h"
#include "show/PlayList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

using show::FileWriterCalls;
using show::ScopedFileWriterCalls;
using testing_support::ReadWholeFile;
using testing_support::ScriptedMessages;
using testing_support::TempDir;

namespace {

enum class Step { Write, Sync, Close, Link, Rename };

/// Lets `passes` calls of one kind through, then fails the next `failures`
/// of them with `code`.
class FailingCalls final : public FileWriterCalls {
public:
    FailingCalls(Step step, int passes, int code, int failures = 1 << 30)
        : step_(step), passes_(passes), code_(code), failures_(failures) {}

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        // Small pieces, so that "after the first piece" falls inside the file.
        return Fails(Step::Write)
                   ? -1
                   : FileWriterCalls::Write(fd, data, std::min<std::size_t>(size, 16));
    }
    int Sync(int fd) override { return Fails(Step::Sync) ? -1 : FileWriterCalls::Sync(fd); }
    int Close(int fd) override {
        // A failed close still releases the descriptor, as the system's does.
        const bool fail = Fails(Step::Close);
        const int result = FileWriterCalls::Close(fd);
        return fail ? (errno = code_, -1) : result;
    }
    int Link(const char* from, const char* to) override {
        return Fails(Step::Link) ? -1 : FileWriterCalls::Link(from, to);
    }
    int Rename(const char* from, const char* to) override {
        return Fails(Step::Rename) ? -1 : FileWriterCalls::Rename(from, to);
    }

private:
    bool Fails(Step step) {
        if (step != step_ || passes_-- > 0 || failures_ <= 0)
            return false;
        --failures_;
        errno = code_;
        return true;
    }
    Step step_;
    int passes_;
    int code_;
    int failures_;
};

// Whether files in `folder` can be written without a name until they are
// complete. Where they cannot, a killed writer leaves its temporary file.
bool HasUnnamedFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One kind of show file: how to write a first version, then a second one.
struct Target {
    const char* name;
    const char* file;
    std::function<bool(const TempDir&, int version, std::string* error)> save;
};

bool SaveSettings(const TempDir& dir, int version, std::string* error) {
    show::CShowParam p;
    p.fileVersion = "016002";
    p.title = "version " + std::to_string(version);
    return p.WriteFile(dir / "show.ini", error);
}

bool SaveList(const TempDir& dir, int version, std::string* error) {
    ScriptedMessages yes;
    yes.AnswerNext(true);
    show::PlayList list(&yes);
    list.SetListPath(dir / "list.txt");
    for (int i = 0; i <= version * 40; ++i)
        list.AddFile(dir / ("pictures/p" + std::to_string(i) + ".jpg"));
    return list.SaveListFile(error);
}

bool SaveUnscrambled(const TempDir& dir, int version, std::string* error) {
    // The plain copy of a protected picture; a second one goes beside the first.
    const std::string plain = dir / "photo.JPG"; // the extension the header stores
    const std::string bytes(100 + version, static_cast<char>('a' + version));
    dir.Write("source/photo.jpg", bytes);
    picture::CScrambler scrambler;
    std::filesystem::remove(dir / "source/photo.XGS");
    {
        // Only the write of the plain copy is under test.
        FileWriterCalls system;
        ScopedFileWriterCalls installed(system);
        if (!scrambler.ScrambleFile(dir / "source/photo.jpg", ""))
            return false;
    }
    std::filesystem::rename(dir / "source/photo.XGS", dir / "photo.XGS");
    const bool ok = scrambler.UnscrambleFile(dir / "photo.XGS", "");
    std::filesystem::remove(dir / "photo.XGS");
    if (!ok && error)
        *error = picture::CScrambler::StatusMessage(scrambler.status(), plain);
    return ok;
}

const Target kTargets[] = {
    {"settings", "show.ini", SaveSettings},
    {"list", "list.txt", SaveList},
    {"unscrambled picture", "photo.JPG", SaveUnscrambled},
};

struct Fault {
    const char* what;
    Step step;
    int passes;
    int code;
};

const Fault kFaults[] = {
    {"disk full at once", Step::Write, 0, ENOSPC},
    {"disk full half way", Step::Write, 3, ENOSPC},
    {"stick pulled before sync", Step::Sync, 0, EIO},
    {"error reported on close", Step::Close, 0, EIO},
    {"no second name allowed", Step::Link, 0, EPERM},
    {"rename refused", Step::Rename, 0, EXDEV},
};

TEST(SaveFaults, AFailingCallKeepsTheOldFileTellsWhyAndLeavesNothing) {
    for (const Target& target : kTargets) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(target.name) + ": " + fault.what);
            TempDir dir;
            if (fault.step == Step::Link && !HasUnnamedFiles(dir.path()))
                continue; // named temporary files need no second name
            std::string error;
            ASSERT_TRUE(target.save(dir, 1, &error)) << error;
            const std::string before = ReadWholeFile(dir / target.file);
            std::set<std::string> names = NamesIn(dir.path());

            FailingCalls calls(fault.step, fault.passes, fault.code);
            bool saved = true;
            {
                ScopedFileWriterCalls installed(calls);
                saved = target.save(dir, 2, &error);
            }
            EXPECT_FALSE(saved);
            EXPECT_FALSE(error.empty()) << "the caller learns why";
            EXPECT_EQ(ReadWholeFile(dir / target.file), before);
            // An image list may have kept its backup: a copy of the old list.
            std::set<std::string> after = NamesIn(dir.path());
            if (after.count("list.bak") && !names.count("list.bak")) {
                EXPECT_EQ(ReadWholeFile(dir / "list.bak"), before);
                after.erase("list.bak");
            }
            EXPECT_EQ(after, names) << "no temporary file is left";
        }
    }
}

TEST(SaveFaults, TheWriterErrorNamesTheCause) {
    TempDir dir;
    FailingCalls calls(Step::Write, 0, ENOSPC);
    ScopedFileWriterCalls installed(calls);
    std::string error;
    EXPECT_FALSE(show::WriteFileAtomically(dir / "a.txt", "text", &error));
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_NE(error.find(dir / "a.txt"), std::string::npos) << error;
}

TEST(SaveFaults, AFolderOfTheSameNameStaysAndIsNamed) {
    for (const Target& target : kTargets) {
        SCOPED_TRACE(target.name);
        TempDir dir;
        dir.MakeFolder(std::string(target.file) + "/inside");
        std::string error;
        if (std::string_view(target.file) == "photo.JPG") {
            // Unscrambling never writes over a name that is taken: it takes the next one.
            EXPECT_TRUE(target.save(dir, 1, &error)) << error;
            EXPECT_TRUE(std::filesystem::is_regular_file(dir / "photo1.JPG"));
        } else {
            EXPECT_FALSE(target.save(dir, 1, &error));
            EXPECT_FALSE(error.empty());
        }
        EXPECT_TRUE(std::filesystem::is_directory(dir / (std::string(target.file) + "/inside")));
    }
}

TEST(SaveFaults, ADeviceIsWrittenInPlaceAndItsErrorsReachTheCaller) {
    if (!std::filesystem::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    std::string error;
    EXPECT_FALSE(show::WriteFileAtomically("/dev/full", "bytes", &error));
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device stays a device";
    EXPECT_TRUE(show::WriteFileAtomically("/dev/null", "bytes", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // An image list saved onto the device asks, finds nothing to keep, and fails.
    ScriptedMessages yes;
    yes.AnswerNext(true);
    show::PlayList list(&yes);
    list.SetListPath("/dev/full");
    list.AddFile("/pictures/a.jpg");
    EXPECT_FALSE(list.SaveListFile(&error));
    EXPECT_FALSE(std::filesystem::exists("/dev/full.bak"));
}

// A show from a stranger may hold a link where the writer will write,
// aimed at a file of the user's (an existing one, one not there yet, a
// folder). The writer refuses every one and names it; told to replace the
// link, it replaces the link itself and never touches what it points to.
struct LinkCase {
    const char* name;
    const char* target; ///< relative to the link's folder
    std::function<void(const TempDir&)> plant;
};

const LinkCase kLinkCases[] = {
    {"a link to a file", "../home/.bashrc",
     [](const TempDir& dir) { dir.Write("home/.bashrc", "the user's own"); }},
    {"a dangling link", "../home/evil.pth", [](const TempDir& dir) { dir.MakeFolder("home"); }},
    {"a link to a folder", "../home",
     [](const TempDir& dir) { dir.Write("home/.bashrc", "the user's own"); }},
};

// Everything under home/, name and bytes, to tell that nothing there changed.
std::map<std::string, std::string> HomeOf(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "home"))
        files[entry.path().string()] =
            entry.is_regular_file() ? ReadWholeFile(entry.path().string()) : "(folder)";
    return files;
}

TEST(SaveFaults, ALinkAtTheDestinationIsRefusedOrReplacedButNeverWrittenThrough) {
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.plant(dir);
        dir.MakeFolder("show");
        std::filesystem::create_symlink(c.target, dir / "show/evil.XGS");
        const auto before = HomeOf(dir);
        std::string error;
        const show::WriteOutcome written =
            show::WriteFileAtomically(dir / "show/evil.XGS", "attacker's bytes", &error);
        EXPECT_FALSE(written);
        EXPECT_EQ(written.failure(), show::WriteFailure::Link);
        EXPECT_NE(error.find(dir / "show/evil.XGS"), std::string::npos) << error;
        EXPECT_NE(error.find("link"), std::string::npos) << error;
        EXPECT_EQ(HomeOf(dir), before);
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "show/evil.XGS"));
        EXPECT_EQ(NamesIn(dir / "show"), (std::set<std::string>{"evil.XGS"}));
        // Executable programs copied onto a medium are refused the same way.
        EXPECT_FALSE(show::WriteFileAtomically(dir / "show/evil.XGS", "x", nullptr,
                                               {show::NewFileAccess::Executable, false}));
        EXPECT_EQ(HomeOf(dir), before);

        // Told to (the user said Yes), the link itself gives way to the file.
        ASSERT_TRUE(show::WriteFileAtomically(dir / "show/evil.XGS", "new list", &error,
                                              {show::NewFileAccess::Usual, true}))
            << error;
        EXPECT_FALSE(std::filesystem::is_symlink(dir / "show/evil.XGS"));
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "show/evil.XGS"));
        EXPECT_EQ(ReadWholeFile(dir / "show/evil.XGS"), "new list");
        EXPECT_EQ(HomeOf(dir), before);
        EXPECT_EQ(NamesIn(dir / "show"), (std::set<std::string>{"evil.XGS"}));
    }
}

TEST(SaveFaults, ALinkAsTheBackupOrAsTheFileKeepsNoCopyThroughIt) {
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.plant(dir);
        dir.Write("show/list.txt", "old list");
        std::filesystem::create_symlink(c.target, dir / "show/list.bak");
        const auto before = HomeOf(dir);
        for (bool withLinks : {true, false}) {
            SCOPED_TRACE(withLinks ? "second names" : "copy");
            FailingCalls noLinks(Step::Link, 0, EPERM, 1);
            FileWriterCalls system;
            ScopedFileWriterCalls installed(withLinks ? system : noLinks);
            std::string error;
            const show::WriteOutcome kept =
                show::KeepBackup(dir / "show/list.txt", dir / "show/list.bak", &error);
            EXPECT_TRUE(kept.LinkInTheWay()) << error;
            EXPECT_NE(error.find(dir / "show/list.bak"), std::string::npos) << error;
            EXPECT_TRUE(std::filesystem::is_symlink(dir / "show/list.bak"));
            EXPECT_EQ(HomeOf(dir), before);
        }
        // Told to, the backup replaces the link itself.
        ASSERT_TRUE(show::KeepBackup(dir / "show/list.txt", dir / "show/list.bak", nullptr,
                                     {show::NewFileAccess::Usual, true}));
        EXPECT_FALSE(std::filesystem::is_symlink(dir / "show/list.bak"));
        EXPECT_EQ(ReadWholeFile(dir / "show/list.bak"), "old list");
        EXPECT_EQ(ReadWholeFile(dir / "show/list.txt"), "old list");
        EXPECT_EQ(HomeOf(dir), before);
    }
    // A link as the file has nothing of ours to keep: its target is not
    // brought into the show's folder under the backup's name.
    TempDir dir;
    dir.Write("home/.bashrc", "the user's own");
    dir.MakeFolder("show");
    std::filesystem::create_symlink("../home/.bashrc", dir / "show/list.txt");
    EXPECT_TRUE(show::KeepBackup(dir / "show/list.txt", dir / "show/list.bak").LinkInTheWay());
    EXPECT_FALSE(std::filesystem::exists(dir / "show/list.bak"));
}

TEST(SaveFaults, ReplacingAFileKeepsItsPermissions) {
    TempDir dir;
    dir.Write("show.ini", "old");
    ::chmod((dir / "show.ini").c_str(), 0640);
    ASSERT_TRUE(show::WriteFileAtomically(dir / "show.ini", "new"));
    EXPECT_EQ(ReadWholeFile(dir / "show.ini"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "show.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Runs `body` in a child that cannot write where root could: root passes
// every permission check, so a read-only folder only stops a plain user.
int RunUnprivileged(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(SaveFaults, AReadOnlyFolderKeepsItsFilesAndTellsWhy) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    dir.Write("shows/show.ini", "old settings");
    dir.Write("shows/list.txt", "old list\r\n");
    ::chmod((dir / "shows").c_str(), 0555);
    ::chmod((dir / "shows/show.ini").c_str(), 0666);
    ::chmod((dir / "shows/list.txt").c_str(), 0666);
    const int result = RunUnprivileged([&] {
        std::string error;
        if (show::WriteFileAtomically(dir / "shows/show.ini", "new", &error) || error.empty())
            return 1;
        ScriptedMessages yes;
        yes.AnswerNext(true);
        show::PlayList list(&yes);
        list.SetListPath(dir / "shows/list.txt");
        list.AddFile(dir / "shows/a.jpg");
        error.clear();
        return list.SaveListFile(&error) || error.empty() ? 2 : 0;
    });
    ::chmod((dir / "shows").c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadWholeFile(dir / "shows/show.ini"), "old settings");
    EXPECT_EQ(ReadWholeFile(dir / "shows/list.txt"), "old list\r\n");
    EXPECT_EQ(NamesIn(dir / "shows"), (std::set<std::string>{"list.txt", "show.ini"}));
}

/// Stops the writer for good after its first piece of a file, telling the
/// parent through a pipe that the file is half written.
class StallingCalls final : public FileWriterCalls {
public:
    explicit StallingCalls(int signalFd) : signalFd_(signalFd) {}
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        const ssize_t written = FileWriterCalls::Write(fd, data, std::min<std::size_t>(size, 4096));
        if (++writes_ == 2) {
            const char ready = 'w';
            (void)!::write(signalFd_, &ready, 1);
            for (;;)
                ::pause();
        }
        return written;
    }

private:
    int signalFd_;
    int writes_ = 0;
};

TEST(SaveFaults, AWriterKilledInTheMiddleOfALargeListLeavesTheOldList) {
    TempDir dir;
    if (!HasUnnamedFiles(dir.path()))
        GTEST_SKIP() << "this file system keeps a killed writer's temporary file";
    ASSERT_TRUE(SaveList(dir, 1, nullptr));
    const std::string before = ReadWholeFile(dir / "list.txt");
    const std::set<std::string> names = NamesIn(dir.path());

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        StallingCalls calls(pipeFds[1]);
        ScopedFileWriterCalls installed(calls);
        ScriptedMessages yes;
        yes.AnswerNext(true);
        show::PlayList list(&yes);
        list.SetListPath(dir / "list.txt");
        for (int i = 0; i < 200000; ++i)
            list.AddFile(dir /
                         ("pictures/a-rather-long-picture-name-" + std::to_string(i) + ".jpg"));
        list.SaveListFile();
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1) << "the child started writing";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(ReadWholeFile(dir / "list.txt"), before);
    std::set<std::string> after = NamesIn(dir.path());
    ASSERT_TRUE(after.count("list.bak")) << "the backup was made before the write";
    EXPECT_EQ(ReadWholeFile(dir / "list.bak"), before);
    after.erase("list.bak");
    EXPECT_EQ(after, names) << "no temporary file is left";
    show::PlayList reread;
    reread.LoadListFile(dir / "list.txt");
    EXPECT_TRUE(reread.IsIntact());
}

TEST(SaveFaults, TheBackupIsACopyAndTheListStaysInPlace) {
    TempDir dir;
    dir.MakeFolder("my.txt shows");
    const std::string listPath = dir / "my.txt shows/list.txt";
    dir.Write("my.txt shows/list.txt", "old\r\n");
    for (bool withLinks : {true, false}) {
        SCOPED_TRACE(withLinks ? "second names" : "copy");
        FailingCalls noLinks(Step::Link, 0, EPERM, 1); // the backup's second name only
        FileWriterCalls system;
        ScopedFileWriterCalls installed(withLinks ? system : noLinks);
        std::string error;
        ASSERT_TRUE(show::KeepBackup(listPath, dir / "my.txt shows/list.bak", &error)) << error;
        EXPECT_EQ(ReadWholeFile(listPath), "old\r\n");
        EXPECT_EQ(ReadWholeFile(dir / "my.txt shows/list.bak"), "old\r\n");
    }
    // The backup name is made from the file name, not from the folder's ".txt".
    ScriptedMessages yes;
    yes.AnswerNext(true);
    show::PlayList list(&yes);
    list.SetListPath(listPath);
    list.AddFile(dir / "my.txt shows/a.jpg");
    std::filesystem::remove(dir / "my.txt shows/list.bak");
    ASSERT_TRUE(list.SaveListFile());
    EXPECT_EQ(ReadWholeFile(dir / "my.txt shows/list.bak"), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "my.bak"));
}

} // namespace

namespace {

/// Reads and writes as the system does, but records the largest block asked
/// for and can end the source early, fail a read or stop writing.
class CopyCalls final : public FileWriterCalls {
public:
    int readsBeforeEnd = -1;   ///< reads that get bytes before one returns 0 (end of file)
    int readsBeforeError = -1; ///< reads that get bytes before one fails with EIO
    int writesBeforeFull = -1; ///< writes that pass before one writes nothing
    std::size_t largestRead = 0;

    ssize_t Read(int fd, void* data, std::size_t size) override {
        largestRead = std::max(largestRead, size);
        if (readsBeforeEnd == 0)
            return 0;
        if (readsBeforeError == 0)
            return (errno = EIO, -1);
        --readsBeforeEnd;
        --readsBeforeError;
        return FileWriterCalls::Read(fd, data, size);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (writesBeforeFull-- == 0)
            return 0;
        return FileWriterCalls::Write(fd, data, size);
    }
};

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
}

} // namespace

TEST(CopyFile, CopiesInBoundedBlocksAndMakesOwnerOnlyFiles) {
    TempDir dir;
    const std::string bytes = Pattern((5u << 20) + 123); // several blocks and a partial one
    const std::string from = dir.Write("big.wav", bytes);
    CopyCalls calls;
    ScopedFileWriterCalls installed(calls);
    std::string error;
    ASSERT_TRUE(show::CopyFileAtomically(from, dir / "copy.wav", 1u << 30, &error,
                                         {show::NewFileAccess::OwnerOnly}))
        << error;
    EXPECT_EQ(ReadWholeFile(dir / "copy.wav"), bytes);
    EXPECT_LE(calls.largestRead, std::size_t{1} << 20) << "the copy never holds the whole file";
    struct stat st {};
    ASSERT_EQ(::stat((dir / "copy.wav").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An empty file is copied as one.
    dir.Write("empty.wav", "");
    EXPECT_TRUE(show::CopyFileAtomically(dir / "empty.wav", dir / "empty-copy.wav", 10));
    EXPECT_EQ(ReadWholeFile(dir / "empty-copy.wav"), "");
}

TEST(CopyFile, AShortReadAWriteThatStopsOrASourceTooLargeFailsAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(CopyCalls&)> arrange;
        std::uint64_t limit;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"the source ends before its size", [](CopyCalls& c) { c.readsBeforeEnd = 1; }, 1u << 30,
         "to its end"},
        {"the source ends at once", [](CopyCalls& c) { c.readsBeforeEnd = 0; }, 1u << 30, "(0 of"},
        {"a read fails", [](CopyCalls& c) { c.readsBeforeError = 2; }, 1u << 30, "cannot read"},
        {"a write writes nothing", [](CopyCalls& c) { c.writesBeforeFull = 1; }, 1u << 30,
         "cannot write"},
        {"the source is larger than allowed", [](CopyCalls&) {}, 1u << 20, "more than"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string from = dir.Write("source.wav", Pattern(3u << 20));
        const std::string to = dir.Write("copy.wav", "the old copy");
        const std::set<std::string> before = NamesIn(dir.path());
        CopyCalls calls;
        c.arrange(calls);
        ScopedFileWriterCalls installed(calls);
        std::string error;
        EXPECT_FALSE(show::CopyFileAtomically(from, to, c.limit, &error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(ReadWholeFile(to), "the old copy") << c.what;
        EXPECT_EQ(NamesIn(dir.path()), before) << c.what << ": nothing left behind";
    }
}

TEST(CopyFile, RefusesWhatIsNoFile) {
    TempDir dir;
    dir.MakeFolder("folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const char* name : {"folder", "fifo", "missing"}) {
        std::string error;
        EXPECT_FALSE(show::CopyFileAtomically(dir / name, dir / "copy", 1u << 20, &error)) << name;
        EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(dir / "copy")) << name;
    }
}
