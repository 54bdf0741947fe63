#pragma once
// The engine's picture sound on the show sound player.

#include "player/core/EngineServices.h"
#include "player/sound/ShowSoundPlayer.h"

namespace player {

class ShowEngine;

class PlayerSoundAdapter final : public PictureSound {
public:
    PlayerSoundAdapter(sound::ShowSoundPlayer& player, const ShowEngine& engine)
        : player_(player), engine_(engine) {}

    void Reset() override {}
    /// `index` counts from 1, as the engine's current entry does.
    void StartFor(int index, const std::string& picturePath) override;
    void StopAll() override { player_.StopImageSound(); }

private:
    sound::ShowSoundPlayer& player_;
    const ShowEngine& engine_;
};

} // namespace player
