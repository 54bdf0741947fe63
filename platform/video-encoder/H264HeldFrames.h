#pragma once
// The frames of a held picture written without an encoder. A still shown for
// five seconds is 150 identical frames: x264 encodes the first few, and every
// further frame of the hold becomes a P frame whose macroblocks are all
// skipped (a copy of the frame before). Such a frame is a slice header and
// one number, so it is written here: its slices use a picture parameter set
// of their own (CAVLC, added to the stream's avcC next to the encoder's), and
// their frame_num and picture order count follow on from the encoder's last
// frame. The frames are reference frames, so each copies the one before and
// the numbering needs no knowledge of what the encoder does after them: they
// only ever end a closed chunk. No GStreamer here: bytes in, bytes out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class H264HeldFrames {
public:
    /// Reads the stream's SPS and PPS from an avcC record (the MP4 codec
    /// data); false with `error` set for a stream whose frames this cannot
    /// follow (fields, an odd picture order count type, no room for a PPS).
    bool Open(const std::vector<std::uint8_t>& avcC, std::string& error);
    /// The avcC to put in the file: the encoder's, with the held frames' PPS added.
    const std::vector<std::uint8_t>& CodecData() const { return codecData_; }
    /// Follows an access unit of the encoder (length-prefixed NAL units as
    /// in MP4) shown at `pts`; false when its slice header cannot be read.
    bool Observe(const std::uint8_t* unit, std::size_t size, std::uint64_t pts);
    /// The next held frame: one access unit, length-prefixed, copying the
    /// frame shown last. Only after at least one Observe.
    std::vector<std::uint8_t> NextHeld();

    /// Macroblocks of a frame (from the SPS).
    int Macroblocks() const { return macroblocks_; }

private:
    int lengthBytes_ = 4;
    int spsId_ = 0;
    int ppsId_ = 0; ///< the held frames' own
    int log2MaxFrameNum_ = 4;
    int pocType_ = 0;
    int log2MaxPocLsb_ = 4;
    int macroblocks_ = 0;
    std::vector<std::uint8_t> codecData_;

    bool seen_ = false;
    std::uint32_t lastRefFrameNum_ = 0;
    std::uint32_t lastPocLsb_ = 0; ///< of the frame shown last
    std::uint64_t lastPts_ = 0;
};

} // namespace platform
