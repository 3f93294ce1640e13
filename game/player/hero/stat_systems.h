/*
 * Keeps the hero's health, damage and radii in step with his level, his armoury and his buffs. The
 * systems react to a change elsewhere, look up the matching number in the hero's view and write
 * the result to his entity, from where the view shows it. Weapon changes share one base class that
 * fixes the order of the writes, and buffs share another that holds the config. Damage has a
 * single route, RefreshHeroDamage, used for both weapons and buffs.
 */
#pragma once

#include "game/player/hero/hero_damage.h"
#include "game/player/hero/player_view.h"

// The systems using this group read their tables from playerView(), so a hero without a view must
// not be in it.
inline Matcher<GameEntity> HeroesWithView() {
    return GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::PlayerView());
}

/// A new level brings its armour and its health, in full.
class PlayerGrowUpHealthReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerGrowUpHealthReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::UserDataPlayerLevel())), _heroes(game.GetGroup(HeroesWithView())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUserData(); }

    // The level belongs to the user's entity, not the hero's, so it is read once and then applied
    // to each hero in the group.
    void React(GameEntity& user) override {
        const int level = user.userDataPlayerLevel().value;
        for (GameEntity& hero : _heroes) {
            // The same number becomes both health and maximum, so whatever damage he had taken is
            // gone.
            const int health = hero.playerView().value->Health(level);
            hero.ReplaceHealth(health);
            hero.ReplaceMaxHealth(health);
            hero.ReplaceArmorLevel(level);
            hero.isDontShowHUDAfterLevelUp(true);
        }
    }

    GameGroup& _heroes;
};

/// Hands the hero the weapon that a change on an entity of `E`'s context earns him.
template <class E>
class WeaponChangeSystem : public ReactiveSystem<E> {
protected:
    // The cause is watched in the context of E, which may be the input context, while the heroes
    // always come from the game context.
    WeaponChangeSystem(GameContext& game, const GameConfig& config, ContextOf<E>& context, const Matcher<E>& cause)
        : ReactiveSystem<E>(context, Added(cause)), _config(config), _heroes(game.GetGroup(HeroesWithView())) {}

    // The one step that differs between causes: it turns the triggering entity into a level, which
    // is then used for damage and looks alike.
    virtual int WeaponLevel(const E& cause) const = 0;

private:
    void React(E& cause) final {
        const int level = WeaponLevel(cause);
        for (GameEntity& hero : _heroes) {
            // The initial damage is stored before the refresh, so that the refresh meets the new
            // weapon's value and not the old one.
            hero.ReplaceInitialDamage(hero.playerView().value->Damage(level));
            RefreshHeroDamage(hero, _config);
            // Reaches PlayerView::OnWeaponLevel, which changes the material and plays the effect
            // for this level.
            hero.ReplaceWeaponLevel(level);
        }
    }

    const GameConfig& _config;
    GameGroup& _heroes;
};

/// The armoury goes with the completed level, and the weapon with it.
class PlayerDownGradeDamageOnArmouryHiddenReactSystem final : public WeaponChangeSystem<InputEntity> {
public:
    // Listens to the complete-game command rather than to the armoury itself, so the weapon drops
    // to level 0 whether or not an armoury was bought.
    PlayerDownGradeDamageOnArmouryHiddenReactSystem(GameContext& game, InputContext& input, const GameConfig& config)
        : WeaponChangeSystem(game, config, input, InputMatcher::ButtonCompleteGame()) {}

private:
    int WeaponLevel(const InputEntity& /*command*/) const override { return 0; }
};

class PlayerGrowUpDamageOnArmouryPurchasedReactSystem final : public WeaponChangeSystem<GameEntity> {
public:
    PlayerGrowUpDamageOnArmouryPurchasedReactSystem(GameContext& game, const GameConfig& config)
        : WeaponChangeSystem(game, config, game, GameMatcher::BuildPurchase()) {}

private:
    // Any building can be purchased, so the filter narrows the event to the armoury.
    bool Filter(const GameEntity& entity) const override { return entity.isBuild() && entity.isArmoury(); }
    int WeaponLevel(const GameEntity& /*armoury*/) const override { return 1; }
};

