#pragma once

#include "game/core/prelude.h"

namespace Core::Audio {

/// The sound, music and ambience channels.
class AudioSystems final : public Systems {
public:
    explicit AudioSystems(Contexts& contexts);
};

}  // namespace Core::Audio
