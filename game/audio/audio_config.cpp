#include "game/audio/audio_config.h"

namespace Core::Audio {

const RegisterAsset<AudioConfig> kAudioConfig;

void AudioConfig::Describe(Fields& /*fields*/) {}

}  // namespace Core::Audio
