#include "platform/video-encoder/H264HeldFrames.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kNalSlice = 1;
constexpr int kNalIdr = 5;
constexpr int kNalPps = 8;
constexpr int kSliceTypeP = 5; // P, and every slice of the picture is P
constexpr int kMostPpsId = 255;

// Reads the bits of an RBSP (emulation prevention already removed); reading
// past the end gives zeros and marks the reader as failed.
class BitReader {
public:
    explicit BitReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint32_t U(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i) {
            if (pos_ >= bytes_.size() * 8) {
                failed_ = true;
                return 0;
            }
            value = (value << 1) | ((bytes_[pos_ / 8] >> (7 - pos_ % 8)) & 1u);
            ++pos_;
        }
        return value;
    }
    std::uint32_t Ue() {
        int zeros = 0;
        while (U(1) == 0) {
            if (failed_ || ++zeros > 31) {
                failed_ = true;
                return 0;
            }
        }
        return (std::uint32_t{1} << zeros) - 1 + U(zeros);
    }
    std::int32_t Se() {
        const std::uint32_t k = Ue();
        return (k & 1) ? static_cast<std::int32_t>((k + 1) / 2) : -static_cast<std::int32_t>(k / 2);
    }
    bool Failed() const { return failed_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

class BitWriter {
public:
    void U(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i)
            Bit((value >> i) & 1u);
    }
    void Ue(std::uint32_t value) {
        const std::uint64_t code = std::uint64_t{value} + 1;
        int bits = 0;
        while ((code >> bits) > 1)
            ++bits;
        U(0, bits);
        U(static_cast<std::uint32_t>(code), bits + 1);
    }
    void Se(std::int32_t value) {
        Ue(value > 0 ? static_cast<std::uint32_t>(2 * value - 1)
                     : static_cast<std::uint32_t>(-2 * static_cast<std::int64_t>(value)));
    }
    /// rbsp_trailing_bits: a one, then zeros to the byte's end.
    std::vector<std::uint8_t> Finish() {
        Bit(1);
        while (bits_ != 0)
            Bit(0);
        return std::move(bytes_);
    }

private:
    void Bit(std::uint32_t bit) {
        current_ = static_cast<std::uint8_t>((current_ << 1) | bit);
        if (++bits_ == 8) {
            bytes_.push_back(current_);
            current_ = 0;
            bits_ = 0;
        }
    }
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int bits_ = 0;
};

std::vector<std::uint8_t> Unescape(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    out.reserve(size);
    int zeros = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (zeros >= 2 && data[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = data[i] == 0 ? zeros + 1 : 0;
        out.push_back(data[i]);
    }
    return out;
}

// A NAL unit from its header byte and RBSP: a 3 goes in wherever two zeros
// would be followed by a byte a start code could be mistaken in.
std::vector<std::uint8_t> NalUnit(std::uint8_t header, const std::vector<std::uint8_t>& rbsp) {
    std::vector<std::uint8_t> out{header};
    int zeros = 0;
    for (const std::uint8_t byte : rbsp) {
        if (zeros >= 2 && byte <= 3) {
            out.push_back(3);
            zeros = 0;
        }
        zeros = byte == 0 ? zeros + 1 : 0;
        out.push_back(byte);
    }
    return out;
}

bool HasChromaFormat(std::uint32_t profile) {
    switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
    case 128:
    case 138:
    case 139:
    case 134:
    case 135:
        return true;
    default:
        return false;
    }
}

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;
    bool Has(std::size_t n) const { return pos + n <= bytes.size(); }
};

} // namespace

