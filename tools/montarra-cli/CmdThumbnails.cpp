// montarra-cli thumbnails FOLDER... [--recursive] [--size normal|large]: fills
// the desktop's shared thumbnail cache for the pictures of folders, on every
// core, as a user runs it once over a photo collection.

#include "CliCommand.h"
#include "CliInterrupt.h"

#include "authoring/views/ThumbnailCache.h"
#include "kit/core/ShowPath.h"
#include "picture/core/PictureWorker.h"
#include "show/PictureTest.h"
#include "show/PlayList.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Shared by the pool's jobs and the waiting main thread; the mutex guards every counter. A job
// adds one outcome and one to done under a single lock, so done is the sum of made, current,
// failed and skipped whenever the lock is free.
struct Tally {
    std::mutex mutex;
    std::condition_variable settled;
    std::size_t done = 0;
    std::size_t made = 0;
    std::size_t current = 0;
    std::size_t failed = 0;
    std::size_t skipped = 0;
};

/// The pictures a folder show of `folder` would show, as full paths.
std::vector<std::string> PicturesOf(const std::string& folder, bool recursive) {
    show::PlayList list;
    list.AddFolder(kit::AbsoluteFromCurrent(folder), "", recursive);
    std::vector<std::string> pictures;
    // An entry is kept only if a picture path can be taken from its line and PictureTest accepts
    // that path; other lines are dropped without a message.
    for (const std::string& line : list.Entries().Lines()) {
        std::string path;
        if (show::PlayList::PicturePathOf(line, path) && show::PictureTest::Accepts(path))
            pictures.push_back(path);
    }
    return pictures;
}

// Reads the options, gathers the pictures of all folders, submits one job for each picture and
// waits for the tally to fill. Options may stand before or after the folders, since they take
// effect only once the whole argument list has been read.
int RunThumbnails(const std::vector<std::string>& args) {
    bool recursive = false;
    int box = 128;
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--recursive") {
            recursive = true;
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            // The increment consumes the value, so the loop does not take it for a folder. When
            // --size is repeated, the last one counts.
            const std::string& size = args[++i];
            if (size == "normal")
                box = 128;
            else if (size == "large")
                box = 256;
            else
                return cli::UsageError("thumbnails");
        } else if (args[i].rfind("--", 0) == 0) {
            // Unknown options end here, and so does --size as the last argument, because the
            // branch above needs a value after it. Only a double dash is tested: "-x" is taken as
            // a folder name.
            return cli::UsageError("thumbnails");
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.empty())
        return cli::UsageError("thumbnails");
    std::vector<std::string> pictures;
    bool missing = false;
    for (const std::string& folder : folders) {
        // A missing folder does not stop the others; it is remembered and turns the exit code into
        // a failure at the end.
        if (!kit::IsDirectory(folder)) {
            cli::PrintError("not a folder: " + folder);
            missing = true;
            continue;
        }
        for (std::string& path : PicturesOf(folder, recursive))
            pictures.push_back(std::move(path));
    }

    const authoring::ThumbnailCache cache = authoring::ThumbnailCache::ForUser();
    if (cache.root().empty()) {
        cli::PrintError("no thumbnail cache: neither XDG_CACHE_HOME nor HOME is set");
        return cli::kExitFailed;
    }
    // Created before the first job is submitted, because both the jobs and the wait loop below
    // poll Interrupted().
    const cli::InterruptCatch interrupt;
    picture::PictureWorker& pool = picture::PictureWorker::Shared();
    // The jobs hold references to this tally and to the cache, both local to this function, so it
    // must not return while a job can still run. The path and box size are copied into each job.
    Tally tally;
    std::vector<std::uint64_t> tickets;
    tickets.reserve(pictures.size());
    for (const std::string& path : pictures) {
        tickets.push_back(
            pool.Submit(picture::PicturePriority::Thumbnail, {},
                        [&cache, &tally, path, box](const std::atomic<bool>& cancelled) {
                            // Starts as NotCached so that a job which finds itself cancelled or
                            // interrupted makes no thumbnail and is counted as skipped.
                            authoring::CacheFill fill = authoring::CacheFill::NotCached;
                            if (!cancelled.load() && !cli::InterruptCatch::Interrupted())
                                cache.Thumbnail(path, {}, box, authoring::MakeThumbnail, &fill);
                            // Locked only after the thumbnail work, which would otherwise run one
                            // picture at a time. The error line is printed under the lock too, so
                            // messages of two jobs do not mix.
                            std::lock_guard lock(tally.mutex);
                            switch (fill) {
                            case authoring::CacheFill::Made:
                                ++tally.made;
                                break;
                            case authoring::CacheFill::Current:
                                ++tally.current;
                                break;
                            case authoring::CacheFill::Failed:
                                ++tally.failed;
                                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                                break;
                            case authoring::CacheFill::NotCached:
                                ++tally.skipped;
                                break;
                            }
                            ++tally.done;
                            tally.settled.notify_all();
                            return picture::PictureWorker::Result();
                        },
                        {}));
    }
    // Progress about once a percent, from the main thread only.
    const std::size_t total = pictures.size();
    // With 2500 pictures the step is 25. With 40 the division gives 0, which is raised to 1, so
    // that progress waits for at least one more finished picture.
    const std::size_t step = std::max<std::size_t>(1, total / 100);
    std::size_t reported = 0;
    bool interrupted = false;
    {
        // This lock lives only in the inner block. Held any longer, it would stop the jobs at
        // their own lock while WaitIdle below waits for them.
        std::unique_lock lock(tally.mutex);
        while (tally.done < total) {
            // Waiting releases the lock so that jobs can count. An interrupt does not signal the
            // condition, so the 200 ms limit is what gets the flag looked at while a slow picture
            // is being decoded.
            tally.settled.wait_for(lock, std::chrono::milliseconds(200));
            // With a step of 25, a line at 27 is followed by the next at 52 or later. The second
            // test prints the final count even when the last stretch is shorter than a step.
            if (tally.done >= reported + step || tally.done == total) {
                reported = tally.done;
                std::fprintf(stderr, "thumbnails: %zu of %zu\n", tally.done, total);
            }
            if (cli::InterruptCatch::Interrupted()) {
                interrupted = true;
                break;
            }
        }
    }
    if (interrupted) {
        for (const std::uint64_t ticket : tickets)
            pool.Cancel(ticket);
    }
    // Needed after an interrupt as well: the loop was left early, and jobs already running still
    // write to the tally.
    pool.WaitIdle();
    std::lock_guard lock(tally.mutex);
    std::printf("made=%zu\ncurrent=%zu\nfailed=%zu\nskipped=%zu\n", tally.made, tally.current,
                tally.failed, tally.skipped);
    std::fprintf(stderr, "%zu made, %zu already current, %zu failed%s\n", tally.made, tally.current,
                 tally.failed, interrupted ? " (interrupted)" : "");
    // Skipped pictures alone do not make the command fail; a missing folder, a failed picture or
    // an interrupt does.
    return missing || tally.failed > 0 || interrupted ? cli::kExitFailed : cli::kExitOk;
}

const cli::CliCommandRegistration kThumbnails(
    {"thumbnails", "FOLDER... [--recursive] [--size normal|large]", RunThumbnails,
     "Fills the desktop's shared thumbnail cache (normal: 128 pixels, large: 256) for the\n"
     "pictures of the folders, on every core. Progress goes to standard error; the counts\n"
     "made=, current= (already current), failed= and skipped= (protected pictures and\n"
     "videos, which never enter the cache) to standard output.\n"});

} // namespace
