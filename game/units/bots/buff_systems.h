/*
 * Gives bots near the hero his buff values and takes them back when they move away. On each run
 * `BotBuffSystem` compares the distance with the `BuffActive` flag and raises an activate or
 * deactivate flag only on a change; the two reactive systems then write the numbers. The hero's
 * values are copied at that moment, so later changes to them don't reach a bot that is already
 * buffed.
 */
#pragma once

#include "game/core/game_tools.h"
#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/units/unit_queries.h"

/// A fighting bot is buffed on coming into the hero's aura, and stays so until it leaves it, battle or not.
class BotBuffSystem final : public ExecuteSystem {
public:
    explicit BotBuffSystem(GameContext& game)
        : _heroes(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Alive(), GameMatcher::PlayerBuffRadius()))),
          _bots(game.GetGroup(Units::LivingBots())) {}

    void Execute() override {
        for (const GameEntity& hero : _heroes) {
            const Vector3 center = PositionOf(hero);
            const float radius = hero.playerBuffRadius().value;
            for (GameEntity& bot : _bots) Update(bot, GameTools::IsInFlatRange(center, PositionOf(bot), radius));
        }
    }

private:
    static void Update(GameEntity& bot, bool inAura) {
        // A bot already standing in the aura when its battle begins is picked up on the next run.
        // With a radius of 5, a fighting bot is buffed at distance 4 and loses the buff at 6, even
        // if the battle is over by then.
        if (inAura && !bot.isBuffActive() && bot.isCombatMode()) {
            bot.isBuffActivate(true);
            bot.isBuffActive(true);
        } else if (!inAura && bot.isBuffActive()) {
            bot.isBuffDeactivate(true);
            bot.isBuffActive(false);
        }
    }

    GameGroup& _heroes;
    GameGroup& _bots;
};

class BotBuffActivateSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotBuffActivateSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BuffActivate())),
          _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Alive(),
                                                   GameMatcher::PlayerBuffDamage(), GameMatcher::PlayerBuffHealth(),
                                                   GameMatcher::PlayerBuffAttackRate()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::IsLivingBot(entity); }

    void React(GameEntity& bot) override {
        const GameEntity* hero = _heroes.First();
        // With no living hero who has all three buff values, the bot's numbers stay as they are.
        if (!hero) return;
        bot.ReplaceBuffDamage(hero->playerBuffDamage().value);
        bot.ReplaceBuffHealth(hero->playerBuffHealth().value);
        bot.ReplaceBuffAttackRate(hero->playerBuffAttackRate().value);
    }

    GameGroup& _heroes;
};

class BotBuffDeactivateSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotBuffDeactivateSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::BuffDeactivate())) {}

private:
    // Unlike activation, this doesn't ask for a living bot, so one that dies before the reaction
    // is still reset.
    bool Filter(const GameEntity& entity) const override { return entity.isUnit() && entity.isBot(); }

    void React(GameEntity& bot) override {
        bot.ReplaceBuffDamage(0);
        bot.ReplaceBuffHealth(0);
        // The attack rate rests at 1, not at 0 like the other two.
        bot.ReplaceBuffAttackRate(1.0f);
    }
};
