#include "game/audio/audio_systems.h"

namespace Core::Audio {

AudioSystems::AudioSystems(Contexts& /*contexts*/) {}

}  // namespace Core::Audio
