#include "platform/video-encoder/H264Chunk.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>

#include <chrono>
#include <thread>

namespace platform {

namespace {

// Frames of new pixels waiting for the encoder: enough to keep it busy, few
// enough that memory stays a handful of frames per chunk.
constexpr guint64 kQueuedFrames = 4;
// How long one wait for the encoder lasts before the bus and the stop flag
// are looked at again.
constexpr GstClockTime kPollWait = 100 * GST_MSECOND;
// An encoder that gives nothing for this long is stuck, not slow.
constexpr int kMostPolls = 300;

std::string PipelineText(const EncoderSettings& s, int threads) {
    // pass=qual is x264's constant-quality mode: the quantizer is the CRF.
    // Without vbv-buf-capacity=0 the element caps the rate at its default
    // bitrate of 2 Mbit/s, which starves the first frame of every photo.
    // No lookahead thread, and one thread while chunks are encoded side by
    // side, one encoder per core: that keeps every core busy on a slide
    // show's repeated frames, where x264's own threads mostly wait on each
    // other. Thread counts change no SPS or PPS.
    // No B-pyramid: on a held picture it changes nothing (same SSIM and
    // PSNR, a file 0.5% smaller) and each encoder holds about 24 MB less at
    // 1080p; rc-lookahead stays at the preset's 10, as fewer frames lower the
    // quality of every picture's first frame.
    return "appsrc name=frames format=time ! x264enc pass=qual quantizer=" + std::to_string(s.crf) +
           " vbv-buf-capacity=0 tune=stillimage speed-preset=" + s.preset +
           " threads=" + std::to_string(threads) +
           " sync-lookahead=0 b-pyramid=false ! "
           "video/x-h264,profile=high,stream-format=avc,alignment=au ! "
           "appsink name=units sync=false";
}

} // namespace

H264Chunk::~H264Chunk() {
    if (source_)
        gst_object_unref(source_);
    if (sink_)
        gst_object_unref(sink_);
}

std::string H264Chunk::Error() const {
    const std::lock_guard<std::mutex> hold(errorLock_);
    return error_;
}

bool H264Chunk::Open(const EncoderSettings& settings, GstCaps* rawCaps, int threads) {
    std::string failure;
    if (!pipeline_.Launch(PipelineText(settings, threads), failure)) {
        error_ = "cannot build the H.264 encoder (" + failure +
                 "): are the GStreamer encoder plug-ins installed?";
        return false;
    }
    source_ = pipeline_.Child("frames");
    sink_ = pipeline_.Child("units");
    // The queue is bounded in Push, by frames of new pixels rather than bytes.
    g_object_set(source_, "caps", rawCaps, "max-bytes", guint64{0}, nullptr);
    if (gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        CheckBus();
        const std::lock_guard<std::mutex> hold(errorLock_);
        if (error_.empty())
            error_ = "cannot start the H.264 encoder";
        return false;
    }
    return CheckBus();
}

bool H264Chunk::CheckBus() {
    GstMessage* message = gst::PopTrouble(pipeline_.get());
    if (message) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            const std::lock_guard<std::mutex> hold(errorLock_);
            if (error_.empty())
                error_ = gst::ErrorText(message);
        }
        gst_message_unref(message);
    }
    return Error().empty();
}

bool H264Chunk::Push(GstBuffer* buffer, bool newPixels) {
    if (newPixels) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (gst_app_src_get_current_level_buffers(GST_APP_SRC(source_)) >= kQueuedFrames) {
            if (stopped_ || !CheckBus() || std::chrono::steady_clock::now() > giveUp) {
                gst_buffer_unref(buffer);
                const std::lock_guard<std::mutex> hold(errorLock_);
                if (error_.empty())
                    error_ = stopped_ ? "stopped" : "the encoder stopped taking frames";
                return false;
            }
            // A frame of 1080p takes x264 tens of milliseconds: a short
            // sleep costs nothing and needs no signalling from its thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
    const GstFlowReturn flow = gst_app_src_push_buffer(GST_APP_SRC(source_), buffer);
    if (flow != GST_FLOW_OK) {
        CheckBus();
        const std::lock_guard<std::mutex> hold(errorLock_);
        if (error_.empty())
            error_ = std::string("the encoder stopped: ") + gst_flow_get_name(flow);
        return false;
    }
    ++frames_;
    return true;
}

bool H264Chunk::End() {
    return gst_app_src_end_of_stream(GST_APP_SRC(source_)) == GST_FLOW_OK;
}

GstSample* H264Chunk::Next() {
    for (int polls = 0; !ended_ && !stopped_; ++polls) {
        if (polls == kMostPolls) {
            const std::lock_guard<std::mutex> hold(errorLock_);
            if (error_.empty())
                error_ = "the H.264 encoder stopped answering";
            return nullptr;
        }
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink_), kPollWait);
        if (sample)
            return sample;
        if (gst_app_sink_is_eos(GST_APP_SINK(sink_)))
            ended_ = true;
        else if (!CheckBus())
            return nullptr;
    }
    return nullptr;
}

} // namespace platform
