#include "platform/video-encoder/ChunkedVideoEncoder.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// A chunk lasts at least a second: a show of quick pictures is cut every few
// of them rather than at each, so IDR frames stay about as rare as x264's own
// keyframes would be.
constexpr int kMinChunkSeconds = 1;
// A long video is cut too, so its frames are shared out among the encoders;
// a long still too, so that a player seeking into it finds a key frame no
// more than this far back (its held frames carry none).
constexpr int kMaxChunkSeconds = 10;
// Frames of a still that x264 encodes before the rest of its hold is written
// as copies: its lookahead (10 frames at the presets used) must see the
// picture stay for the first frame to get the quality of a still, and the
// P frames after it refine it further.
constexpr std::int64_t kEncodedStillFrames = 12;
// Each single-threaded x264 holds about 25 frames of its own (its lookahead,
// B-frames and references): some 130 MB at 1080p. Two 1080p encoders' worth
// of pixels is what a render may take, so larger frames get fewer encoders.
constexpr std::int64_t kMostEncoderPixels = 2LL * 1920 * 1080;
constexpr int kMostEncoders = 4;
// Frame threads per encoder: beyond a few they mostly wait on each other.
constexpr int kMostThreads = 4;
constexpr auto kWaitStep = std::chrono::milliseconds(100);

// The cores this process may run on: under taskset or a container's CPU set
// that is fewer than the machine has.
int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int EncodersFor(int asked, int width, int height) {
    if (asked > 0)
        return asked;
    const std::int64_t pixels = std::max<std::int64_t>(1, std::int64_t{width} * height);
    const int fit = static_cast<int>(std::max<std::int64_t>(1, kMostEncoderPixels / pixels));
    return std::min({Cores(), fit, kMostEncoders});
}

} // namespace

ChunkedVideoEncoder::ChunkedVideoEncoder(int encoders) : encoders_(encoders) {}

ChunkedVideoEncoder::~ChunkedVideoEncoder() {
    Abort();
    if (rawCaps_)
        gst_caps_unref(rawCaps_);
    if (streamCaps_)
        gst_caps_unref(streamCaps_);
    if (fileCaps_)
        gst_caps_unref(fileCaps_);
}

bool ChunkedVideoEncoder::Open(const EncoderSettings& settings) {
    settings_ = settings;
    settings_.webm = false;
    std::string error;
    if (!gst::Initialise(error)) {
        Fail(error);
        return false;
    }
    if (!frames_.Open(settings.width, settings.height)) {
        error_ = "cannot convert frames of " + std::to_string(settings.width) + " x " +
                 std::to_string(settings.height);
        return false;
    }
    rawCaps_ = frames_.NewCaps();
    gst_caps_set_simple(rawCaps_, "framerate", GST_TYPE_FRACTION, settings.fps, 1, nullptr);
    encoders_ = EncodersFor(encoders_, settings.width, settings.height);
    // The cores the encoders leave go to x264's own frame threads: each
    // thread holds only a frame or two more, while each encoder holds its
    // whole lookahead.
    threads_ = std::clamp(Cores() / encoders_, 1, kMostThreads);
    minFrames_ = static_cast<std::int64_t>(settings.fps) * kMinChunkSeconds;
    maxFrames_ = static_cast<std::int64_t>(settings.fps) * kMaxChunkSeconds;
    if (!file_.Open(settings_)) {
        error_ = file_.Error();
        return false;
    }
    joiner_ = std::thread([this] { Join(); });
    return true;
}

std::string ChunkedVideoEncoder::Error() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return error_;
}

std::int64_t ChunkedVideoEncoder::FramesWritten() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return written_;
}

void ChunkedVideoEncoder::Fail(const std::string& error) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (error_.empty())
            error_ = error.empty() ? "the encoder stopped" : error;
        stopped_ = true;
        // Whoever waits on an encoder gives up at once.
        for (const auto& chunk : chunks_)
            chunk->Stop();
    }
    changed_.notify_all();
}

template <class Ready> bool ChunkedVideoEncoder::Wait(Ready ready) {
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock_);
            if (changed_.wait_for(hold, kWaitStep, [&] { return stopped_ || ready(); }))
                return !stopped_;
        }
        if (!KeepGoing()) {
            Fail("stopped");
            return false;
        }
    }
}

