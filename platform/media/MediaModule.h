#pragma once
// Finds the media backend on first use: built into the program (tests link
// it in), else libglimm-media.so from beside the program or from where the
// install puts it (MediaLibraryPath.h). A program without it still runs:
// movies fail to open with kMciNoMediaBackend and sounds end at once as
// files that cannot be played.

#include "platform/media/MediaBackend.h"

namespace platform {

class MediaModule {
public:
    /// The backend, or nullptr when there is none (the reason went to the
    /// standard error). Loads the library on the first call; later calls
    /// give the same answer.
    static MediaBackend* Backend();

    /// The backend's movie commands, or commands that all fail with
    /// kMciNoMediaBackend.
    static MciCommands& Movies();
};

} // namespace platform
