/*
 * Builds one GStreamer pipeline from text, feeds it pictures and sound through two appsrc
 * elements, and muxes both into a file. Open must succeed before anything is pushed; after that
 * WebM pictures come through PushFrame, which waits for room in the queue, and H.264 units through
 * PushEncoded, which does not. Failures on the pipeline's threads arrive as bus messages, which
 * CheckBus turns into error_; once that is set, further pushes are refused. Finish ends both
 * streams and waits for the muxer to close the file, while Abort drops the pipeline at once.
 */
#include "platform/video-encoder/GstVideoEncoder.h"

#include "platform/video-encoder/GstSupport.h"
#include "platform/video-encoder/I420Frames.h"

#include <gst/app/gstappsrc.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Frames waiting for the encoder: enough to keep it busy, few enough that
// memory stays a handful of frames.
constexpr guint64 kQueuedFrames = 4;

// The second appsrc chain ends in "mux.", which links it to the muxer named in the first chain.
// The WebM quality level is the CRF plus 12, so a crf of 20 gives cq-level=32.
std::string PipelineText(const EncoderSettings& s) {
    std::string video;
    std::string audio;
    std::string mux;
    std::string audioQueue = "queue";
    if (s.webm) {
        video =
            "vp9enc end-usage=cq target-bitrate=6000000 cq-level=" + std::to_string(s.crf + 12) +
            " deadline=1 cpu-used=5 row-mt=true ! ";
        audio = "opusenc bitrate=128000";
        mux = "webmmux name=mux";
    } else {
        // H.264 comes encoded (see H264Chunk), its caps and segment with each
        // sample; the filter makes the muxer give it a video pad. The encoded sound waits in an
        // unbounded queue, so the raw sound never piles up while the muxer waits for the frames.
        video = "video/x-h264,stream-format=avc,alignment=au ! ";
        audio = "avenc_aac bitrate=160000 ! aacparse";
        audioQueue = "queue max-size-buffers=0 max-size-bytes=0 max-size-time=0";
        mux = "mp4mux name=mux";
    }
    // Raw frames come converted (see I420Frames): no converter runs per frame.
    return "appsrc name=video format=time handle-segment-change=true ! " + video + "queue ! " +
           mux + " ! filesink name=file " +
           "appsrc name=audio format=time ! audioconvert ! audioresample ! " + audio + " ! " +
           audioQueue + " ! mux.";
}

// Told by the video source's streaming thread when its queue runs low.
struct FrameRoom {
    std::mutex lock;
    std::condition_variable freed;
    // Remembers a call that came before the wait began, so that it is not lost.
    bool told = false;
};

void OnNeedData(GstAppSrc*, guint, gpointer data) {
    auto* room = static_cast<FrameRoom*>(data);
    {
        const std::lock_guard<std::mutex> hold(room->lock);
        room->told = true;
    }
    room->freed.notify_one();
}

} // namespace

// The two source pointers are references of their own, apart from the pipeline's, and Abort gives
// them back. frameBytes stays 0 for MP4, where no queue limit is computed.
struct GstVideoEncoder::State {
    gst::Pipeline pipeline;
    GstElement* video = nullptr;
    GstElement* audio = nullptr;
    EncoderSettings settings;
    I420Frames frames;
    guint64 frameBytes = 0;
    FrameRoom room;
    std::uint64_t samplesPushed = 0;
    std::int64_t framesWritten = 0;
    bool ended = false;
};

GstVideoEncoder::GstVideoEncoder() : s_(new State) {}

GstVideoEncoder::~GstVideoEncoder() {
    // The pipeline has to stop before the state goes, because its streaming thread calls
    // OnNeedData with a pointer to the state's room.
    Abort();
    delete s_;
}

