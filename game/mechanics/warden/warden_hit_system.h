/*
 * Turns the hero's attack into an area hit while he is the warden: it takes away his single
 * target, then creates one hit for each living enemy in flat range and in front of or beside him.
 */
#pragma once

#include "game/core/game_tools.h"
#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/units/combat/hits.h"
#include "game/units/unit_queries.h"

/// The warden's swing takes the place of the hero's blow, and hits every enemy in reach that is not behind him.
class WardenHitSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit WardenHitSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::Attack())),
          _game(game),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isUnit() && entity.isPlayer() && entity.isWarrior() && entity.hasAttackRangeTarget() &&
               entity.hasDamage() && entity.wardenActive().value;
    }

    void React(GameEntity& hero) override {
        // Done before the search, so the target is gone even when the swing hits nobody.
        hero.RemoveAttackRangeTarget();
        const SceneObject& warden = *hero.transform().value;
        for (const GameEntity& enemy : _enemies) {
            const Vector3 position = PositionOf(enemy);
            if (!GameTools::IsInFlatRange(warden.Position(), position, hero.attackRange().value)) continue;
            // An enemy exactly at his side gives 0 and is hit.
            if (Dot(warden.Forward(), position - warden.Position()) < 0) continue;
            CreateHit(_game, enemy.hashCode().value, BuffedDamage(hero));
        }
    }

    GameContext& _game;
    GameGroup& _enemies;
};
