/*
 * Pulls decoded media out of a GStreamer pipeline one sample at a time. Open builds the pipeline,
 * lets pad callbacks link the wanted stream, and pulls one sample ahead. That sample waits in a
 * pending slot, which Next empties before it asks the sink again; FrameAt uses the same slot to
 * put back a picture that is not due yet. Sound and pictures are both consumed through Next, so
 * what has been read cannot be read again.
 */
#include "platform/video-encoder/GstMediaReader.h"

#include "platform/video-encoder/GstSupport.h"
#include "platform/video-encoder/GstVideoEncoder.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace platform {

namespace {

// How long one wait for decoded data may take before the bus is looked at
// again for errors.
constexpr GstClockTime kPollWait = 200 * GST_MSECOND;
// A decoder that neither delivers nor reports anything for this long is
// stuck: the file is given up rather than waited on for ever.
constexpr int kMostPolls = 150;

} // namespace

// Owns one reference and drops it at scope end. Whoever moves the sample into the pending slot
// must null the pointer here, or it would be released twice.
struct GstMediaReader::Sample {
    GstSample* sample = nullptr;
    ~Sample() {
        if (sample)
            gst_sample_unref(sample);
    }
};

struct GstMediaReader::State {
    gst::Pipeline pipeline;
    GstElement* first = nullptr; ///< where the wanted stream goes in
    GstElement* sink = nullptr;
    Kind kind = Kind::Sound;
    bool linked = false;
    // Set at the end of the stream, on an error or on a timeout; from then on Next no longer
    // touches the sink.
    bool ended = false;
    GstSample* pending = nullptr; ///< read ahead, not yet handed out
    QImage last;
    std::int64_t lastMs = -1;
};

namespace {

// Called for each stream the decoder exposes. The first one of the wanted kind is linked to
// "first"; a second audio track, for example, finds that pad taken and is discarded.
void OnPadAdded(GstElement*, GstPad* pad, gpointer data) {
    auto* pipelineBin = static_cast<GstBin*>(data);
    GstElement* first = gst_bin_get_by_name(pipelineBin, "first");
    GstCaps* caps = gst_pad_get_current_caps(pad);
    // Caps may not be negotiated yet; those the pad could produce still name the media type.
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const gchar* type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    const bool wantsAudio = g_object_get_data(G_OBJECT(first), "audio") != nullptr;
    const bool isAudio = g_str_has_prefix(type, "audio/");
    const bool isVideo = g_str_has_prefix(type, "video/");
    GstPad* target = gst_element_get_static_pad(first, "sink");
    if (((wantsAudio && isAudio) || (!wantsAudio && isVideo)) && !gst_pad_is_linked(target)) {
        gst_pad_link(pad, target);
    } else {
        // Streams nobody wants are decoded into nothing, so they do not stall the others.
        GstElement* drop = gst_element_factory_make("fakesink", nullptr);
        g_object_set(drop, "sync", FALSE, nullptr);
        gst_bin_add(pipelineBin, drop);
        // A new element starts in the NULL state and would refuse data inside a pipeline that is
        // already running.
        gst_element_sync_state_with_parent(drop);
        GstPad* dropPad = gst_element_get_static_pad(drop, "sink");
        gst_pad_link(pad, dropPad);
        gst_object_unref(dropPad);
    }
    gst_object_unref(target);
    gst_caps_unref(caps);
    gst_object_unref(first);
}

void OnNoMorePads(GstElement*, gpointer data) {
    // A file without the wanted stream: the sink would wait for ever, so it
    // is told that nothing comes.
    auto* pipelineBin = static_cast<GstBin*>(data);
    GstElement* first = gst_bin_get_by_name(pipelineBin, "first");
    GstPad* target = gst_element_get_static_pad(first, "sink");
    // A linked pad gets its end of stream from the decoder itself.
    if (!gst_pad_is_linked(target))
        gst_pad_send_event(target, gst_event_new_eos());
    gst_object_unref(target);
    gst_object_unref(first);
}

} // namespace

GstMediaReader::GstMediaReader(Kind kind) : s_(new State), kind_(kind) {
    s_->kind = kind;
}

GstMediaReader::~GstMediaReader() {
    if (s_->pending)
        gst_sample_unref(s_->pending);
    if (s_->sink)
        gst_object_unref(s_->sink);
    delete s_;
}

