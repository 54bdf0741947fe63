#pragma once
// Which of the authoring program's commands can be chosen right now.

namespace authoring {

struct CommandState {
    bool running = false;   ///< thumbnails are being made
    bool loaded = false;    ///< the document holds a show
    bool hasSource = false; ///< the show's picture source is not empty
};

/// True when command `id` is enabled; commands this table does not know are.
bool IsCommandEnabled(int id, const CommandState& state);

} // namespace authoring
