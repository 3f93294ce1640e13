/*
 * Takes a new bot from claiming a weapon to carrying it, with flags and request entities linking
 * the steps. The claim holds the bot's hash code, and a granted one shows as a go-for-weapon
 * request on the bot itself. That gives it a destination and a going-for-weapon flag, which
 * decides what follows: on arrival the bot is armed, on death the weapon is given back. First
 * weapons and later upgrades are written by the same helper.
 */
#pragma once

#include "game/core/prelude.h"
#include "game/units/unit_queries.h"
#include "game/units/views/unit.h"

// A new warrior claims a weapon, walks to the armoury if it is granted one, and takes it there.

inline Matcher<GameEntity> Armouries() {
    return GameMatcher::AllOf(GameMatcher::Build(), GameMatcher::Armoury());
}

/// Level 0 means unarmed, so an armoury that was never upgraded hands out weapons of level 1.
inline void ArmFromArmoury(GameEntity& bot, int armouryLevel) {
    const int weaponLevel = armouryLevel + 1;
    // Melee blows read the damage component and not the weapon level, so the two have to change
    // together.
    bot.ReplaceWeaponLevel(weaponLevel);
    bot.ReplaceDamage(bot.unitView().value->Damage(weaponLevel));
}

class BotCheckAvailableWeaponInArmouryBuildSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotCheckAvailableWeaponInArmouryBuildSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::CheckAvailableWeapon())), _game(game) {}

private:
    // Units restored from a save make no new claim.
    bool Filter(const GameEntity& entity) const override { return Units::IsLivingBot(entity) && !entity.isSavedUnit(); }

    void React(GameEntity& bot) override {
        if (bot.isIronGolem()) {
            bot.requestSetMoveStateGoToWaitPoint(true);
        } else {
            _game.CreateEntity().AddClaimWeapon(bot.hashCode().value);
        }
    }

    GameContext& _game;
};

class BotGoForWeaponReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotGoForWeaponReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::SetMoveStateGoForWeapon())),
          _armouries(game.GetGroup(Armouries().AllOf(GameMatcher::PickupWeaponPoint()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::IsLivingBot(entity); }

    void React(GameEntity& bot) override {
        // With several armouries the last one in the group sets the destination; with none the bot
        // gets neither a destination nor the flag.
        for (const GameEntity& armoury : _armouries) {
            bot.ReplaceAiPathSetDestination(armoury.pickupWeaponPoint().value);
            bot.isMoveStateGoingForWeapon(true);
        }
    }

    GameGroup& _armouries;
};

class BotReachedArmouryPointSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotReachedArmouryPointSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::AiPathDestinationReached())),
          _game(game),
          _armouries(game.GetGroup(Armouries().AllOf(GameMatcher::BuildUpgradeLevel()))) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // Arrivals are reported for other walks too, so only one made with this flag set counts as
        // reaching the armoury.
        return Units::IsLivingBot(entity) && entity.isMoveStateGoingForWeapon();
    }

    void React(GameEntity& bot) override {
        _game.CreateEntity().requestPickupWeapon(true);
        // If no armoury has an upgrade level, level 0 is used and the bot gets a weapon of level
        // 1.
        const GameEntity* armoury = _armouries.First();
        ArmFromArmoury(bot, armoury ? armoury->buildUpgradeLevel().value : 0);
        // Once this is cleared, a later arrival does not arm the bot again, and its death no
        // longer gives a weapon back.
        bot.isMoveStateGoingForWeapon(false);
        bot.requestSetMoveStateGoToWaitPoint(true);
    }

    GameContext& _game;
    GameGroup& _armouries;
};

/// A bot that dies before it has fetched its weapon leaves it to the next.
class BotDeathReclaimWeaponSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotDeathReclaimWeaponSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::Death())), _game(game) {}

private:
    /// The armoury may have granted the claim in this very frame, before the bot could set out.
    bool Filter(const GameEntity& entity) const override {
        return entity.isBot() && (entity.isMoveStateGoingForWeapon() || entity.requestSetMoveStateGoForWeapon());
    }

    void React(GameEntity& bot) override {
        bot.isMoveStateGoingForWeapon(false);
        _game.CreateEntity().requestReclaimWeapon(true);
    }

    GameContext& _game;
};

/// An upgrade of the armoury improves the weapons already handed out.
class ArmouryUpgradeLevelReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ArmouryUpgradeLevelReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BuildUpgradeLevel())),
          _bots(game.GetGroup(Units::LivingBots().AllOf(GameMatcher::WeaponLevel()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isBuild() && entity.isArmoury(); }

    void React(GameEntity& armoury) override {
        for (GameEntity& bot : _bots) {
            // Unarmed bots still have to fetch their weapon. For the others the new level replaces
            // the old one outright: an armoury raised to 2 gives them weapon level 3.
            if (bot.weaponLevel().value != 0) ArmFromArmoury(bot, armoury.buildUpgradeLevel().value);
        }
    }

    GameGroup& _bots;
};