bool GstMediaReader::Open(const std::string& path) {
    if (!gst::Initialise(error_))
        return false;
    const bool sound = kind_ == Kind::Sound;
    // With sync=false samples come as fast as they are decoded rather than at playing speed. The
    // max-buffers limit makes the decoder wait once 8 sound buffers or 2 pictures are queued,
    // which bounds memory.
    const std::string tail =
        sound ? "audioconvert name=first ! audioresample ! "
                "audio/x-raw,format=S16LE,layout=interleaved,rate=" +
                    std::to_string(GstVideoEncoder::kSampleRate) +
                    ",channels=" + std::to_string(GstVideoEncoder::kChannels) +
                    " ! appsink name=sink sync=false max-buffers=8"
              : "videoconvert name=first ! video/x-raw,format=BGRx,pixel-aspect-ratio=1/1 ! "
                "appsink name=sink sync=false max-buffers=2";
    if (!s_->pipeline.Launch("uridecodebin name=decode " + tail, error_))
        return false;
    GstElement* pipeline = s_->pipeline.get();
    GstElement* decode = s_->pipeline.Child("decode");
    GstElement* first = s_->pipeline.Child("first");
    g_object_set(decode, "uri", gst::FileUri(path).c_str(), nullptr);
    // OnPadAdded reads this mark to choose between audio and video, so it must be set before the
    // pipeline starts.
    if (sound)
        g_object_set_data(G_OBJECT(first), "audio", GINT_TO_POINTER(1));
    g_signal_connect(decode, "pad-added", G_CALLBACK(OnPadAdded), pipeline);
    g_signal_connect(decode, "no-more-pads", G_CALLBACK(OnNoMorePads), pipeline);
    gst_object_unref(first);
    gst_object_unref(decode);
    s_->sink = s_->pipeline.Child("sink");

    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // The first sample tells the frame size and proves the file decodes.
    auto* held = new Sample;
    // False with an empty error_ means that the wanted stream is missing or empty, which still
    // counts as opened.
    const bool got = Next(*held);
    if (!error_.empty()) {
        delete held;
        return false;
    }
    gint64 duration = -1;
    if (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) && duration >= 0)
        durationMs_ = duration / static_cast<gint64>(GST_MSECOND);
    if (got) {
        if (!sound) {
            GstVideoInfo info;
            if (gst_video_info_from_caps(&info, gst_sample_get_caps(held->sample))) {
                width_ = GST_VIDEO_INFO_WIDTH(&info);
                height_ = GST_VIDEO_INFO_HEIGHT(&info);
            }
        }
        // The reference moves to the pending slot, so the first read gets this sample too.
        s_->pending = held->sample;
        held->sample = nullptr;
    }
    delete held;
    return true;
}

bool GstMediaReader::Next(Sample& sample) {
    if (s_->pending) {
        sample.sample = s_->pending;
        s_->pending = nullptr;
        return true;
    }
    if (s_->ended || !s_->sink)
        return false;
    // 150 polls of 200 ms give up after about 30 seconds without data; the count starts afresh
    // with each call.
    for (int polls = 0;; ++polls) {
        if (polls == kMostPolls) {
            error_ = "the decoder stopped answering";
            s_->ended = true;
            return false;
        }
        sample.sample = gst_app_sink_try_pull_sample(GST_APP_SINK(s_->sink), kPollWait);
        if (sample.sample)
            return true;
        // A null sample means either a timeout or the end of the stream; only this check tells
        // them apart.
        if (gst_app_sink_is_eos(GST_APP_SINK(s_->sink))) {
            s_->ended = true;
            return false;
        }
        // Decoder errors arrive on the bus, not at the sink. A message of another type is dropped
        // and polling goes on.
        GstMessage* message = gst::PopTrouble(s_->pipeline.get());
        if (message) {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
                error_ = gst::ErrorText(message);
                s_->ended = true;
            }
            gst_message_unref(message);
            if (s_->ended)
                return false;
        }
    }
}

bool GstMediaReader::ReadAllSound(std::vector<std::int16_t>& pcm) {
    for (;;) {
        Sample sample;
        if (!Next(sample))
            return error_.empty();
        GstBuffer* buffer = gst_sample_get_buffer(sample.sample);
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            continue;
        const auto* data = reinterpret_cast<const std::int16_t*>(map.data);
        // The size is in bytes: 4096 bytes append 2048 values, both channels interleaved.
        pcm.insert(pcm.end(), data, data + map.size / sizeof(std::int16_t));
        gst_buffer_unmap(buffer, &map);
    }
}

// With pictures at 0, 40 and 80 ms, asking for 50 takes the first two, puts the third back as
// pending and returns the one from 40.
bool GstMediaReader::FrameAt(std::int64_t ms, QImage& frame) {
    const GstClockTime at = static_cast<GstClockTime>(ms) * GST_MSECOND;
    for (;;) {
        // Look at the next picture without taking it, unless its time has come.
        Sample sample;
        if (!Next(sample))
            break;
        GstBuffer* buffer = gst_sample_get_buffer(sample.sample);
        const GstClockTime pts = GST_BUFFER_PTS(buffer);
        // The first picture is taken even if its time lies after the one asked for, so a late
        // start still shows something. A picture without a timestamp is taken at once.
        if (!s_->last.isNull() && GST_CLOCK_TIME_IS_VALID(pts) && pts > at) {
            s_->pending = sample.sample;
            sample.sample = nullptr;
            break;
        }
        GstVideoInfo info;
        GstMapInfo map;
        if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample.sample)) ||
            !gst_buffer_map(buffer, &map, GST_MAP_READ))
            continue;
        const QImage view(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                          GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32);
        // The view only points into the mapped buffer, so the pixels must be copied before the
        // unmap.
        s_->last = view.copy();
        gst_buffer_unmap(buffer, &map);
    }
    if (s_->last.isNull())
        return false;
    frame = s_->last;
    return true;
}

bool GstMediaReader::DecodeSound(const std::string& path, std::vector<std::int16_t>& pcm,
                                 std::string& error) {
    // Sound is appended to pcm, which may hold a part of it even when the result is false.
    GstMediaReader reader(Kind::Sound);
    const bool ok = reader.Open(path) && reader.ReadAllSound(pcm);
    error = reader.Error();
    return ok;
}

} // namespace platform
