#pragma once

#include "game/core/configs/config.h"

namespace Core::Audio {

/// The clips and volumes of the audio channels.
class AudioConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "Core.Audio.AudioConfig";

    void Describe(Fields& fields) override;
};

}  // namespace Core::Audio