bool ChunkedVideoEncoder::BeginChunk() {
    if (open_) {
        // Ended before the wait: the joiner can only finish it once it ends.
        open_->End();
        open_.reset();
    }
    if (!Wait([this] { return static_cast<int>(chunks_.size()) < encoders_; }))
        return false;
    auto chunk = std::make_shared<H264Chunk>();
    if (!chunk->Open(settings_, rawCaps_, threads_)) {
        Fail(chunk->Error());
        return false;
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        chunks_.push_back(chunk);
    }
    changed_.notify_all();
    open_ = std::move(chunk);
    ++chunksBegun_;
    return true;
}

bool ChunkedVideoEncoder::PushFrame(const QImage& frame, std::int64_t index) {
    if (!rawCaps_ || !Error().empty())
        return false;
    if (frame.format() != QImage::Format_RGB32 || frame.width() != settings_.width ||
        frame.height() != settings_.height) {
        Fail("a frame of the wrong size or format");
        return false;
    }
    const bool newPixels = !frames_.IsLast(frame);
    // Held frames end their chunk: new pixels after them begin the next.
    const bool cut = open_ && ((segmentStarts_ && open_->Frames() >= minFrames_) ||
                               (newPixels && open_->Held() > 0) || open_->Frames() >= maxFrames_);
    segmentStarts_ = false;
    if (!open_ || cut) {
        if (!BeginChunk())
            return false;
        encodedRun_ = 0;
    }
    if (newPixels)
        encodedRun_ = 0;
    if (!newPixels && encodedRun_ >= kEncodedStillFrames) {
        open_->Hold(index);
        return true;
    }
    ++encodedRun_;
    GstBuffer* buffer = frames_.Convert(frame);
    if (!buffer) {
        Fail("out of memory for a frame");
        return false;
    }
    const auto fps = static_cast<guint64>(settings_.fps);
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(static_cast<guint64>(index), GST_SECOND, fps);
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(1, GST_SECOND, fps);
    if (!open_->Push(buffer, newPixels)) {
        Fail(open_->Error());
        return false;
    }
    return true;
}

bool ChunkedVideoEncoder::PushAudio(const std::int16_t* samples, std::size_t frames) {
    if (!Error().empty())
        return false;
    bool ok = false;
    std::string error;
    {
        const std::lock_guard<std::mutex> hold(fileLock_);
        ok = file_.PushAudio(samples, frames);
        if (!ok)
            error = file_.Error();
    }
    if (!ok)
        Fail(error);
    return ok;
}

void ChunkedVideoEncoder::Join() {
    for (;;) {
        std::shared_ptr<H264Chunk> chunk;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return stopped_ || lastChunk_ || !chunks_.empty(); });
            if (stopped_ || chunks_.empty())
                return;
            chunk = chunks_.front();
        }
        GstSegment segment;
        gst_segment_init(&segment, GST_FORMAT_TIME);
        while (GstSample* sample = chunk->Next()) {
            // One file has one SPS and PPS: a chunk whose stream description
            // differs from the first chunk's would not decode after the join.
            GstCaps* caps = gst_sample_get_caps(sample);
            if (!streamCaps_ && caps && !BeginStream(caps)) {
                gst_sample_unref(sample);
                return;
            }
            if (!caps || !gst_caps_is_equal(caps, streamCaps_)) {
                gst_sample_unref(sample);
                Fail("the chunks of the video were encoded differently");
                return;
            }
            GstBuffer* buffer = gst_sample_get_buffer(sample);
            if (const GstSegment* given = gst_sample_get_segment(sample))
                gst_segment_copy_into(given, &segment);
            GstMapInfo map;
            bool followed = false;
            if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                followed = held_.Observe(map.data, map.size, GST_BUFFER_PTS(buffer));
                gst_buffer_unmap(buffer, &map);
            }
            if (!followed) {
                gst_sample_unref(sample);
                Fail("cannot read the numbering of the encoded frames");
                return;
            }
            GstSample* filed = gst_sample_new(buffer, fileCaps_, &segment, nullptr);
            gst_sample_unref(sample);
            if (!PushToFile(filed))
                return;
        }
        if (!chunk->Error().empty()) {
            Fail(chunk->Error());
            return;
        }
        // The chunk's held frames, copies of its last, after all its others.
        const auto fps = static_cast<guint64>(settings_.fps);
        for (std::int64_t i = 0; i < chunk->Held(); ++i) {
            const std::vector<std::uint8_t> unit = held_.NextHeld();
            GstBuffer* buffer = gst_buffer_new_memdup(unit.data(), unit.size());
            const auto index = static_cast<guint64>(chunk->HeldFrom() + i);
            // In the encoder's segment, which may not start at zero.
            GST_BUFFER_PTS(buffer) = gst_segment_position_from_running_time(
                &segment, GST_FORMAT_TIME, gst_util_uint64_scale(index, GST_SECOND, fps));
            GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(1, GST_SECOND, fps);
            // x264's decoding times run a frame behind (its B-frame delay),
            // and the next chunk's begin so: the held frames' too.
            GST_BUFFER_DTS(buffer) = GST_BUFFER_PTS(buffer) - GST_BUFFER_DURATION(buffer);
            GST_BUFFER_FLAG_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT);
            GstSample* filed = gst_sample_new(buffer, fileCaps_, &segment, nullptr);
            gst_buffer_unref(buffer);
            if (!PushToFile(filed))
                return;
        }
        {
            // A stopped chunk may still be in the producer's hands: Abort frees it.
            const std::lock_guard<std::mutex> hold(lock_);
            if (stopped_)
                return;
        }
        // Ended and drained, so the producer is done with it. Its x264 goes
        // before the chunk leaves the count: otherwise the next chunk's
        // encoder could start while this one's memory is still held.
        chunk->Close();
        chunk.reset();
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (stopped_)
                return;
            chunks_.pop_front();
        }
        changed_.notify_all();
    }
}

