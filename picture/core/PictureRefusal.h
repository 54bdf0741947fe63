#pragma once
// Why a picture is not shown, in words a person can act on: the show, the
// command line and the publishers all say the same thing for the same file.

namespace picture {

enum class PictureRefusal {
    None,
    /// The file holds no bytes at all.
    Empty,
    /// The bytes start like no format the suite shows.
    UnknownFormat,
    /// A known format whose bytes are broken or end too early.
    Damaged,
    /// The picture claims more pixels than kMaxPicturePixels.
    TooLarge,
    /// Memory for the decoded picture could not be had.
    NoMemory,
    /// A metafile drawn with EMF+ records only, which the converter cannot draw.
    EmfPlusOnly,
    /// A known format its decoder could not decode; the decoded picture's
    /// detail says which format and what the decoder said.
    DecoderFailed,
};

/// The reason as a clause that follows "FILE: " in a message.
const char* RefusalText(PictureRefusal refusal);

} // namespace picture
