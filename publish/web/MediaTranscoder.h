#pragma once
// The conversions a web page needs for media browsers cannot play: videos
// (AVI, MPEG) to WebM with VP9 and Opus, MIDI to Opus in Ogg, rendered by
// the same GStreamer MIDI path the player uses (midiparse, fluiddec).

#include <functional>
#include <string>

namespace publish {

enum class TranscodeKind { VideoToWebm, AudioToOpus };

struct TranscodeResult {
    bool ok = false;
    bool cancelled = false;
    std::string error;
};

/// Called about five times a second with the part done (0 to 1, or -1 when
/// the length is unknown); false cancels.
using TranscodeProgress = std::function<bool(double fraction)>;

/// Converts `from` into the new file `to`. A failed or cancelled run may
/// leave a partial `to`, which the caller's temporary folder takes away.
TranscodeResult Transcode(const std::string& from, const std::string& to, TranscodeKind kind,
                          const TranscodeProgress& progress);

} // namespace publish
