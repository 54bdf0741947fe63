#pragma once
// Reads the sound or the pictures of a media file with GStreamer's decoders
// (uridecodebin, so every format the player plays, MIDI through FluidSynth
// included): sound as 16-bit stereo PCM at the encoder's rate, pictures as
// RGB32 frames in order.

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class GstMediaReader {
public:
    enum class Kind { Sound, Pictures };

    explicit GstMediaReader(Kind kind);
    ~GstMediaReader();
    GstMediaReader(const GstMediaReader&) = delete;
    GstMediaReader& operator=(const GstMediaReader&) = delete;

    /// Opens the file and waits until the first data is decoded; false with
    /// Error() set when the file cannot be read. A file without the wanted
    /// kind of stream opens and reads as empty.
    bool Open(const std::string& path);
    /// Playing time as the file reports it; negative when unknown.
    std::int64_t DurationMs() const { return durationMs_; }
    /// Frame size of the first picture (Pictures only).
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Appends every remaining sample (Sound only); false on a decoding error.
    bool ReadAllSound(std::vector<std::int16_t>& pcm);
    /// The picture shown at `ms` from the start; reading moves forward only.
    /// Keeps the last picture after the end. False when there is none at all.
    bool FrameAt(std::int64_t ms, QImage& frame);

    const std::string& Error() const { return error_; }

    /// The whole sound of a file; false with the reason when it cannot be decoded.
    static bool DecodeSound(const std::string& path, std::vector<std::int16_t>& pcm,
                            std::string& error);

private:
    struct Sample;
    /// The next decoded sample; false at the end or on an error.
    bool Next(Sample& sample);

    struct State;
    State* s_;
    Kind kind_;
    std::int64_t durationMs_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

} // namespace platform
