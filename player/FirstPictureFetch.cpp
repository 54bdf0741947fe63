/*
 * Loads a show's first picture on the picture worker while the program starts up. The constructor
 * submits Run, which calls Fetch: it finds the first entry, reads the file, waits for SetDesktop,
 * then decodes for the window's picture area. Holds and Take block until Run is done and match the
 * result by resolved path and exact size hint. The state passed between threads is guarded by
 * mutex_, and changed_ signals each change. SetDesktop has to come before Holds or Take, since
 * those give the fetch up when no desktop is known.
 */
#include "player/FirstPictureFetch.h"

#include "kit/core/ShowPath.h"
#include "picture/CPictureSlot.h"
#include "picture/core/BuiltInPicturePath.h"
#include "picture/core/CScrambler.h"
#include "picture/core/PictureFileReader.h"
#include "picture/core/PictureFormat.h"
#include "picture/core/PictureWorker.h"
#include "player/core/ShowSources.h"
#include "player/core/WindowGeometry.h"

#include <climits>
#include <cstdlib>

namespace player {
namespace {

/// The file a path names, links and "." or ".." resolved; empty when it is missing.
std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

} // namespace

// The task captures this, so it is submitted from the body, when every member exists, and the
// destructor has to outwait it.
FirstPictureFetch::FirstPictureFetch(show::CShowParam settings, std::string showFolder)
    : settings_(std::move(settings)), showFolder_(std::move(showFolder)) {
    // The screen's picture goes first. The fetch waits for the desktop on
    // its worker thread, which the program gives it while starting up.
    picture::PictureWorker::Shared().Submit(picture::PicturePriority::OnScreen, {},
                                            [this](const std::atomic<bool>&) {
                                                Run();
                                                return picture::PictureWorker::Result();
                                            },
                                            {});
}

FirstPictureFetch::~FirstPictureFetch() {
    {
        std::lock_guard lock(mutex_);
        givenUp_ = true;
    }
    changed_.notify_all();
    std::unique_lock lock(mutex_);
    // This also waits for a task that has not started yet, so the worker must still be able to run
    // it.
    changed_.wait(lock, [this] { return ended_; });
}

void FirstPictureFetch::SetDesktop(const kit::Rect& desktop) {
    {
        std::lock_guard lock(mutex_);
        desktop_ = desktop;
    }
    changed_.notify_all();
}

bool FirstPictureFetch::ReadsAhead(const std::string& path) {
    // Videos, built-in pictures and protected files take the ordinary way:
    // the last two need the resources or the show's password.
    return !path.empty() && !picture::CPictureSlot::IsVideoPath(path) &&
           !picture::IsBuiltInPicturePath(path) &&
           !picture::IsProtectedExtension(picture::UpperExtension(path));
}

std::optional<kit::Rect> FirstPictureFetch::WaitForDesktop() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return desktop_.has_value() || givenUp_; });
    // Giving up wins over a desktop already set, so a late destructor call still skips the
    // decoding.
    return givenUp_ ? std::nullopt : desktop_;
}

std::optional<FirstPictureFetch::Fetched> FirstPictureFetch::Fetch() {
    if (showFolder_.empty() || showFolder_.front() != '/')
        return std::nullopt;
    const auto path = FirstEntryPath(ShowSources::Of(settings_), showFolder_);
    if (!path || !ReadsAhead(*path))
        return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        path_ = CanonicalPath(*path);
    }
    picture::PictureFileReader file;
    if (!file.Open(*path))
        return std::nullopt;
    const auto bytes = file.Whole();
    const picture::PictureFormat format = picture::SniffPictureFormat(bytes.data(), bytes.size());
    // Metafiles are drawn by a helper program at the screen's resolution.
    if (format == picture::PictureFormat::Unknown || format == picture::PictureFormat::Wmf ||
        format == picture::PictureFormat::Emf)
        return std::nullopt;
    // Reading comes before this wait, so the file's bytes are already in memory when the desktop
    // arrives.
    const auto desktop = WaitForDesktop();
    if (!desktop)
        return std::nullopt;
    const kit::Rect area = ShowPictureArea(settings_, *desktop);
    const QSize hint(area.Width(), area.Height());
    {
        std::lock_guard lock(mutex_);
        // Recorded even when empty, though the decoder then gets no hint: callers are matched
        // against this exact size.
        hint_ = hint;
    }
    picture::DecodeRequest request;
    if (!hint.isEmpty())
        request.hint = {hint.width(), hint.height()};
    Fetched fetched{picture::DecodePicture(bytes.data(), bytes.size(), request), bytes.size()};
    if (!fetched.decoded.ok())
        return std::nullopt;
    return fetched;
}

void FirstPictureFetch::Run() {
    // Runs without the lock, or SetDesktop could never get in to end the wait inside.
    std::optional<Fetched> fetched = Fetch();
    {
        std::lock_guard lock(mutex_);
        fetched_ = std::move(fetched);
        done_ = true;
        // The last touch of this object: the destructor may go on.
        ended_ = true;
        // Notified under the lock, so the destructor cannot wake and destroy changed_ during the
        // call.
        changed_.notify_all();
    }
}

bool FirstPictureFetch::HoldsLocked(const std::string& path, QSize sizeHint) const {
    // CanonicalPath asks the file system, so it comes last. An empty path_ is refused because any
    // missing file also resolves to an empty path and would match.
    return done_ && fetched_ && hint_ == sizeHint && !path_.empty() && CanonicalPath(path) == path_;
}

void FirstPictureFetch::WaitUntilDone(std::unique_lock<std::mutex>& lock) {
    // Without a desktop the thread would wait for ever.
    if (!desktop_) {
        givenUp_ = true;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return done_; });
}

bool FirstPictureFetch::Holds(const std::string& path, QSize sizeHint) {
    std::unique_lock lock(mutex_);
    WaitUntilDone(lock);
    return HoldsLocked(path, sizeHint);
}

std::optional<FirstPictureFetch::Fetched> FirstPictureFetch::Take(const std::string& path,
                                                                  QSize sizeHint) {
    std::unique_lock lock(mutex_);
    WaitUntilDone(lock);
    if (!HoldsLocked(path, sizeHint))
        return std::nullopt;
    std::optional<Fetched> taken = std::move(fetched_);
    // A moved-from optional still holds a value, so without the reset a second Take would hand out
    // an emptied picture.
    fetched_.reset();
    return taken;
}

} // namespace player
