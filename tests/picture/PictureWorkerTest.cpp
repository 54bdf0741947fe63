/*
 * Drives the worker pool through its queueing, sharing, cancelling and threading rules. The
 * ordering tests use one thread and block it with a gate job, so that the queue can be filled and
 * inspected while nothing else runs; opening the gate lets the queue drain, and WaitIdle() comes
 * before the recorded order is read. The threading tests let jobs meet on a condition variable
 * instead, with a 20 second deadline so that a missing thread shows as a failure and not as a
 * hang.
 */
#include "picture/core/PictureWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using picture::PictureKey;
using picture::PicturePriority;
using picture::PictureWorker;

namespace {

/// Holds a worker thread until opened, so the queue behind it can be arranged.
struct Gate {
    std::promise<void> open;
    // Initialised from open, so it must stay declared after it.
    std::shared_future<void> opened = open.get_future().share();
    // Tells the test that the thread has taken the gate job off the queue. A promise can be set
    // once, so a gate's work may run only once.
    std::promise<void> entered;
    PictureWorker::Work Work() {
        return [this](const std::atomic<bool>&) {
            entered.set_value();
            opened.wait();
            return PictureWorker::Result();
        };
    }
};

// The size goes in twice, and the last part is the same for each key, so two keys differ only by
// path, size or password.
PictureKey Key(std::string path, int size = 0, std::string password = {}) {
    return {std::move(path), size, size, std::move(password), "test"};
}

// Notes the order in which jobs ran. The jobs keep a pointer to the recorder, so it must live
// until WaitIdle() has returned.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> order;
    PictureWorker::Work Named(std::string name) {
        return [this, name](const std::atomic<bool>&) {
            std::lock_guard lock(mutex);
            order.push_back(name);
            // The result is a shared string with its type erased; a callback that reads it has to
            // cast back to exactly std::string.
            return std::static_pointer_cast<const void>(std::make_shared<std::string>(name));
        };
    }
};

} // namespace

TEST(PictureWorker, MoreUrgentWorkGoesFirstAndEqualWorkInTheOrderAsked) {
    PictureWorker pool(1);
    Gate gate;
    pool.Submit(PicturePriority::OnScreen, {}, gate.Work(), {});
    // Without this wait the gate job might still be queued, and the count below could be 6 instead
    // of 5.
    gate.entered.get_future().wait();
    Recorder rec;
    pool.Submit(PicturePriority::Publishing, {}, rec.Named("publish"), {});
    pool.Submit(PicturePriority::Thumbnail, {}, rec.Named("thumb 1"), {});
    pool.Submit(PicturePriority::Thumbnail, {}, rec.Named("thumb 2"), {});
    pool.Submit(PicturePriority::Near, {}, rec.Named("next"), {});
    pool.Submit(PicturePriority::OnScreen, {}, rec.Named("screen"), {});
    EXPECT_EQ(pool.Queued(), 5);
    gate.open.set_value();
    pool.WaitIdle();
    // Read without the mutex, since after WaitIdle() no job is left that could append.
    EXPECT_EQ(rec.order,
              (std::vector<std::string>{"screen", "next", "thumb 1", "thumb 2", "publish"}));
}

