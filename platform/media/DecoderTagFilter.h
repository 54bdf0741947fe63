#pragma once
// Keeps the tags of a file's streams from reaching the media backend.
//
// The backend's outputs post every tag event they receive as a bus message,
// and the backend reads each tag list from those messages without ever
// releasing it: a few lists for every sound or movie opened, kept for the
// life of the program. Nothing here uses the tags (titles, codec names,
// bitrates), so the streams a URI decoder announces carry none past it.

namespace platform {

class DecoderTagFilter {
public:
    /// Installs the filter for every decoder announced from now on; once per
    /// program, later calls do nothing.
    static void Install();

    /// Tag events held back so far (for tests).
    static long long dropped();
};

} // namespace platform
