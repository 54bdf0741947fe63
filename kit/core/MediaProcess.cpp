#include "kit/core/MediaProcess.h"

#include <cstdlib>
#include <malloc.h>

namespace kit {
namespace {

bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
}

} // namespace

void PrepareMediaProcess() {
    // Qt 6.4's FFmpeg media backend garbles MP2, cannot play MIDI and draws
    // palette videos as stripes: sounds and videos go through GStreamer.
    if (Unset("QT_MEDIA_BACKEND"))
        ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
    // Every video play starts fresh GStreamer streaming threads, and glibc
    // hands new threads heaps of their own (up to eight per core). Each heap
    // kept about 2 MB of freed frame buffers, so a looping show with a video
    // grew by tens of megabytes over its first few hundred plays. Two heaps
    // are plenty for one interface thread and a pipeline at a time.
    if (Unset("MALLOC_ARENA_MAX"))
        ::mallopt(M_ARENA_MAX, 2);
    // A decoded photo is megabytes. glibc raises its threshold for mapping
    // such blocks on their own once the first is freed, and then keeps each
    // freed picture in a heap: stepping through photos held tens of
    // megabytes of pictures long gone. A fixed threshold gives them back to
    // the system as they go.
    if (Unset("MALLOC_MMAP_THRESHOLD_"))
        ::mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

} // namespace kit