bool ChunkedVideoEncoder::BeginStream(GstCaps* caps) {
    streamCaps_ = gst_caps_ref(caps);
    const GstStructure* structure = gst_caps_get_structure(caps, 0);
    const GValue* value = structure ? gst_structure_get_value(structure, "codec_data") : nullptr;
    GstBuffer* codecData =
        value && GST_VALUE_HOLDS_BUFFER(value) ? gst_value_get_buffer(value) : nullptr;
    std::vector<std::uint8_t> avcC;
    GstMapInfo map;
    if (codecData && gst_buffer_map(codecData, &map, GST_MAP_READ)) {
        avcC.assign(map.data, map.data + map.size);
        gst_buffer_unmap(codecData, &map);
    }
    std::string error;
    if (!held_.Open(avcC, error)) {
        Fail(error);
        return false;
    }
    // The file's stream description names the held frames' PPS too.
    const std::vector<std::uint8_t>& ours = held_.CodecData();
    GstBuffer* withHeld = gst_buffer_new_memdup(ours.data(), ours.size());
    fileCaps_ = gst_caps_copy(caps);
    gst_caps_set_simple(fileCaps_, "codec_data", GST_TYPE_BUFFER, withHeld, nullptr);
    gst_buffer_unref(withHeld);
    return true;
}

bool ChunkedVideoEncoder::PushToFile(GstSample* sample) {
    bool ok = false;
    std::string error;
    {
        const std::lock_guard<std::mutex> hold(fileLock_);
        ok = file_.PushEncoded(sample);
        if (!ok)
            error = file_.Error();
    }
    gst_sample_unref(sample);
    if (!ok) {
        Fail(error);
        return false;
    }
    const std::lock_guard<std::mutex> hold(lock_);
    ++written_;
    return true;
}

bool ChunkedVideoEncoder::Finish() {
    if (!rawCaps_ || !Error().empty())
        return false;
    if (open_) {
        open_->End();
        open_.reset();
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        lastChunk_ = true;
    }
    changed_.notify_all();
    const bool joined = Wait([this] { return chunks_.empty(); });
    if (joiner_.joinable())
        joiner_.join();
    if (!joined || !Error().empty())
        return false;
    file_.WhileWaiting([this] { return KeepGoing(); });
    if (!file_.Finish()) {
        Fail(file_.Error());
        return false;
    }
    return true;
}

void ChunkedVideoEncoder::Abort() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopped_ = true;
        for (const auto& chunk : chunks_)
            chunk->Stop();
    }
    changed_.notify_all();
    if (joiner_.joinable())
        joiner_.join();
    open_.reset();
    chunks_.clear();
    file_.Abort();
}

} // namespace platform
