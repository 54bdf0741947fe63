/*
 * Converts one media file into another with a GStreamer pipeline and blocks until it is done,
 * fails or is cancelled. A video is first probed for sound, since the pipeline's text depends on
 * it; the text is then parsed, the file names are set on its two named ends, and the pipeline
 * plays. From there a loop alternates between waiting on the bus and reporting progress, so the
 * callback runs on the calling thread.
 */
#include "publish/web/MediaTranscoder.h"

#include "platform/media/GstRegistryEdits.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <memory>

namespace publish {
namespace {

constexpr GstClockTime kDiscoverTimeout = 15 * GST_SECOND;
constexpr GstClockTime kPollInterval = 200 * GST_MSECOND;

// Lets unique_ptr release GStreamer references. The function is a template argument, so the
// pointer stays the size of a plain one, and the wrappers below give it functions of the exact
// type it needs.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const {
        if (p)
            Free(p);
    }
};
void UnrefObject(GstElement* e) {
    gst_object_unref(e);
}
void UnrefBus(GstBus* b) {
    gst_object_unref(b);
}
void UnrefMessage(GstMessage* m) {
    gst_message_unref(m);
}
using ElementPtr = std::unique_ptr<GstElement, Deleter<GstElement, UnrefObject>>;
using BusPtr = std::unique_ptr<GstBus, Deleter<GstBus, UnrefBus>>;
using MessagePtr = std::unique_ptr<GstMessage, Deleter<GstMessage, UnrefMessage>>;

std::string FileUri(const std::string& path) {
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    std::string text = uri ? uri : "";
    g_free(uri);
    return text;
}

// Whether the file has a sound track: the muxer waits for every branch it
// was given, so the audio branch is only built when there is audio.
bool HasAudio(const std::string& path) {
    GstDiscoverer* discoverer = gst_discoverer_new(kDiscoverTimeout, nullptr);
    if (!discoverer)
        return false;
    // Blocks until the file is examined, at most kDiscoverTimeout. Without stream information the
    // answer is no audio, and a video is then converted silent.
    GstDiscovererInfo* info =
        gst_discoverer_discover_uri(discoverer, FileUri(path).c_str(), nullptr);
    bool audio = false;
    if (info) {
        GList* streams = gst_discoverer_info_get_audio_streams(info);
        audio = streams != nullptr;
        gst_discoverer_stream_info_list_free(streams);
        g_object_unref(info);
    }
    g_object_unref(discoverer);
    return audio;
}

std::string PipelineText(TranscodeKind kind, bool audio) {
    if (kind == TranscodeKind::AudioToOpus) {
        return "filesrc name=src ! decodebin ! audioconvert ! audioresample ! opusenc "
               "bitrate=96000 ! oggmux ! filesink name=sink";
    }
    // The names d and m let the audio branch be appended as text: it starts at the same decoder
    // and ends in the same muxer. The queues give each branch its own thread, so neither blocks
    // the other while the muxer waits for both. The encoder settings favour speed over size.
    std::string text = "filesrc name=src ! decodebin name=d "
                       "d. ! queue ! videoconvert ! vp9enc deadline=1 cpu-used=8 "
                       "target-bitrate=1500000 ! queue ! webmmux name=m ! filesink name=sink";
    if (audio)
        text += " d. ! queue ! audioconvert ! audioresample ! opusenc ! queue ! m.";
    return text;
}

} // namespace

TranscodeResult Transcode(const std::string& from, const std::string& to, TranscodeKind kind,
                          const TranscodeProgress& progress) {
    TranscodeResult result;
    // The show's files are untrusted: its pipelines reach local files only.
    std::string why;
    if (!platform::GstRegistryEdits::Install(&why)) {
        result.error = "GStreamer cannot start: " + why;
        return result;
    }
    GError* error = nullptr;
    const bool audio = kind == TranscodeKind::VideoToWebm && HasAudio(from);
    ElementPtr pipeline(gst_parse_launch(PipelineText(kind, audio).c_str(), &error));
    // The parser may return a pipeline and still set an error, so either sign ends the run.
    if (!pipeline || error) {
        result.error =
            std::string("A GStreamer element is missing: ") + (error ? error->message : "");
        g_clear_error(&error);
        return result;
    }
    // File names go in as properties, never through the pipeline text.
    ElementPtr source(gst_bin_get_by_name(GST_BIN(pipeline.get()), "src"));
    ElementPtr sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
    g_object_set(source.get(), "location", from.c_str(), nullptr);
    g_object_set(sink.get(), "location", to.c_str(), nullptr);

    BusPtr bus(gst_element_get_bus(pipeline.get()));
    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        result.error = "Cannot convert " + from;
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
        return result;
    }
    for (;;) {
        // Returns null after 200 ms without an error or end of stream; that timeout is what paces
        // the progress calls.
        MessagePtr message(gst_bus_timed_pop_filtered(
            bus.get(), kPollInterval,
            static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS)));
        if (message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS) {
            result.ok = true;
            break;
        }
        if (message) {
            GError* failure = nullptr;
            gst_message_parse_error(message.get(), &failure, nullptr);
            result.error = "Cannot convert " + from + ": " + (failure ? failure->message : "");
            g_clear_error(&failure);
            break;
        }
        gint64 position = 0;
        gint64 duration = 0;
        // Stays -1 until both queries succeed, often while the pipeline is still starting. At 3 s
        // of 12 s it is 0.25; the cap covers a position past an estimated duration.
        double fraction = -1;
        if (gst_element_query_position(pipeline.get(), GST_FORMAT_TIME, &position) &&
            gst_element_query_duration(pipeline.get(), GST_FORMAT_TIME, &duration) && duration > 0)
            fraction = std::min(1.0, static_cast<double>(position) / static_cast<double>(duration));
        if (progress && !progress(fraction)) {
            result.cancelled = true;
            break;
        }
    }
    // Finished, failed and cancelled runs all pass here: a pipeline must be in the NULL state
    // before its last reference goes.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return result;
}

} // namespace publish
