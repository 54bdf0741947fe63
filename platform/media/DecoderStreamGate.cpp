#include "platform/media/DecoderStreamGate.h"

#include "platform/media/PadAddedHook.h"

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {

struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    int closed = 0; // scopes alive
    std::thread::id closer;
    std::atomic<long long> held{0};
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

// Runs in the thread that announces the stream, before any handler connected
// to the announcement, so before the backend links the stream to an output.
gboolean OnPadAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    // The backend plays a file through a URI decoder and links its outputs
    // when that element announces a stream; every other element goes on.
    if (!UriDecoderOf(count, values))
        return TRUE;
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    if (gate.closed == 0 || gate.closer == std::this_thread::get_id())
        return TRUE;
    ++gate.held;
    gate.opened.wait(lock, [&gate] { return gate.closed == 0; });
    return TRUE; // stay installed
}

void InstallHook() {
    static std::once_flag once;
    std::call_once(once, [] { AddPadAddedHook(OnPadAdded); });
}

} // namespace

DecoderStreamGate::SourceScope::SourceScope() {
    InstallHook();
    Gate& gate = TheGate();
    const std::lock_guard lock(gate.mutex);
    ++gate.closed;
    gate.closer = std::this_thread::get_id();
}

DecoderStreamGate::SourceScope::~SourceScope() {
    Gate& gate = TheGate();
    {
        const std::lock_guard lock(gate.mutex);
        if (--gate.closed > 0)
            return;
        gate.closer = std::thread::id();
    }
    gate.opened.notify_all();
}

long long DecoderStreamGate::held() {
    return TheGate().held;
}

} // namespace platform
