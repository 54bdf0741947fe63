/*
 * Runs picture work on a pool of threads and hands each result to those who asked for it. Submit
 * joins a request to a live job with the same key or queues a new one. Run takes the first queued
 * job that its class's limit allows, works on it without the lock and passes the result to
 * Deliver, which calls the waiters one by one on that worker thread. The queue, the maps and the
 * counters are shared under mutex_.
 */
#include "picture/core/PictureWorker.h"

#include <climits>
#include <cstdlib>

namespace picture {

// Shared by the queue, the maps and the thread running it, so it lives until the last of them lets
// go. Its priority, queued state and waiters change only under the worker's mutex.
struct PictureWorker::Job {
    PictureKey key;
    Work work;
    int priority = 0;
    std::uint64_t sequence = 0;
    bool queued = false;
    /// The tickets waiting for the result, in the order they asked.
    std::vector<std::pair<std::uint64_t, Done>> waiters;
    /// The ticket whose callback runs now; Cancel waits for it.
    std::uint64_t delivering = 0;
    // Atomic because running work polls it without the lock.
    std::atomic<bool> cancelled{false};
};

namespace {
// Lets code deep inside a job ask whether to stop without being handed the flag; null on a thread
// that is not running work.
thread_local const std::atomic<bool>* runningCancelled = nullptr;
} // namespace

bool PictureWorkCancelled() {
    return runningCancelled && runningCancelled->load(std::memory_order_relaxed);
}

// Symbolic links to one file resolve to the same path. A path that cannot be resolved comes back
// as given.
std::string RealPicturePath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

PictureWorker::PictureWorker(int threads) {
    if (threads <= 0)
        threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threads <= 0)
        threads = 1;
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Run(); });
}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& [ticket, job] : byTicket_)
            job->cancelled.store(true);
        queue_.clear();
    }
    // The lock is released before joining, since the threads need it to see stopping_ and leave.
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

PictureWorker& PictureWorker::Shared() {
    static PictureWorker shared;
    return shared;
}

// Call with mutex_ held. The fresh sequence number keeps jobs of equal priority from replacing
// each other in the map.
void PictureWorker::Enqueue(const std::shared_ptr<Job>& job) {
    job->sequence = nextSequence_++;
    job->queued = true;
    queue_[{job->priority, job->sequence}] = job;
}

std::uint64_t PictureWorker::Submit(PicturePriority priority, PictureKey key, Work work,
                                    Done done) {
    std::lock_guard lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    const int rank = static_cast<int>(priority);
    std::shared_ptr<Job> job;
    // A request without a real path is never shared. One that joins an existing job gets that
    // job's result, and its own work is dropped.
    if (!key.realPath.empty()) {
        if (const auto it = byKey_.find(key); it != byKey_.end() && !it->second->cancelled.load())
            job = it->second;
    }
    if (job) {
        if (job->queued && rank < job->priority) {
            // The entry must go while priority and sequence still hold the values it was filed
            // under. A running job is left as it is.
            queue_.erase({job->priority, job->sequence});
            job->priority = rank;
            Enqueue(job);
        }
    } else {
        job = std::make_shared<Job>();
        job->key = std::move(key);
        job->work = std::move(work);
        job->priority = rank;
        if (!job->key.realPath.empty())
            byKey_[job->key] = job;
        if (!stopping_)
            Enqueue(job);
    }
    job->waiters.emplace_back(ticket, std::move(done));
    byTicket_[ticket] = job;
    wake_.notify_one();
    return ticket;
}

void PictureWorker::Cancel(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    const auto it = byTicket_.find(ticket);
    if (it == byTicket_.end())
        return;
    const std::shared_ptr<Job> job = it->second;
    byTicket_.erase(it);
    std::erase_if(job->waiters, [ticket](const auto& w) { return w.first == ticket; });
    settled_.wait(lock, [&] { return job->delivering != ticket; });
    // Others still want the result, so the job goes on; only the last one to leave stops it.
    if (!job->waiters.empty() || job->delivering != 0)
        return;
    job->cancelled.store(true);
    if (job->queued) {
        queue_.erase({job->priority, job->sequence});
        job->queued = false;
        settled_.notify_all();
    }
    // A newer job may have taken over the key, so the entry goes only if it still points to this
    // job.
    if (const auto k = byKey_.find(job->key); k != byKey_.end() && k->second == job)
        byKey_.erase(k);
}

void PictureWorker::Deliver(const std::shared_ptr<Job>& job, const Result& result) {
    std::unique_lock lock(mutex_);
    // Later requests for the same picture start a decode of their own.
    if (const auto k = byKey_.find(job->key); k != byKey_.end() && k->second == job)
        byKey_.erase(k);
    while (!job->waiters.empty()) {
        // The waiter is moved out of the list before unlocking, because other threads may change
        // the list while the callback runs. Without the lock held, a callback can itself call
        // Submit or Cancel.
        auto [ticket, done] = std::move(job->waiters.front());
        job->waiters.erase(job->waiters.begin());
        byTicket_.erase(ticket);
        job->delivering = ticket;
        lock.unlock();
        if (done)
            done(result);
        lock.lock();
        job->delivering = 0;
        settled_.notify_all();
    }
}

void PictureWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || NextRunnable() != queue_.end(); });
        if (stopping_)
            return;
        const auto next = NextRunnable();
        const std::shared_ptr<Job> job = next->second;
        queue_.erase(next);
        job->queued = false;
        // The class it started in, whatever a later asker raises it to.
        const int rank = job->priority;
        ++running_[rank];
        ++busy_;
        lock.unlock();
        runningCancelled = &job->cancelled;
        // A job without work still delivers, with a default Result.
        Result result = job->work ? job->work(job->cancelled) : Result();
        runningCancelled = nullptr;
        if (!job->cancelled.load())
            Deliver(job, result);
        lock.lock();
        --running_[rank];
        --busy_;
        settled_.notify_all();
        // A job held back by its class's limit may go now.
        if (limit_[rank] > 0)
            wake_.notify_all();
    }
}

// Call with mutex_ held. A limit of 0 means none; with a limit of 2 and two running, that class's
// jobs are skipped until one ends. Gives end() when nothing may start.
std::map<PictureWorker::QueueKey, std::shared_ptr<PictureWorker::Job>>::iterator
PictureWorker::NextRunnable() {
    auto it = queue_.begin();
    while (it != queue_.end() && limit_[it->second->priority] > 0 &&
           running_[it->second->priority] >= limit_[it->second->priority])
        ++it;
    return it;
}

// Lowering the limit stops no running job; it only holds back new ones.
void PictureWorker::SetRunningLimit(PicturePriority priority, int count) {
    {
        std::lock_guard lock(mutex_);
        limit_[static_cast<int>(priority)] = count < 0 ? 0 : count;
    }
    wake_.notify_all();
}

// Must not be called from work or a callback: the job of that thread still counts in busy_, so the
// wait would not end.
void PictureWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return busy_ == 0 && (queue_.empty() || stopping_); });
}

int PictureWorker::Queued() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

} // namespace picture
