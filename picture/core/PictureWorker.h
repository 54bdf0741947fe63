#pragma once
// The one pool that decodes pictures for every part of the suite: the show
// window, its read-ahead, the thumbnailer and the publishers. One thread per
// core; the picture on screen goes before its neighbours, those before
// thumbnails, thumbnails before publishing. Requests for the same picture at
// the same size and password share one decode. No Qt: results are whatever
// the job makes, handed to the caller's callback on the worker thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace picture {

/// Lower goes first.
enum class PicturePriority { OnScreen = 0, Near = 1, Thumbnail = 2, Publishing = 3 };

/// What makes two requests one decode: the file as the disk knows it, the
/// size it is decoded for, the password it is opened with. A key with an
/// empty path is never shared.
struct PictureKey {
    std::string realPath;
    int width = 0;
    int height = 0;
    std::string password;
    /// A purpose ("show", "thumbnail 128"): different makers of the same file
    /// are different results.
    std::string kind;
    auto Tie() const { return std::tie(realPath, width, height, password, kind); }
    bool operator<(const PictureKey& other) const { return Tie() < other.Tie(); }
};

/// Whether the job this thread runs for a PictureWorker is no longer wanted;
/// false off the pool. A decode looks at it between rows, so a picture
/// stepped past gives its memory back before it is finished.
bool PictureWorkCancelled();

/// `path` with links, "." and ".." resolved; `path` itself when it cannot be.
std::string RealPicturePath(const std::string& path);

class PictureWorker {
public:
    using Result = std::shared_ptr<const void>;
    /// Runs on a worker thread; `cancelled` turns true when nobody wants the
    /// result any more, so a long job may stop early.
    using Work = std::function<Result(const std::atomic<bool>& cancelled)>;
    /// Called on the worker thread with the job's result, unless cancelled first.
    using Done = std::function<void(const Result&)>;

    /// `threads` workers; 0 means one per core.
    explicit PictureWorker(int threads = 0);
    /// Drops what waits, lets running jobs end (their results go nowhere).
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    /// The process's pool.
    static PictureWorker& Shared();

    /// Queues `work`, or joins a queued or running request with the same key
    /// (raising its priority when this one is more urgent). Returns the
    /// ticket that Cancel takes, never 0.
    std::uint64_t Submit(PicturePriority priority, PictureKey key, Work work, Done done);
    /// `ticket`'s callback is not called after this returns (it waits when
    /// the callback runs right now, so never call it from that callback). A
    /// job nobody waits for any more is dropped, or told to stop.
    void Cancel(std::uint64_t ticket);
    /// Blocks until nothing is queued or running.
    void WaitIdle();

    /// At most `count` jobs of `priority` run at once (0: no limit, the
    /// default); the others wait while other work goes on. The show window
    /// keeps its read-ahead to one picture decoding, so holding a key down
    /// does not fill memory with decodes it steps past.
    void SetRunningLimit(PicturePriority priority, int count);

    int Threads() const { return static_cast<int>(threads_.size()); }
    /// Jobs queued and not started, for tests.
    int Queued() const;

private:
    struct Job;
    using QueueKey = std::tuple<int, std::uint64_t>;
    static constexpr int kPriorities = 4;
    void Run();
    /// The first queued job whose priority is under its limit, or end.
    std::map<QueueKey, std::shared_ptr<Job>>::iterator NextRunnable();
    void Enqueue(const std::shared_ptr<Job>& job);
    void Deliver(const std::shared_ptr<Job>& job, const Result& result);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    bool stopping_ = false;
    int busy_ = 0;
    int running_[kPriorities] = {};
    int limit_[kPriorities] = {};
    std::uint64_t nextTicket_ = 1;
    std::uint64_t nextSequence_ = 1;
    std::map<QueueKey, std::shared_ptr<Job>> queue_;
    std::map<PictureKey, std::shared_ptr<Job>> byKey_;
    std::map<std::uint64_t, std::shared_ptr<Job>> byTicket_;
    std::vector<std::thread> threads_;
};

} // namespace picture
