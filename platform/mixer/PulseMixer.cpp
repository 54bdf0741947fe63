/*
 * Carries volume and mute requests to PulseAudio and its reports back, across three threads.
 * PulseMixer, on the window thread, sends queued signals to a PulseWorker on the mixer thread;
 * libpulse answers the worker through callbacks on its own loop's thread. Opening goes from the
 * context's ready state to the default sink's name and then its details, which give the first
 * state and the answer. A write changes nothing locally: the new value comes back through a sink
 * event and a fresh query. The loop's lock guards the sink index and channel count that both sides
 * use.
 */
#include "platform/mixer/PulseMixer.h"

#include "platform/mixer/PulseLibrary.h"
#include "platform/mixer/PulseWorker.h"

namespace mixer {

PulseMixer::PulseMixer(QObject* parent) : MixerService(parent), worker_(new PulseWorker) {
    // The worker has no parent, since Qt cannot move an object with a parent to another thread;
    // the destructor deletes it instead.
    worker_->moveToThread(&thread_);
    connect(this, &PulseMixer::openRequested, worker_, &PulseWorker::open, Qt::QueuedConnection);
    connect(this, &PulseMixer::volumeRequested, worker_, &PulseWorker::setVolume,
            Qt::QueuedConnection);
    connect(this, &PulseMixer::muteRequested, worker_, &PulseWorker::setMute, Qt::QueuedConnection);
    connect(
        worker_, &PulseWorker::opened, this,
        [this](int result, quint32 maximum, const QString& lineName) {
            DeliverOpened(static_cast<OpenResult>(result), maximum, lineName);
        },
        Qt::QueuedConnection);
    connect(
        worker_, &PulseWorker::state, this,
        [this](bool haveLine, quint32 volume, bool muted) {
            DeliverState(haveLine, volume, muted);
        },
        Qt::QueuedConnection);
    thread_.setObjectName(QStringLiteral("mixer"));
    thread_.start();
}

PulseMixer::~PulseMixer() {
    // The order matters: once wait() returns no slot of the worker is running, so it can be
    // deleted from this thread.
    thread_.quit();
    thread_.wait();
    delete worker_; // stops libpulse's loop; its callbacks are over after this
}

void PulseMixer::RequestOpen() {
    emit openRequested();
}

void PulseMixer::RequestVolume(quint32 value) {
    emit volumeRequested(value);
}

void PulseMixer::RequestMute(bool muted) {
    emit muteRequested(muted);
}

// ---------------------------------------------------------------------------

namespace {

// Splits a missing server from a failing one: a refused connection gives NoDevice, while denied
// access (PA_ERR_ACCESS) falls to the default and gives OpenFailed.
int ResultForError(int error) {
    switch (error) {
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_NOENTITY:
    case PA_ERR_INVALIDSERVER:
        return static_cast<int>(OpenResult::NoDevice);
    default:
        return static_cast<int>(OpenResult::OpenFailed);
    }
}

// Drops only our reference: the request still runs and its callback still comes. A null operation
// means the request could not be made.
void Forget(const PulseLibrary& pa, pa_operation* operation) {
    if (operation != nullptr)
        pa.pa_operation_unref(operation);
}

} // namespace

PulseWorker::~PulseWorker() {
    if (loop_ == nullptr)
        return;
    const PulseLibrary& pa = *pa_;
    pa.pa_threaded_mainloop_lock(loop_);
    if (context_ != nullptr) {
        // The callbacks go first: disconnecting moves the context to PA_CONTEXT_TERMINATED, which
        // would otherwise call OnContextState on a worker being destroyed.
        pa.pa_context_set_state_callback(context_, nullptr, nullptr);
        pa.pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa.pa_context_disconnect(context_);
        pa.pa_context_unref(context_);
        context_ = nullptr;
    }
    // Stopping waits for the loop's thread, which needs the lock to finish, so the lock must be
    // given up before.
    pa.pa_threaded_mainloop_unlock(loop_);
    pa.pa_threaded_mainloop_stop(loop_);
    pa.pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

void PulseWorker::open() {
    if (loop_ != nullptr)
        return;
    pa_ = PulseLibrary::Get();
    if (pa_ == nullptr) {
        // No client library: as good as no sound server.
        ReportOpened(static_cast<int>(OpenResult::NoDevice));
        return;
    }
    const PulseLibrary& pa = *pa_;
    loop_ = pa.pa_threaded_mainloop_new();
    if (loop_ == nullptr) {
        ReportOpened(static_cast<int>(OpenResult::OpenFailed));
        return;
    }
    context_ = pa.pa_context_new(pa.pa_threaded_mainloop_get_api(loop_), "Glimmora");
    if (context_ == nullptr) {
        ReportOpened(static_cast<int>(OpenResult::OpenFailed));
        return;
    }
    // Set before connecting, so that no state change is missed. No lock is needed up to the start
    // below, as the loop's thread does not run yet.
    pa.pa_context_set_state_callback(context_, &PulseWorker::OnContextState, this);
    // Never start a sound server of our own: no server is the "no mixer" case.
    if (pa.pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        ReportOpened(ResultForError(pa.pa_context_errno(context_)));
        return;
    }
    if (pa.pa_threaded_mainloop_start(loop_) < 0)
        ReportOpened(static_cast<int>(OpenResult::OpenFailed));
}

// Call with the loop locked: the callbacks change the sink index and channel count on libpulse's
// thread. Both are reset when the line is lost, so writes are then skipped.
bool PulseWorker::Ready() const {
    return context_ != nullptr && pa_->pa_context_get_state(context_) == PA_CONTEXT_READY &&
           sinkIndex_ != PA_INVALID_INDEX && channels_ > 0;
}

void PulseWorker::setVolume(quint32 value) {
    if (loop_ == nullptr)
        return;
    const PulseLibrary& pa = *pa_;
    pa.pa_threaded_mainloop_lock(loop_);
    if (Ready()) {
        pa_cvolume volume;
        // Every channel gets the same value: a stereo sink at 20000 and 40000 is reported as
        // 40000, and writing 30000 sets both to 30000.
        pa.pa_cvolume_set(&volume, channels_, static_cast<pa_volume_t>(value));
        Forget(pa, pa.pa_context_set_sink_volume_by_index(context_, sinkIndex_, &volume, nullptr,
                                                          nullptr));
    }
    pa.pa_threaded_mainloop_unlock(loop_);
}

void PulseWorker::setMute(bool muted) {
    if (loop_ == nullptr)
        return;
    const PulseLibrary& pa = *pa_;
    pa.pa_threaded_mainloop_lock(loop_);
    if (Ready())
        Forget(pa, pa.pa_context_set_sink_mute_by_index(context_, sinkIndex_, muted ? 1 : 0,
                                                        nullptr, nullptr));
    pa.pa_threaded_mainloop_unlock(loop_);
}

// Only the first result goes out; OnSinkInfo calls this on each refresh and relies on later calls
// being dropped.
void PulseWorker::ReportOpened(int result, quint32 maximum, const QString& lineName) {
    if (reported_)
        return;
    reported_ = true;
    emit opened(result, maximum, lineName);
}

// Answers a pending opening with NoControl; after an earlier Ok that report is dropped and the
// state alone takes the control away.
void PulseWorker::LoseLine() {
    sinkIndex_ = PA_INVALID_INDEX;
    channels_ = 0;
    ReportOpened(static_cast<int>(OpenResult::NoControl));
    emit state(false, 0, false);
}

// The callbacks below run on libpulse's thread with its loop locked.

void PulseWorker::OnContextState(pa_context* context, void* self) {
    auto* worker = static_cast<PulseWorker*>(self);
    const PulseLibrary& pa = *worker->pa_;
    switch (pa.pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        // Listening starts before the first query, so a change of the default sink in between
        // still brings an event.
        pa.pa_context_set_subscribe_callback(context, &PulseWorker::OnEvent, self);
        Forget(pa,
               pa.pa_context_subscribe(context,
                                       static_cast<pa_subscription_mask_t>(
                                           PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
                                       nullptr, nullptr));
        Forget(pa, pa.pa_context_get_server_info(context, &PulseWorker::OnServerInfo, self));
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (!worker->reported_) {
            worker->ReportOpened(ResultForError(pa.pa_context_errno(context)));
        } else {
            // The server went away during the show: the controls lose their effect.
            worker->sinkIndex_ = PA_INVALID_INDEX;
            worker->channels_ = 0;
            emit worker->state(false, 0, false);
        }
        break;
    default:
        break;
    }
}

void PulseWorker::OnServerInfo(pa_context* context, const pa_server_info* info, void* self) {
    auto* worker = static_cast<PulseWorker*>(self);
    const PulseLibrary& pa = *worker->pa_;
    if (info == nullptr) {
        worker->ReportOpened(static_cast<int>(OpenResult::OpenFailed));
        return;
    }
    if (info->default_sink_name == nullptr || info->default_sink_name[0] == '\0') {
        worker->LoseLine();
        return;
    }
    Forget(pa, pa.pa_context_get_sink_info_by_name(context, info->default_sink_name,
                                                   &PulseWorker::OnSinkInfo, self));
}

void PulseWorker::OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self) {
    auto* worker = static_cast<PulseWorker*>(self);
    const PulseLibrary& pa = *worker->pa_;
    if (eol < 0) {
        worker->LoseLine();
        return;
    }
    if (info == nullptr)
        return; // end of the list after the one sink asked for
    worker->sinkIndex_ = info->index;
    worker->channels_ = info->volume.channels;
    const QString name =
        QString::fromUtf8(info->description != nullptr ? info->description : info->name);
    // The values first, so that whoever hears of the opening can read them.
    emit worker->state(true, pa.pa_cvolume_max(&info->volume), info->mute != 0);
    worker->ReportOpened(static_cast<int>(OpenResult::Ok), PA_VOLUME_NORM, name);
}

void PulseWorker::OnEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                          void* self) {
    auto* worker = static_cast<PulseWorker*>(self);
    const PulseLibrary& pa = *worker->pa_;
    // The type also holds what happened (new, changed, removed), which is masked away: a removal
    // of our sink is queried like a change, fails there and ends in LoseLine.
    const unsigned facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SINK && index == worker->sinkIndex_) {
        Forget(pa, pa.pa_context_get_sink_info_by_index(context, index, &PulseWorker::OnSinkInfo,
                                                        self));
    } else if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        // The default sink may have changed.
        Forget(pa, pa.pa_context_get_server_info(context, &PulseWorker::OnServerInfo, self));
    }
}

} // namespace mixer
