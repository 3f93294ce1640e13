#pragma once

#include "game/audio/audio_config.h"
#include "game/core/prelude.h"

namespace Core::Audio::Sound {

/// Short sounds, on channels that are used in turn.
class SoundsGroupSystems final : public Feature {
public:
    SoundsGroupSystems(AudioContext& audio, InputContext& input, const AudioConfig& config);
};

}  // namespace Core::Audio::Sound

namespace Core::Audio::Ambient {

/// The one channel for background noise.
class AmbientGroupSystems final : public Feature {
public:
    explicit AmbientGroupSystems(AudioContext& audio);
};

}  // namespace Core::Audio::Ambient
