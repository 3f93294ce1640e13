/*
 * Builds the hero's entity at start-up from the values on the scene's PlayerView, then one entity
 * for each coin stack and one for the warden. The movement and attack systems find the hero by the
 * components added here, so leaving one out drops him from their groups without an error. The user
 * data entity must already exist, since it supplies the level and takes one of the listeners.
 */
#pragma once

#include "game/economy/coins/money_stack.h"
#include "game/mechanics/warden/warden_view.h"
#include "game/player/hero/player_start_point.h"
#include "game/player/hero/player_view.h"

/// Makes the hero, the two coin stacks on his back and his warden form. All of them last for the whole run.
class PlayerInitializeSystem final : public InitializeSystem {
public:
    explicit PlayerInitializeSystem(GameContext& game) : _game(game) {}

    void Initialize() override {
        const Ref<PlayerView> view = FindObjectOfType<PlayerView>();
        // The warden's object may be switched off when the run starts, so inactive objects are
        // searched too.
        const Ref<WardenView> warden = FindObjectOfType<WardenView>(Search::IncludeInactive);
        // The check comes before the first entity is created, so a scene without a hero leaves
        // nothing half made.
        if (!view) throw std::runtime_error("Player was not found at current scene!");

        GameEntity& hero = _game.CreateEntity();
        view->Init(hero);
        AddIdentity(hero, *view);
        AddMovement(hero, *view);
        // The saved progress is loaded later, so this is a new player's level.
        AddStats(hero, *view, _game.userDataEntity()->userDataPlayerLevel().value);
        AddBuffs(hero, *view);
        AddCombat(hero, *view);
        AddListeners(hero, *view);

        // Both stacks are dereferenced straight away, so the view has to have its gold and its
        // silver one set.
        CreateStack(*view->GoldStack());
        CreateStack(*view->SilverStack());
        warden->Init(_game.CreateEntity());
    }

private:
    static void AddIdentity(GameEntity& hero, PlayerView& view) {
        hero.isUnit(true);
        hero.isPlayer(true);
        hero.isVirtualCameraTarget(true);
        // One setting decides the fighting style: a melee view makes a warrior, any other an
        // archer, and never both.
        hero.isWarrior(view.IsMelee());
        hero.isArcher(!view.IsMelee());
        // Added as false, not left out, because PlayerHitSystem and RefreshHeroDamage read the
        // value without asking whether it exists.
        hero.AddWardenActive(false);
        hero.AddPlayerView(view);
    }

    static void AddMovement(GameEntity& hero, const PlayerView& view) {
        // The position comes from the start point, wherever the view stands in the scene, while
        // the rotation is the view's own.
        hero.AddPosition(PlayerStartPoint::Position());
        hero.AddRotation(view.Object().Rotation());
        hero.AddPlayerPoint(PlayerStartPoint::Position());
        hero.AddVisibilityDisabled(false);
        hero.AddMovementSpeed(view.MovementSpeed());
        hero.AddTurningSpeed(view.TurningSpeed());
        hero.AddAccelerationCurve(view.Acceleration());
        // He begins at rest, so the stop time is now; 0 would stand for moving.
        hero.AddStop(Time::Now());
    }

    static void AddStats(GameEntity& hero, const PlayerView& view, int level) {
        hero.AddArmorLevel(level);
        hero.AddWeaponLevel(0);
        hero.AddHealth(view.Health(level));
        hero.AddMaxHealth(view.Health(level));
        hero.AddDamage(view.Damage(level));
        // The base is kept apart because RefreshHeroDamage rebuilds Damage from it. With a base of
        // 20 and a sword bonus of 5, Damage becomes 25, and it returns to 20 when the buff ends.
        hero.AddInitialDamage(view.Damage(level));
    }

    static void AddBuffs(GameEntity& hero, const PlayerView& view) {
        hero.AddPlayerCollectMoneyRadius(view.MagnetRadius());
        hero.AddPlayerBuffRadius(view.BuffRadius());
        hero.AddPlayerBuffHealth(view.BuffHealth());
        hero.AddPlayerBuffDamage(view.BuffDamage());
        hero.AddPlayerBuffAttackRate(view.BuffAttackRate());
        hero.AddPlayerShowBuffRadius(false);
        hero.AddBuffHealth(0);
        hero.AddBuffDamage(0);
        hero.AddBuffAttackRate(1);
        hero.AddMagnetBuffActive(false);
        hero.AddAuraBuffActive(false);
        hero.AddMeleWeaponBuffActive(false);
        hero.AddPlayerDelayTimerForHeal(view.DelayHealTime());
        hero.AddPlayerDelayTimerForHealCounter(0);
    }

    static void AddCombat(GameEntity& hero, const PlayerView& view) {
        const PlayerCombatProperties& combat = view.CombatProperties();
        hero.AddAttackRange(combat.AttackRange());
        hero.AddAttackRecharge(combat.AttackRate());
        hero.AddAttackDuration(combat.AttackDuration());
        // PlayerShotSystem asks for this curve in its filter, so an archer without it would never
        // shoot.
        if (!view.IsMelee()) hero.AddAccuracyCurve(view.RangeProperties().Accuracy());
    }

    void AddListeners(GameEntity& hero, PlayerView& view) {
        hero.AddPositionListener(&view);
        hero.AddRotationListener(&view);
        hero.AddVelocityListener(&view);
        hero.AddVelocityRatioListener(&view);
        hero.AddDeathListener(&view);
        hero.AddWeaponLevelListener(&view);
        hero.AddStartAttackListener(&view);
        hero.AddCompletelyHealthyListener(&view);
        hero.AddPlayerHealingListener(&view);
        hero.AddArmorLevelListener(&view);
        hero.AddHitHighlightListener(&view);
        hero.AddPlayerBeyondFrontBorderLineListener(&view);
        hero.AddPlayerShowBuffRadiusListener(&view);
        hero.AddPlayerRestoreInitialStateListener(&view);
        hero.AddHitJumpAnimationListener(&view);
        hero.AddPlayerBuffRadiusListener(&view);
        hero.AddMeleWeaponBuffActiveListener(&view);
        hero.AddMagnetBuffActiveListener(&view);
        // This listener goes on the user data entity, unlike the others, which sit on the hero.
        _game.userDataEntity()->AddPlayerLevelUpListener(&view);
        hero.AddVisibilityDisabledListener(&view);
    }

    void CreateStack(MoneyStack& stack) {
        GameEntity& entity = _game.CreateEntity();
        stack.Init(entity);
        entity.isStack(true);
        // The kind of coin is read from the stack's runtime type. A stack of neither class would
        // get neither flag.
        entity.isGold(dynamic_cast<const GoldStack*>(&stack) != nullptr);
        entity.isSilver(dynamic_cast<const SilverStack*>(&stack) != nullptr);
        entity.AddCount(0);
    }

    GameContext& _game;
};