TEST(PictureWorker, TheSamePictureAtTheSameSizeIsDecodedOnceForEveryAsker) {
    PictureWorker pool(1);
    Gate gate;
    pool.Submit(PicturePriority::OnScreen, {}, gate.Work(), {});
    gate.entered.get_future().wait();
    Recorder rec;
    std::mutex m;
    std::vector<std::string> got;
    auto collect = [&](const PictureWorker::Result& r) {
        std::lock_guard lock(m);
        // Records what the work returned and not who asked, so a shared decode shows up as the
        // same name twice.
        got.push_back(*static_cast<const std::string*>(r.get()));
    };
    pool.Submit(PicturePriority::Thumbnail, Key("/p/a.jpg", 88), rec.Named("a88"), collect);
    pool.Submit(PicturePriority::Thumbnail, Key("/p/b.jpg", 88), rec.Named("b88"), collect);
    // The same file, asked again more urgently: joins the first and moves it up.
    pool.Submit(PicturePriority::OnScreen, Key("/p/b.jpg", 88), rec.Named("b88 again"), collect);
    // Another size, another password: decodes of their own.
    pool.Submit(PicturePriority::Thumbnail, Key("/p/a.jpg", 256), rec.Named("a256"), collect);
    pool.Submit(PicturePriority::Thumbnail, Key("/p/a.jpg", 88, "pw"), rec.Named("a88 pw"),
                collect);
    // Unkeyed work is never shared.
    pool.Submit(PicturePriority::Thumbnail, {}, rec.Named("free"), collect);
    pool.Submit(PicturePriority::Thumbnail, {}, rec.Named("free"), collect);
    gate.open.set_value();
    pool.WaitIdle();
    // Seven requests make six runs: "b88 again" joined the queued b88, so its own work did not
    // run, and its urgency took b88 past a88, which was asked earlier.
    EXPECT_EQ(rec.order,
              (std::vector<std::string>{"b88", "a88", "a256", "a88 pw", "free", "free"}));
    // Still seven deliveries, as both askers of b88 receive the one result.
    EXPECT_EQ(got,
              (std::vector<std::string>{"b88", "b88", "a88", "a256", "a88 pw", "free", "free"}));
}

TEST(PictureWorker, CancelledRequestsAreNotDeliveredAndUnwantedWorkNeverRuns) {
    PictureWorker pool(1);
    Gate gate;
    pool.Submit(PicturePriority::OnScreen, {}, gate.Work(), {});
    gate.entered.get_future().wait();
    Recorder rec;
    std::mutex m;
    std::vector<std::string> got;
    auto collect = [&](std::string who) {
        // who is copied because the parameter is gone once collect returns; the mutex and the list
        // outlive the callback and are held by reference.
        return [&, who](const PictureWorker::Result&) {
            std::lock_guard lock(m);
            got.push_back(who);
        };
    };
    const auto dropped =
        pool.Submit(PicturePriority::Near, Key("/p/x.jpg"), rec.Named("x"), collect("x"));
    const auto first =
        pool.Submit(PicturePriority::Near, Key("/p/y.jpg"), rec.Named("y"), collect("y first"));
    pool.Submit(PicturePriority::Near, Key("/p/y.jpg"), rec.Named("y"), collect("y second"));
    pool.Cancel(dropped);
    pool.Cancel(first);
    pool.Cancel(first); // twice is harmless
    // Queued() counts jobs, not requests. x lost its only asker and is gone; y had two askers
    // sharing one job, so it stays for the second.
    EXPECT_EQ(pool.Queued(), 1);
    gate.open.set_value();
    pool.WaitIdle();
    EXPECT_EQ(rec.order, (std::vector<std::string>{"y"}));
    EXPECT_EQ(got, (std::vector<std::string>{"y second"}));
}