class PlayerGrowUpDamageOnArmouryUpgradeReactSystem final : public WeaponChangeSystem<GameEntity> {
public:
    PlayerGrowUpDamageOnArmouryUpgradeReactSystem(GameContext& game, const GameConfig& config)
        : WeaponChangeSystem(game, config, game, GameMatcher::BuildUpgradeLevel()) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // An upgrade level on an armoury not yet bought must not hand out a weapon. The component
        // is tested for before its value is read.
        return entity.isBuild() && entity.isArmoury() && entity.hasBuildPurchased() && entity.buildPurchased().value;
    }
    // Purchase gives level 1, so upgrades count on from there: upgrade level 0 is still weapon 1,
    // and upgrade level 1 is weapon 2.
    int WeaponLevel(const GameEntity& armoury) const override { return armoury.buildUpgradeLevel().value + 1; }
};

/// Shows the ring in which allies are strengthened while the hero is out in a battle.
class PlayerShowBuffRadiusSystem final : public ExecuteSystem {
public:
    explicit PlayerShowBuffRadiusSystem(GameContext& game)
        : _heroes(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::Player(), GameMatcher::PlayerShowBuffRadius()))) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            const bool isOut = hero.isPlayerBeyondFrontBorderLine();
            const bool isShown = hero.playerShowBuffRadius().value;
            // Leaving combat, dying or stepping back behind the line hides the ring. The last case
            // is tested only while the ring is shown.
            if (!hero.isCombatMode() || !hero.isAlive() || (isShown && !isOut)) {
                hero.ReplacePlayerShowBuffRadius(false);
            } else if (isOut && !isShown) {
                // Written only when the ring is not yet shown. Repeating it each frame would make
                // the view restart the aura each time.
                hero.ReplacePlayerShowBuffRadius(true);
            }
        }
    }

private:
    GameGroup& _heroes;
};

/// Follows one reward buff. Each works its value out from the hero's own, so hearing a buff twice changes nothing.
class BuffSystem : public ReactiveSystem<GameEntity> {
protected:
    // Only a reference to the config is kept, so the config must outlive the system.
    BuffSystem(GameContext& game, const GameConfig& config, const Matcher<GameEntity>& buff)
        : ReactiveSystem(game, Added(buff)), _config(config) {}

    const GameConfig& config() const { return _config; }

private:
    const GameConfig& _config;
};

class PlayerMagnetBuffReactiveSystem final : public BuffSystem {
public:
    PlayerMagnetBuffReactiveSystem(GameContext& game, const GameConfig& config)
        : BuffSystem(game, config, GameMatcher::MagnetBuffActive()) {}

private:
    void React(GameEntity& hero) override {
        // The buff carries a bool, so its end arrives here too, as false. With a radius of 2 and a
        // bonus of 3 the hero gets 5, and 2 again afterwards, because the sum starts from the
        // view's setting and not from the current radius.
        const float bonus = hero.magnetBuffActive().value ? config().buffMagnet : 0;
        hero.ReplacePlayerCollectMoneyRadius(hero.playerView().value->MagnetRadius() + bonus);
    }
};

class PlayerAuraBuffReactiveSystem final : public BuffSystem {
public:
    PlayerAuraBuffReactiveSystem(GameContext& game, const GameConfig& config)
        : BuffSystem(game, config, GameMatcher::AuraBuffActive()) {}

private:
    void React(GameEntity& hero) override {
        // The sum starts from the view's base radius, so a bonus of 2 on the default 5 gives 7,
        // and its end gives 5.
        const float bonus = hero.auraBuffActive().value ? config().buffAura : 0;
        hero.ReplacePlayerBuffRadius(hero.playerView().value->BuffRadius() + bonus);
    }
};

class PlayerMeleWeaponBuffReactiveSystem final : public BuffSystem {
public:
    PlayerMeleWeaponBuffReactiveSystem(GameContext& game, const GameConfig& config)
        : BuffSystem(game, config, GameMatcher::MeleWeaponBuffActive()) {}

private:
    // The flag is not read here: the start and the end of the buff both lead to the same full
    // recalculation.
    void React(GameEntity& hero) override { RefreshHeroDamage(hero, config()); }
};
