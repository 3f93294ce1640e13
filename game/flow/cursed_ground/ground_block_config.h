#pragma once

#include "game/core/configs/config.h"

/// How the ground near enemies is cursed.
class GroundBlockConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "GroundBlockConfig";

    void Describe(Fields& fields) override;
};
