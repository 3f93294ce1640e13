/*
 * Turns events of the game, the battles, the hero and the advertisements into flags on the
 * interstitial entity, so that the countdown has a single place to watch. Lasting states are
 * written both ways, on and off, while moments such as an unwrapped base are only raised here. The
 * lamp systems listen to the interstitial entity in turn and repeat three of its flags on the
 * debug entity. Both entities must exist before any of these systems react.
 */
#pragma once

// Copies what the timing of interstitials depends on onto its one entity, and from there to the debug panel's.

#include "game/ads/rewards/reward_config.h"
#include "game/core/prelude.h"
#include "game/core/queries.h"

class InterstitialInitializeSystem final : public InitializeSystem {
public:
    // The work is done in the constructor, so the entities are there as soon as the group is
    // built, before any Initialize runs. Without the debug setting there is no entity for the
    // lamps.
    InterstitialInitializeSystem(GameContext& game, const RewardConfig& config) {
        game.isInterstitial(true);
        game.isDebugInterstitial(config.debugInterstitial);
    }

    void Initialize() override {}
};

// Looks both entities up at each use instead of keeping pointers to them. Timing and Lamps
// dereference what they find, so they may be called only after InterstitialInitializeSystem has
// been constructed, and Lamps only with the debug setting on.
class InterstitialMirrorSystem : public ReactiveSystem<GameEntity> {
protected:
    InterstitialMirrorSystem(GameContext& game, const Trigger<GameEntity>& trigger)
        : ReactiveSystem(game, trigger), _game(game) {}

    GameContext& game() const { return _game; }
    GameEntity& Timing() const { return *_game.interstitialEntity(); }
    GameEntity& Lamps() const { return *_game.debugInterstitialEntity(); }

private:
    GameContext& _game;
};

class InterstitialReactionUnwrapBaseReactiveSystem final : public InterstitialMirrorSystem {
public:
    explicit InterstitialReactionUnwrapBaseReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, Added(GameMatcher::Unwrap())) {}

private:
    // The trigger tells only that the component was set, so its value is read here: an unwrap of
    // false does not count, nor does a base unwrapped while nobody is playing.
    bool Filter(const GameEntity& building) const override {
        return IsPlaying(game()) && building.hasUnwrap() && building.unwrap().value;
    }
    void React(GameEntity& /*building*/) override { Timing().requestInterstitialUnwrapBase(true); }
};

class InterstitialReactionOnBattleReactiveSystem final : public InterstitialMirrorSystem {
public:
    explicit InterstitialReactionOnBattleReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game,
                                   Added(GameMatcher::AnyOf(GameMatcher::BattleStart(), GameMatcher::BattleEnd()))) {}

private:
    // One expression serves both events: an entity with BattleStart turns the flag on, and one
    // that has only BattleEnd turns it off.
    void React(GameEntity& event) override { Timing().isInterstitialCombatMode(event.isBattleStart()); }
};

class InterstitialReactionGameStartedReactiveSystem final : public InterstitialMirrorSystem {
public:
    explicit InterstitialReactionGameStartedReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, AddedOrRemoved(GameMatcher::GameStarted())) {}

private:
    // Reads the state as it is now, not which change triggered it, so a start and stop within one
    // frame leave the flag off.
    void React(GameEntity& currentGame) override { Timing().isInterstitialGameStarted(currentGame.isGameStarted()); }
};

class InterstitialReactivePlayerBeyondFrontLineReactiveSystem final : public InterstitialMirrorSystem {
public:
    // Removal must be heard too. Otherwise the flag would stay on after the hero's return, and
    // every later battle would hold interstitials back wherever he stood.
    explicit InterstitialReactivePlayerBeyondFrontLineReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, AddedOrRemoved(GameMatcher::PlayerBeyondFrontBorderLine())) {}

private:
    void React(GameEntity& hero) override {
        Timing().isInterstitialPlayerBeyondFrontLine(hero.isPlayerBeyondFrontBorderLine());
    }
};

