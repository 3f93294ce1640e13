#pragma once

#include <algorithm>

#include "game/core/prelude.h"
#include "game/units/unit_queries.h"

/// Takes each hit off its target's health, and destroys it whether it found one or not.
class HitReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit HitReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::Hit())),
          _game(game),
          _vulnerable(game.GetGroup(Units::Living()
                                        .AllOf(GameMatcher::Health(), GameMatcher::BuffHealth())
                                        .NoneOf(GameMatcher::Invulnerable(), GameMatcher::Dragon()))) {}

private:
    void React(GameEntity& hit) override {
        if (hit.hasHitTargetId() && hit.hasDamage()) {
            if (GameEntity* target = Units::FindIn(_game, _vulnerable, hit.hitTargetId().value)) {
                Wound(*target, hit.damage().value);
                target->ReplaceHitHighlight(1.0f);
                target->isHitJumpAnimation(true);
            }
        }
        hit.Destroy();
    }

    static void Wound(GameEntity& target, int damage) {
        if (target.hasWardenActive() && target.wardenActive().value) {
            // The form gets its health a frame after it begins; a blow in between is lost.
            if (target.hasWardenHealh()) target.ReplaceWardenHealh(std::max(0, target.wardenHealh().value - damage));
            return;
        }
        const int throughArmor = std::max(0, damage - target.buffHealth().value);
        target.ReplaceHealth(std::max(0, target.health().value - throughArmor));
    }

    GameContext& _game;
    GameGroup& _vulnerable;
};

/// Fades the flash on a struck unit. The last value that its view hears is exactly 0.
class HitHighlightSystem final : public ExecuteSystem {
public:
    explicit HitHighlightSystem(GameContext& game) : _struck(game.GetGroup(GameMatcher::HitHighlight())) {}

    void Execute() override {
        const float fade = kFadePerSecond * Time::DeltaTime();
        for (GameEntity& unit : _struck) {
            const float highlight = unit.hitHighlight().value;
            if (highlight > 0.0f) unit.ReplaceHitHighlight(Clamp01(highlight - fade));
        }
    }

private:
    static constexpr float kFadePerSecond = 5.0f;

    GameGroup& _struck;
};
