#pragma once
// The first picture of a show started from the command line, read and
// decoded on the picture worker while the program connects to the window
// system and builds its windows. The show window's loader takes it instead
// of loading the file itself, so the first paint need not wait for it.

#include "kit/core/Rect.h"
#include "picture/PictureDecoder.h"
#include "show/CShowParam.h"

#include <QSize>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

namespace player {

class FirstPictureFetch {
public:
    struct Fetched {
        picture::DecodedPicture decoded;
        /// The file's length.
        std::size_t byteCount = 0;
    };

    /// Starts finding and reading the first picture of the show `settings`
    /// describe; relative paths start from `showFolder`, which must be absolute.
    FirstPictureFetch(show::CShowParam settings, std::string showFolder);
    /// Waits for the fetch, which stops early when nobody gave it a desktop.
    ~FirstPictureFetch();
    FirstPictureFetch(const FirstPictureFetch&) = delete;
    FirstPictureFetch& operator=(const FirstPictureFetch&) = delete;

    /// The desktop the show window will cover: the picture is decoded for the
    /// window's picture area there. Until then the thread only reads the file.
    void SetDesktop(const kit::Rect& desktop);

    /// The decoded picture, once: when `path` names the file read ahead, it
    /// was decoded for `sizeHint` and decoding succeeded (failures are the
    /// ordinary load's to report). Waits for the thread to finish.
    std::optional<Fetched> Take(const std::string& path, QSize sizeHint);
    /// Whether Take would return the picture; waits for the thread as Take does.
    bool Holds(const std::string& path, QSize sizeHint);

    /// Whether the show's first picture is one read ahead: a plain picture
    /// file in a format decoded without a helper program.
    static bool ReadsAhead(const std::string& path);

private:
    void Run();
    /// Reads and decodes; nothing when the picture is not one to read ahead.
    std::optional<Fetched> Fetch();
    /// Blocks until a desktop is set or the fetch is given up.
    std::optional<kit::Rect> WaitForDesktop();
    /// Waits for the thread to end, giving it up first when it has no desktop.
    void WaitUntilDone(std::unique_lock<std::mutex>& lock);
    /// With the lock held: the thread is done and holds `path` decoded for `sizeHint`.
    bool HoldsLocked(const std::string& path, QSize sizeHint) const;

    const show::CShowParam settings_;
    const std::string showFolder_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<kit::Rect> desktop_;
    bool givenUp_ = false;
    bool done_ = false;
    std::string path_;
    QSize hint_;
    std::optional<Fetched> fetched_;
    bool ended_ = false;
};

} // namespace player