// Does not use the mirrors' base, because it listens to the advertisement context and the base is
// bound to the game's.
class InterstitialReactionInterstitialReadyReactiveSystem final : public ReactiveSystem<AdvEntity> {
public:
    InterstitialReactionInterstitialReadyReactiveSystem(GameContext& game, AdvContext& adv)
        : ReactiveSystem(adv, Added(AdvMatcher::AdvState())), _game(game) {}

private:
    // Other advertisement formats report their states in the same way, and must not change this
    // flag.
    bool Filter(const AdvEntity& format) const override { return format.isAdvInterstitial(); }
    void React(AdvEntity& format) override {
        // Any state but Ready turns the flag off, which makes the try system wait and retry
        // instead of asking for an advertisement that is not loaded.
        _game.interstitialEntity()->isInterstitialReady(format.advState().value ==
                                                        Core::Advertisement::AdvState::Ready);
    }

    GameContext& _game;
};

// --- The lamps of the debug panel ---

class DebugInterstitialCombatModeReactiveSystem final : public InterstitialMirrorSystem {
public:
    // The lamp holds a value where the timing entity has a flag, so going dark is written as false
    // and not as a removal.
    explicit DebugInterstitialCombatModeReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, AddedOrRemoved(GameMatcher::InterstitialCombatMode())) {}

private:
    void React(GameEntity& timing) override {
        Lamps().ReplaceDebugInterstitialCombatMode(timing.isInterstitialCombatMode());
    }
};

class DebugInterstitialReadyReactiveSystem final : public InterstitialMirrorSystem {
public:
    explicit DebugInterstitialReadyReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, AddedOrRemoved(GameMatcher::InterstitialReady())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isInterstitial(); }
    void React(GameEntity& timing) override { Lamps().ReplaceDebugInterstitialReady(timing.isInterstitialReady()); }
};

class DebugInterstitialTimerReadyReactiveSystem final : public InterstitialMirrorSystem {
public:
    // In the group this stands after the tick and before the try system. When a started game has
    // no interstitial loaded, the lamp therefore lights as the countdown ends and goes dark a
    // frame later, again at every two-second retry.
    explicit DebugInterstitialTimerReadyReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, AddedOrRemoved(GameMatcher::InterstitialTimerReady())) {}

private:
    void React(GameEntity& timing) override {
        Lamps().ReplaceDebugInterstitialTimerReady(timing.isInterstitialTimerReady());
    }
};

// --- In no group: the occasions that `TryShowInterstitialReactiveSystem` would wait for ---

class InterstitialPlayerLevelUpReactiveSystem final : public InterstitialMirrorSystem {
public:
    explicit InterstitialPlayerLevelUpReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, Added(GameMatcher::PlayerLevelUp())) {}

private:
    void React(GameEntity& /*hero*/) override { Timing().triggerInterstitialLevelUp(true); }
};

// The same event turns the combat flag off; this one it turns on, and it stands until
// ForgetOccasion clears it.
class InterstitialReactionBattleEndReactionSystem final : public InterstitialMirrorSystem {
public:
    explicit InterstitialReactionBattleEndReactionSystem(GameContext& game)
        : InterstitialMirrorSystem(game, Added(GameMatcher::BattleEnd())) {}

private:
    void React(GameEntity& /*event*/) override { Timing().isInterstitialBattleEnd(true); }
};

class InterstitialVillagerFreeReactiveSystem final : public InterstitialMirrorSystem {
public:
    explicit InterstitialVillagerFreeReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, Added(GameMatcher::FreeVillager())) {}

private:
    void React(GameEntity& /*villager*/) override { Timing().triggerInterstitialVillagerFree(true); }
};

// The capture that raises this also makes InterstitialDefaultStateReactiveSystem drop the ready
// flag, which the gate needs as well, so the order of the two within a group matters.
class InterstitialCapturedWinnerFlagTriggerReactiveSystem final : public InterstitialMirrorSystem {
public:
    explicit InterstitialCapturedWinnerFlagTriggerReactiveSystem(GameContext& game)
        : InterstitialMirrorSystem(game, Added(GameMatcher::CapturedWinnerFlag())) {}

private:
    void React(GameEntity& /*capture*/) override { Timing().triggerInterstitialCapturedFlag(true); }
};
