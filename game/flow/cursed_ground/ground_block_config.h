#pragma once

#include "engine/tween/ease.h"
#include "game/core/configs/config.h"

/// How a ground cube bobs when its curse changes.
class GroundBlockConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "GroundBlockConfig";

    Engine::Ease Ease() const { return ease; }
    /// How far the cube dips; below 0 it rises.
    float Dy() const { return dy; }
    /// Seconds each way.
    float Duration() const { return duration; }
    /// Seconds from one cube's start to the next one's.
    float CursedGroundAnimationsDelay() const { return cursedGroundAnimationsDelay; }

    void Describe(Fields& fields) override;

private:
    Engine::Ease ease = Engine::Ease::InExpo;
    float dy = -0.35f;
    float duration = 0.25f;
    float cursedGroundAnimationsDelay = 0.15f;
};
