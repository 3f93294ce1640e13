#pragma once

#include "game/audio/audio_config.h"
#include "game/core/prelude.h"

namespace Core::Audio::Music {

/// The theme, and the short tracks under which it is lowered.
class MusicGroupSystems final : public Feature {
public:
    MusicGroupSystems(AudioContext& audio, StateContext& state, const AudioConfig& config);
};

}  // namespace Core::Audio::Music
