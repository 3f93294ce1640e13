/*
 * Brings the hero back after death or a completed level, and heals him while he stays behind the
 * front line. Death gives him a Delay holding the time of his return; when that time comes the
 * component is removed, and the removal raises the restore flag. A completed level raises the same
 * flag directly, so both routes end in one system that resets position and health. Healing runs
 * apart from this, on a timer kept on the hero.
 */
#pragma once

#include "game/player/hero/movement_systems.h"
#include "game/player/hero/player_start_point.h"
#include "game/player/hero/player_view.h"

class PlayerRestoreInitialStateOnCompleteLevelStateReactSystem final : public BatchReactiveSystem<StateEntity> {
public:
    PlayerRestoreInitialStateOnCompleteLevelStateReactSystem(GameContext& game, StateContext& state)
        : BatchReactiveSystem(state, Added(StateMatcher::CompleteLevel())),
          _heroes(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Position(), GameMatcher::MaxHealth()))) {}

private:
    // The state entities are not read: however many arrive in one batch, the heroes are marked
    // once.
    void ReactToAll(EntityBatch<StateEntity> /*states*/) override {
        for (GameEntity& hero : _heroes) hero.isPlayerRestoreInitialState(true);
    }

    GameGroup& _heroes;
};

class PlayerRespawnStartSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerRespawnStartSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Death())) {}

private:
    // Death at 10.0 seconds sets the delay to 11.6, and the first frame at or after that time ends
    // the wait.
    static constexpr float kRespawnSeconds = 1.6f;

    bool Filter(const GameEntity& entity) const override { return entity.isPlayer(); }

    void React(GameEntity& hero) override {
        // Restored early by something else, he can fall again while the last wait still runs.
        hero.ReplaceDelay(Time::Now() + kRespawnSeconds);
        HaltHero(hero);
    }
};

// Polls the clock and does no restoring itself. Taking the component away is the signal that
// PlayerRespawnEndSystem waits for.
class PlayerRespawnProcessSystem final : public ExecuteSystem {
public:
    explicit PlayerRespawnProcessSystem(GameContext& game)
        : _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Delay()))) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            if (hero.delay().value <= Time::Now()) hero.RemoveDelay();
        }
    }

private:
    GameGroup& _heroes;
};

class PlayerRespawnEndSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerRespawnEndSystem(GameContext& game) : ReactiveSystem(game, Removed(GameMatcher::Delay())) {}

private:
    // A Delay is not tied to the hero by its type, so the player test keeps others out. Maximum
    // health is needed because the restoring system reads it.
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer() && entity.hasMaxHealth(); }
    void React(GameEntity& hero) override { hero.isPlayerRestoreInitialState(true); }
};

/// Behind the front line a wounded hero regains a share of his health at every beat.
class PlayerHealingSystem final : public ExecuteSystem {
public:
    explicit PlayerHealingSystem(GameContext& game)
        : _heroes(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Alive())
                  .NoneOf(GameMatcher::PlayerBeyondFrontBorderLine(), GameMatcher::CompletelyHealthy()))) {}

    void Execute() override {
        for (GameEntity& hero : _heroes) {
            if (hero.playerDelayTimerForHealCounter().value <= Time::Now()) Heal(hero);
        }
    }

private:
    static void Heal(GameEntity& hero) {
        // The next beat counts from now, not from the time that was due, so a long frame causes
        // one heal and no burst of missed ones.
        hero.ReplacePlayerDelayTimerForHealCounter(Time::Now() + hero.playerDelayTimerForHeal().value);
        const int maxHealth = hero.maxHealth().value;
        // The cast drops fractions: 5 percent of 50 is 2.5 and heals 2. Of 10 it is 0.5, which
        // would become 0 and never heal him, so at least 1 is given.
        const int amount = std::max(
            1, static_cast<int>(hero.playerView().value->HealPercentRecover() * static_cast<float>(maxHealth)));
        // At 49 of 50 a heal of 2 would give 51; the clamp holds it at 50.
        hero.ReplaceHealth(std::clamp(hero.health().value + amount, 0, maxHealth));
        // Health is read again after the change, so the beat that fills him up also lowers the
        // flag.
        hero.isPlayerHealing(hero.health().value < maxHealth);
    }

    GameGroup& _heroes;
};

/// Full health is also what brings a dead hero back to life.
class PlayerRestoreInitialStateReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerRestoreInitialStateReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::PlayerRestoreInitialState())) {}

private:
    // React reads maxHealth, so an entity without that component must be turned away here.
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer() && entity.hasMaxHealth(); }

    void React(GameEntity& hero) override {
        hero.ReplacePosition(PlayerStartPoint::Position());
        hero.ReplaceHealth(hero.maxHealth().value);
    }
};