bool GstVideoEncoder::Open(const EncoderSettings& settings) {
    if (!gst::Initialise(error_))
        return false;
    s_->settings = settings;
    std::string failure;
    if (!s_->pipeline.Launch(PipelineText(settings), failure)) {
        error_ = "cannot build the encoder (" + failure +
                 "): are the GStreamer encoder plug-ins installed?";
        return false;
    }
    GstElement* pipeline = s_->pipeline.get();
    GstElement* file = s_->pipeline.Child("file");
    // Set as a property and not written into the pipeline text, so spaces or quotes in the path
    // are not parsed as pipeline syntax.
    g_object_set(file, "location", settings.path.c_str(), nullptr);
    gst_object_unref(file);

    s_->video = s_->pipeline.Child("video");
    s_->audio = s_->pipeline.Child("audio");
    if (!s_->frames.Open(settings.width, settings.height)) {
        error_ = "cannot convert frames of " + std::to_string(settings.width) + " x " +
                 std::to_string(settings.height);
        return false;
    }
    // For MP4 the caps come with the samples instead.
    if (settings.webm) {
        GstCaps* videoCaps = s_->frames.NewCaps();
        gst_caps_set_simple(videoCaps, "framerate", GST_TYPE_FRACTION, settings.fps, 1, nullptr);
        g_object_set(s_->video, "caps", videoCaps, nullptr);
        gst_caps_unref(videoCaps);
    }
    GstCaps* audioCaps = gst_caps_new_simple(
        "audio/x-raw", "format", G_TYPE_STRING, "S16LE", "rate", G_TYPE_INT, kSampleRate,
        "channels", G_TYPE_INT, kChannels, "layout", G_TYPE_STRING, "interleaved", nullptr);
    g_object_set(s_->audio, "caps", audioCaps, nullptr);
    gst_caps_unref(audioCaps);
    if (settings.webm) {
        s_->frameBytes = s_->frames.FrameBytes();
        // The source asks for frames when its queue falls below half, and
        // WaitForRoom sleeps until then: no polling while the encoder works.
        g_object_set(s_->video, "max-bytes", kQueuedFrames * s_->frameBytes, "min-percent", 50u,
                     nullptr);
        GstAppSrcCallbacks callbacks{};
        callbacks.need_data = OnNeedData;
        gst_app_src_set_callbacks(GST_APP_SRC(s_->video), &callbacks, &s_->room, nullptr);
    } else {
        // Encoded frames are small, and their encoders bound how many come.
        g_object_set(s_->video, "max-bytes", guint64{0}, nullptr);
    }
    // Sound is small; its queue is unbounded so that the muxer, which waits
    // for both streams, never holds up the frames.
    g_object_set(s_->audio, "max-bytes", guint64{0}, nullptr);

    // The change usually completes later on other threads, so only an immediate failure shows
    // here; later ones reach the bus and are found by the next CheckBus.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        CheckBus();
        if (error_.empty())
            error_ = "cannot start the encoder";
        return false;
    }
    return CheckBus();
}

// Takes at most one message and never waits. A popped end-of-stream is gone from the bus, so it is
// kept in ended for Finish, which would otherwise wait for it in vain.
bool GstVideoEncoder::CheckBus() {
    if (!s_->pipeline.get())
        return false;
    GstMessage* message = gst::PopTrouble(s_->pipeline.get());
    if (!message)
        return true;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        error_ = gst::ErrorText(message);
    else
        s_->ended = true;
    gst_message_unref(message);
    return error_.empty();
}

bool GstVideoEncoder::WaitForRoom() {
    // An encoder that takes no frame for half a minute is stuck, not slow.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The limit is counted in bytes: with frames of 3,110,400 bytes (1920 x 1080 in I420 without
    // padding) the loop waits while 12,441,600 or more are queued. The source itself does not
    // block on max-bytes here, so this loop is what bounds the memory.
    while (gst_app_src_get_current_level_bytes(GST_APP_SRC(s_->video)) >=
           kQueuedFrames * s_->frameBytes) {
        if (!CheckBus())
            return false;
        if (std::chrono::steady_clock::now() > giveUp) {
            error_ = "the encoder stopped taking frames";
            return false;
        }
        // The timeout keeps an eye on the bus and on the guard.
        FrameRoom& room = s_->room;
        std::unique_lock<std::mutex> hold(room.lock);
        room.freed.wait_for(hold, std::chrono::milliseconds(20), [&room] { return room.told; });
        // Cleared so that the next round sleeps again; a leftover signal costs one more look at
        // the level, nothing else.
        room.told = false;
    }
    return CheckBus();
}

bool GstVideoEncoder::Push(GstElement* source, GstBuffer* buffer) {
    // The source takes over the buffer even when it refuses it, so it is not unreferenced on
    // failure.
    const GstFlowReturn flow = gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
    if (flow != GST_FLOW_OK) {
        // The bus usually holds the real reason; the flow name is used only when it has none.
        CheckBus();
        if (error_.empty())
            error_ = std::string("the encoder stopped: ") + gst_flow_get_name(flow);
        return false;
    }
    return true;
}

