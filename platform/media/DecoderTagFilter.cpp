#include "platform/media/DecoderTagFilter.h"

#include "platform/media/PadAddedHook.h"

#include <gst/gst.h>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<long long> droppedTags{0};

GstPadProbeReturn DropTags(GstPad*, GstPadProbeInfo* info, gpointer) {
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) != GST_EVENT_TAG)
        return GST_PAD_PROBE_OK;
    ++droppedTags;
    return GST_PAD_PROBE_DROP;
}

// Runs in the thread that announces the stream, before the backend links it,
// so even the tags stored on the pad before the link pass the probe.
gboolean OnPadAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 2 || !UriDecoderOf(count, values))
        return TRUE;
    auto* pad = static_cast<GstPad*>(g_value_get_object(&values[1]));
    if (pad && GST_PAD_IS_SRC(pad))
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, DropTags, nullptr, nullptr);
    return TRUE; // stay installed
}

} // namespace

void DecoderTagFilter::Install() {
    static std::once_flag once;
    std::call_once(once, [] { AddPadAddedHook(OnPadAdded); });
}

long long DecoderTagFilter::dropped() {
    return droppedTags;
}

} // namespace platform