bool H264HeldFrames::Open(const std::vector<std::uint8_t>& avcC, std::string& error) {
    error.clear();
    Reader r{avcC};
    if (!r.Has(6) || avcC[0] != 1) {
        error = "the H.264 codec data is not an avcC record";
        return false;
    }
    lengthBytes_ = (avcC[4] & 3) + 1;
    r.pos = 5;
    const int spsCount = avcC[r.pos++] & 0x1f;
    std::vector<std::uint8_t> sps;
    for (int i = 0; i < spsCount; ++i) {
        if (!r.Has(2))
            break;
        const std::size_t length = (std::size_t{avcC[r.pos]} << 8) | avcC[r.pos + 1];
        r.pos += 2;
        if (!r.Has(length) || length < 2)
            break;
        if (i == 0)
            sps = Unescape(&avcC[r.pos + 1], length - 1);
        r.pos += length;
    }
    if (sps.empty() || !r.Has(1)) {
        error = "the H.264 codec data has no SPS";
        return false;
    }
    const std::size_t ppsCountAt = r.pos;
    const int ppsCount = avcC[r.pos++];
    int highestPps = -1;
    std::int32_t chromaQpOffset = 0;
    for (int i = 0; i < ppsCount; ++i) {
        if (!r.Has(2))
            break;
        const std::size_t length = (std::size_t{avcC[r.pos]} << 8) | avcC[r.pos + 1];
        r.pos += 2;
        if (!r.Has(length) || length < 2) {
            error = "the H.264 codec data has a broken PPS";
            return false;
        }
        BitReader pps(Unescape(&avcC[r.pos + 1], length - 1));
        highestPps = std::max(highestPps, static_cast<int>(pps.Ue()));
        pps.Ue(); // seq_parameter_set_id
        pps.U(2); // entropy_coding_mode_flag, bottom_field_pic_order_in_frame_present_flag
        pps.Ue(); // num_slice_groups_minus1
        pps.Ue();
        pps.Ue(); // num_ref_idx_l0/l1_default_active_minus1
        pps.U(3); // weighted_pred_flag, weighted_bipred_idc
        pps.Se();
        pps.Se(); // pic_init_qp_minus26, pic_init_qs_minus26
        chromaQpOffset = pps.Se();
        if (pps.Failed()) {
            error = "the H.264 codec data has a broken PPS";
            return false;
        }
        r.pos += length;
    }
    if (highestPps < 0 || highestPps >= kMostPpsId) {
        error = "the H.264 stream leaves no room for another PPS";
        return false;
    }
    ppsId_ = highestPps + 1;

    BitReader s(std::move(sps));
    const std::uint32_t profile = s.U(8);
    s.U(16); // constraint flags, level_idc
    spsId_ = static_cast<int>(s.Ue());
    if (HasChromaFormat(profile)) {
        const std::uint32_t chromaFormat = s.Ue();
        bool separatePlanes = false;
        if (chromaFormat == 3)
            separatePlanes = s.U(1) != 0;
        if (separatePlanes) {
            error = "the H.264 stream codes its colour planes apart";
            return false;
        }
        s.Ue();
        s.Ue(); // bit depths
        s.U(1); // qpprime_y_zero_transform_bypass_flag
        if (s.U(1) != 0) {
            // Scaling matrices change nothing for a frame without residual,
            // but they must be read past; the encoder sends none.
            error = "the H.264 stream carries scaling matrices";
            return false;
        }
    }
    log2MaxFrameNum_ = static_cast<int>(s.Ue()) + 4;
    pocType_ = static_cast<int>(s.Ue());
    if (pocType_ == 0)
        log2MaxPocLsb_ = static_cast<int>(s.Ue()) + 4;
    else if (pocType_ != 2) {
        error = "the H.264 stream counts its pictures in a way held frames cannot follow";
        return false;
    }
    s.Ue(); // max_num_ref_frames
    s.U(1); // gaps_in_frame_num_value_allowed_flag
    const std::uint32_t widthMbs = s.Ue() + 1;
    const std::uint32_t heightMbs = s.Ue() + 1;
    const bool frameMbsOnly = s.U(1) != 0;
    if (s.Failed() || log2MaxFrameNum_ > 16 || log2MaxPocLsb_ > 16 || !frameMbsOnly ||
        widthMbs * heightMbs > (1u << 20)) {
        error = "the H.264 stream is not one of progressive frames held frames can follow";
        return false;
    }
    macroblocks_ = static_cast<int>(widthMbs * heightMbs);

    // The held frames' PPS: CAVLC, one reference, no weighting, the loop
    // filter switchable per slice. A frame of skipped macroblocks has no
    // residual, so the quantizers and transforms here change no pixel.
    BitWriter p;
    p.Ue(static_cast<std::uint32_t>(ppsId_));
    p.Ue(static_cast<std::uint32_t>(spsId_));
    p.U(0, 1); // entropy_coding_mode_flag: CAVLC
    p.U(0, 1); // bottom_field_pic_order_in_frame_present_flag
    p.Ue(0);   // num_slice_groups_minus1
    p.Ue(0);   // num_ref_idx_l0_default_active_minus1
    p.Ue(0);   // num_ref_idx_l1_default_active_minus1
    p.U(0, 1); // weighted_pred_flag
    p.U(0, 2); // weighted_bipred_idc
    p.Se(0);   // pic_init_qp_minus26
    p.Se(0);   // pic_init_qs_minus26
    p.Se(chromaQpOffset);
    p.U(1, 1); // deblocking_filter_control_present_flag
    p.U(0, 1); // constrained_intra_pred_flag
    p.U(0, 1); // redundant_pic_cnt_present_flag
    const std::vector<std::uint8_t> ownPps = NalUnit(0x68, p.Finish()); // nal_ref_idc 3, PPS
    if (ownPps.size() > 0xffff || ppsCount >= 255) {
        error = "the H.264 stream leaves no room for another PPS";
        return false;
    }

    codecData_.assign(avcC.begin(), avcC.begin() + static_cast<std::ptrdiff_t>(ppsCountAt));
    codecData_.push_back(static_cast<std::uint8_t>(ppsCount + 1));
    codecData_.insert(codecData_.end(), avcC.begin() + static_cast<std::ptrdiff_t>(ppsCountAt + 1),
                      avcC.begin() + static_cast<std::ptrdiff_t>(r.pos));
    codecData_.push_back(static_cast<std::uint8_t>(ownPps.size() >> 8));
    codecData_.push_back(static_cast<std::uint8_t>(ownPps.size() & 0xff));
    codecData_.insert(codecData_.end(), ownPps.begin(), ownPps.end());
    // What follows the PPS list (the chroma and bit-depth fields of the High profiles).
    codecData_.insert(codecData_.end(), avcC.begin() + static_cast<std::ptrdiff_t>(r.pos),
                      avcC.end());
    seen_ = false;
    return true;
}