bool GstVideoEncoder::PushFrame(const QImage& frame, std::int64_t index) {
    if (!s_->video || !error_.empty())
        return false;
    if (!s_->settings.webm) {
        error_ = "raw frames go to WebM only";
        return false;
    }
    if (frame.format() != QImage::Format_RGB32 || frame.width() != s_->settings.width ||
        frame.height() != s_->settings.height) {
        error_ = "a frame of the wrong size or format";
        return false;
    }
    // Waiting comes before the conversion, so no memory is taken for a frame that has no place in
    // the queue yet.
    if (!WaitForRoom())
        return false;
    GstBuffer* buffer = s_->frames.Convert(frame);
    if (!buffer) {
        error_ = "out of memory for a frame";
        return false;
    }
    const auto fps = static_cast<guint64>(s_->settings.fps);
    // Computed from the index and not by adding durations, so rounding does not build up: index 45
    // at 30 fps gives exactly 1.5 s, while 45 durations of 33,333,333 ns fall short.
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(static_cast<guint64>(index), GST_SECOND, fps);
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(1, GST_SECOND, fps);
    if (!Push(s_->video, buffer))
        return false;
    // Counts frames the source accepted; they may still be on their way to the file.
    ++s_->framesWritten;
    return true;
}

bool GstVideoEncoder::PushEncoded(GstSample* sample) {
    if (!s_->video || !error_.empty() || !CheckBus())
        return false;
    // Unlike a buffer push, this leaves the sample's reference with the caller, on success and on
    // failure.
    const GstFlowReturn flow = gst_app_src_push_sample(GST_APP_SRC(s_->video), sample);
    if (flow != GST_FLOW_OK) {
        CheckBus();
        if (error_.empty())
            error_ = std::string("the muxer stopped: ") + gst_flow_get_name(flow);
        return false;
    }
    ++s_->framesWritten;
    return true;
}

std::int64_t GstVideoEncoder::FramesWritten() const {
    // The count lives outside the pipeline, so it can still be read after Finish or Abort.
    return s_->framesWritten;
}

bool GstVideoEncoder::PushAudio(const std::int16_t* samples, std::size_t frames) {
    if (!s_->audio || !error_.empty())
        return false;
    if (frames == 0)
        return true;
    // A frame here is one sample for every channel, hence the factor kChannels.
    const gsize bytes = frames * kChannels * sizeof(std::int16_t);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
    // The samples are copied, so the caller may reuse its array as soon as this returns.
    gst_buffer_fill(buffer, 0, samples, bytes);
    // Sound is timed by the samples pushed before it, so pieces of any length join without gaps.
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(s_->samplesPushed, GST_SECOND, kSampleRate);
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(frames, GST_SECOND, kSampleRate);
    s_->samplesPushed += frames;
    return Push(s_->audio, buffer);
}

bool GstVideoEncoder::Finish() {
    if (!s_->pipeline.get() || !error_.empty())
        return false;
    // Both streams have to end: the muxer completes the file only when neither can bring more
    // data.
    gst_app_src_end_of_stream(GST_APP_SRC(s_->video));
    gst_app_src_end_of_stream(GST_APP_SRC(s_->audio));
    while (!s_->ended && error_.empty()) {
        // Each wait lasts up to 100 ms, so with a quiet bus KeepGoing is asked about ten times a
        // second.
        GstMessage* message = gst::PopTrouble(s_->pipeline.get(), 100 * GST_MSECOND);
        if (!message) {
            if (!KeepGoing()) {
                error_ = "stopped";
                // Stops without waiting for the muxer, so the file is left incomplete.
                Abort();
                return false;
            }
            continue;
        }
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
            error_ = gst::ErrorText(message);
        else
            s_->ended = true;
        gst_message_unref(message);
    }
    const bool ok = error_.empty();
    // Frees the pipeline on success too, so later pushes and a second Finish return false.
    Abort();
    return ok;
}

// May be called repeatedly: the pointers are cleared and an empty pipeline resets to nothing. The
// error text is kept for Error().
void GstVideoEncoder::Abort() {
    if (s_->video)
        gst_object_unref(s_->video);
    if (s_->audio)
        gst_object_unref(s_->audio);
    s_->video = nullptr;
    s_->audio = nullptr;
    s_->pipeline.Reset();
}

} // namespace platform