TEST(PictureWorker, RunningWorkSeesItsCancellation) {
    PictureWorker pool(1);
    std::promise<void> started;
    std::atomic<bool> sawCancel{false};
    bool delivered = false;
    // The work has to poll the flag, as cancelling does not interrupt it. If the flag were not
    // set, this loop would not end and WaitIdle() would hang.
    const auto ticket = pool.Submit(
        PicturePriority::OnScreen, Key("/p/long.jpg"),
        [&](const std::atomic<bool>& cancelled) {
            started.set_value();
            while (!cancelled.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawCancel = true;
            return PictureWorker::Result();
        },
        [&](const PictureWorker::Result&) { delivered = true; });
    // Cancelling before the job has started would test removal from the queue instead, and
    // sawCancel would stay false.
    started.get_future().wait();
    pool.Cancel(ticket);
    pool.WaitIdle();
    EXPECT_TRUE(sawCancel.load());
    EXPECT_FALSE(delivered);
}

TEST(PictureWorker, EveryThreadWorksAtOnce) {
    constexpr int kThreads = 4;
    PictureWorker pool(kThreads);
    EXPECT_EQ(pool.Threads(), kThreads);
    std::mutex m;
    std::condition_variable cv;
    int inside = 0;
    bool allMet = true;
    for (int i = 0; i < kThreads; ++i) {
        pool.Submit(PicturePriority::Thumbnail, {},
                    [&](const std::atomic<bool>&) {
                        // wait_for gives the mutex up while it waits, so the other jobs can enter.
                        // The count is not lowered again, so a job that wakes late still finds 4.
                        // With three threads it would stop at 3 until the deadline.
                        std::unique_lock lock(m);
                        ++inside;
                        cv.notify_all();
                        // Each job waits until all are inside: only true
                        // parallel work ends before the deadline.
                        if (!cv.wait_for(lock, std::chrono::seconds(20),
                                         [&] { return inside == kThreads; }))
                            allMet = false;
                        return PictureWorker::Result();
                    },
                    {});
    }
    pool.WaitIdle();
    EXPECT_TRUE(allMet);
    EXPECT_GE(PictureWorker::Shared().Threads(), 1);
}

// With one read-ahead decode allowed at a time, the others of its class wait
// while the free threads take more urgent and less urgent work alike.
TEST(PictureWorker, ALimitedClassRunsNoMoreThanItsLimitAndHoldsNoOneElseBack) {
    PictureWorker pool(4);
    pool.SetRunningLimit(PicturePriority::Near, 1);
    std::mutex m;
    std::condition_variable cv;
    int nearInside = 0, nearMost = 0, othersDone = 0;
    bool release = false;
    const auto nearJob = [&](const std::atomic<bool>&) {
        std::unique_lock lock(m);
        // Keeps the highest number of Near jobs seen inside together, which a look at a single
        // moment could miss.
        nearMost = std::max(nearMost, ++nearInside);
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        --nearInside;
        return PictureWorker::Result();
    };
    const auto other = [&](const std::atomic<bool>&) {
        std::lock_guard lock(m);
        ++othersDone;
        // The test thread waits on the same condition variable for othersDone to reach 3.
        cv.notify_all();
        return PictureWorker::Result();
    };
    for (int i = 0; i < 3; ++i)
        pool.Submit(PicturePriority::Near, {}, nearJob, {});
    pool.Submit(PicturePriority::Thumbnail, {}, other, {});
    pool.Submit(PicturePriority::OnScreen, {}, other, {});
    pool.Submit(PicturePriority::Publishing, {}, other, {});
    {
        std::unique_lock lock(m);
        // Three threads free, one held by a read-ahead decode: the rest pass it.
        EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return othersDone == 3; }));
        EXPECT_EQ(nearInside, 1);
        // Set under the mutex, so a job cannot miss it between checking release and going to
        // sleep. It stays true, so the two Near jobs still queued pass straight through their
        // wait.
        release = true;
    }
    cv.notify_all();
    pool.WaitIdle();
    // This proves the limit; the wait for the others alone would not, since three unlimited Near
    // jobs would still leave the fourth thread to do the rest.
    EXPECT_EQ(nearMost, 1);
    EXPECT_EQ(nearInside, 0);
    // Without the limit the class fills the threads again.
    pool.SetRunningLimit(PicturePriority::Near, 0);
    // Must be reset before the next jobs are submitted, or they would leave without waiting for
    // one another and might not be counted together. The pool is idle here, so no lock is taken.
    release = false;
    nearMost = 0;
    for (int i = 0; i < 3; ++i)
        pool.Submit(PicturePriority::Near, {}, nearJob, {});
    {
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return nearInside == 3; });
        EXPECT_EQ(nearInside, 3);
        release = true;
    }
    cv.notify_all();
    pool.WaitIdle();
    EXPECT_EQ(nearMost, 3);
}
