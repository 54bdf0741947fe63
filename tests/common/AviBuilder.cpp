/*
 * Assembles an AVI file in memory as nested RIFF chunks. The small helpers append little-endian
 * numbers and four-character codes to a string, and Chunk and List wrap such strings with their
 * sizes. Build therefore works from the inside out: a body must be complete before its size can be
 * written in front of it. Header fields come from the builder's members unchecked, so a test can
 * make them disagree with the frames.
 */
#include "tests/common/AviBuilder.h"

namespace testing_support {
namespace {

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
// Writes exactly four bytes: longer codes are cut and shorter ones filled with zeros, so the
// fields after it keep their places.
void PutCode(std::string& out, const std::string& code) {
    std::string four = code.substr(0, 4);
    four.resize(4, '\0');
    out += four;
}
// RIFF chunks start at even offsets, so an odd body gets a zero byte that its size does not count.
// A body of 3 bytes is stored with size 3 and takes 12 bytes in all.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string out;
    PutCode(out, id);
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2)
        out.push_back('\0');
    return out;
}
// The type code is part of the list's body and counts in its size.
std::string List(const std::string& type, const std::string& body) {
    std::string inner;
    PutCode(inner, type);
    return Chunk("LIST", inner + body);
}

} // namespace

// The first character goes into the lowest byte, so PutU32 writes the code in reading order. Going
// through unsigned char keeps characters above 127 from spilling into the higher bytes.
std::uint32_t AviBuilder::FourCC(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// Needs a positive height and between 1 and height bands, since bandHeight is a divisor. With
// height 48 and 4 bands each is 12 rows: row 47 has index 3 in frame 0 and, wrapping round, 0 in
// frame 1.
void AviBuilder::AddBandedRleFrames(int count, int bands) {
    const int bandHeight = height / bands;
    for (int f = 0; f < count; ++f) {
        std::string frame;
        // Rows are stored bottom-up; each row is runs of at most 255 pixels.
        for (int row = height - 1; row >= 0; --row) {
            const int index = (row / bandHeight + f) % bands;
            // A width of 600 becomes runs of 255, 255 and 90.
            for (int left = width; left > 0; left -= 255) {
                frame.push_back(static_cast<char>(left > 255 ? 255 : left));
                frame.push_back(static_cast<char>(index));
            }
            // The length is given because a plain literal would end at its first zero.
            frame += std::string("\0\0", 2); // end of line
        }
        frame.back() = '\1'; // the last end of line becomes end of bitmap
        frames.push_back(frame);
    }
}

std::string AviBuilder::Build() const {
    const std::uint32_t frameCount =
        totalFrames ? totalFrames : static_cast<std::uint32_t>(frames.size());
    // Widened to 64 bits before the sign is changed, as the smallest 32-bit value has no positive
    // counterpart. The strf header below keeps the signed height.
    const std::uint32_t absHeight =
        static_cast<std::uint32_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    const std::uint32_t imageSize = static_cast<std::uint32_t>(width) * absHeight;

    std::string avih;
    // Microseconds per frame: scale 1 and rate 10 give 100000. A zero in either gives 0 and avoids
    // the division.
    PutU32(avih, scale && rate ? static_cast<std::uint32_t>(1000000ull * scale / rate) : 0);
    PutU32(avih, 0);
    PutU32(avih, 0);
    PutU32(avih, 0x10); // has an index
    PutU32(avih, frameCount);
    PutU32(avih, 0);
    PutU32(avih, streams);
    PutU32(avih, imageSize);
    PutU32(avih, static_cast<std::uint32_t>(width));
    PutU32(avih, absHeight);
    avih += std::string(16, '\0');

    std::string strh;
    PutCode(strh, "vids");
    PutCode(strh, handler);
    PutU32(strh, 0); // flags
    PutU32(strh, 0); // priority, language
    PutU32(strh, 0); // initial frames
    PutU32(strh, scale);
    PutU32(strh, rate);
    PutU32(strh, 0);
    PutU32(strh, static_cast<std::uint32_t>(frames.size()));
    PutU32(strh, imageSize);
    PutU32(strh, 0xFFFFFFFF);
    PutU32(strh, 0);
    PutU16(strh, 0);
    PutU16(strh, 0);
    PutU16(strh, static_cast<std::uint16_t>(width));
    PutU16(strh, static_cast<std::uint16_t>(absHeight));

    std::string strf;
    PutU32(strf, 40);
    PutU32(strf, static_cast<std::uint32_t>(width));
    PutU32(strf, static_cast<std::uint32_t>(height));
    PutU16(strf, 1);
    PutU16(strf, bitCount);
    PutU32(strf, compression);
    PutU32(strf, imageSize);
    PutU32(strf, 0);
    PutU32(strf, 0);
    PutU32(strf, static_cast<std::uint32_t>(palette.size()));
    PutU32(strf, 0);
    for (std::uint32_t colour : palette)
        PutU32(strf, colour);

    const std::string streamList = List("strl", Chunk("strh", strh) + Chunk("strf", strf));
    std::string headerBody = Chunk("avih", avih);
    if (junkBeforeStreamList)
        headerBody += Chunk("JUNK", std::string(12, '\0'));
    headerBody += streamList;

    std::string movi;
    std::string index;
    // Offsets advance by the whole chunk, with its 8 header bytes and any padding, while the index
    // stores the bare frame size. After a first frame of 3 bytes the next offset is 4 + 12 = 16.
    std::uint32_t offset = 4; // from the "movi" type code
    for (const auto& frame : frames) {
        PutCode(index, "00dc");
        PutU32(index, 0x10); // key frame
        PutU32(index, offset);
        PutU32(index, static_cast<std::uint32_t>(frame.size()));
        const std::string chunk = Chunk("00dc", frame);
        movi += chunk;
        offset += static_cast<std::uint32_t>(chunk.size());
    }

    std::string body;
    PutCode(body, "AVI ");
    body += List("hdrl", headerBody) + List("movi", movi) + Chunk("idx1", index);
    return Chunk("RIFF", body);
}

} // namespace testing_support