bool H264HeldFrames::Observe(const std::uint8_t* unit, std::size_t size, std::uint64_t pts) {
    std::size_t pos = 0;
    while (pos + static_cast<std::size_t>(lengthBytes_) <= size) {
        std::size_t length = 0;
        for (int i = 0; i < lengthBytes_; ++i)
            length = (length << 8) | unit[pos + static_cast<std::size_t>(i)];
        pos += static_cast<std::size_t>(lengthBytes_);
        if (length == 0 || length > size - pos)
            return false;
        const std::uint8_t header = unit[pos];
        const int type = header & 0x1f;
        if (type == kNalSlice || type == kNalIdr) {
            // The first slice tells the frame's numbers: only the header's
            // first fields are needed.
            BitReader s(Unescape(&unit[pos + 1], std::min<std::size_t>(length - 1, 64)));
            s.Ue(); // first_mb_in_slice
            s.Ue(); // slice_type
            s.Ue(); // pic_parameter_set_id
            const std::uint32_t frameNum = s.U(log2MaxFrameNum_);
            if (type == kNalIdr)
                s.Ue(); // idr_pic_id
            const std::uint32_t pocLsb = pocType_ == 0 ? s.U(log2MaxPocLsb_) : 0;
            if (s.Failed())
                return false;
            if ((header & 0x60) != 0)
                lastRefFrameNum_ = frameNum;
            // An IDR frame starts the count again (a new chunk, whose
            // times need not follow the last one's).
            if (!seen_ || type == kNalIdr || pts >= lastPts_) {
                lastPts_ = pts;
                lastPocLsb_ = pocLsb;
            }
            seen_ = true;
            return true;
        }
        pos += length;
    }
    return false;
}

std::vector<std::uint8_t> H264HeldFrames::NextHeld() {
    const std::uint32_t frameNum = (lastRefFrameNum_ + 1) & ((1u << log2MaxFrameNum_) - 1);
    const std::uint32_t pocLsb = (lastPocLsb_ + 2) & ((1u << log2MaxPocLsb_) - 1);
    BitWriter s;
    s.Ue(0); // first_mb_in_slice
    s.Ue(kSliceTypeP);
    s.Ue(static_cast<std::uint32_t>(ppsId_));
    s.U(frameNum, log2MaxFrameNum_);
    if (pocType_ == 0)
        s.U(pocLsb, log2MaxPocLsb_);
    s.U(1, 1); // num_ref_idx_active_override_flag
    s.Ue(0);   // num_ref_idx_l0_active_minus1: the frame before only
    s.U(0, 1); // ref_pic_list_modification_flag_l0
    s.U(0, 1); // adaptive_ref_pic_marking_mode_flag: the sliding window
    s.Se(0);   // slice_qp_delta
    s.Ue(1);   // disable_deblocking_filter_idc: nothing to filter in a copy
    // slice_data: every macroblock skipped, in one run.
    s.Ue(static_cast<std::uint32_t>(macroblocks_));
    const std::vector<std::uint8_t> nal = NalUnit(0x41, s.Finish()); // nal_ref_idc 2, slice
    lastRefFrameNum_ = frameNum;
    lastPocLsb_ = pocLsb;

    std::vector<std::uint8_t> out;
    for (int i = lengthBytes_ - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(nal.size() >> (8 * i)));
    out.insert(out.end(), nal.begin(), nal.end());
    return out;
}

} // namespace platform
