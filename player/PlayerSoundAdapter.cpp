/*
 * Looks up the list entry for a picture's sound, converting the index to count from zero; the
 * player gets null when no entry is found.
 */
#include "player/PlayerSoundAdapter.h"

#include "player/core/ShowEngine.h"

namespace player {

void PlayerSoundAdapter::StartFor(int index, const std::string& picturePath) {
    show::PlayEntry entry;
    const bool listed = engine_.List().EntryAt(index - 1, entry);
    player_.StartPictureSound(picturePath, listed ? &entry : nullptr);
}

} // namespace player
