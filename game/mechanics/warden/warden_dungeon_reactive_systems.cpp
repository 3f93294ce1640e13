/*
 * Leads the warden's dungeon through a level as a chain of flags and timers on one entity.
 * Enemies, the first purchase and a tap or an unwrapped base start a wait; when it is over and no
 * launch or flight holds it back, the gate rises. Standing on the button then runs a countdown
 * that leads to an advertisement, and the walk-in that follows ends with the gate sinking and the
 * hero as warden. The systems do not call one another but react to components that another system
 * or the view has changed, so a flag lowered too early breaks the chain.
 */
#include "game/mechanics/warden/warden_dungeon_reactive_systems.h"

#include "game/ads/ad_reports.h"
#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/mechanics/recharge.h"
#include "game/player/control.h"

namespace {

// The flag goes up only if a countdown was running. The view empties its circle on it, since its
// timer listener is given only new values.
void DropButtonTimer(GameEntity& dungeon) {
    if (!dungeon.hasWardenDungeonButtonTimer()) return;
    dungeon.isWardenDungeonRemoveButtonTimer(true);
    dungeon.RemoveWardenDungeonButtonTimer();
}

/// A closed dungeon no longer hears the hero leave its button, so it lets go of the button itself.
void Sink(GameEntity& dungeon) {
    dungeon.isWardenDungeonDownAnimation(true);
    dungeon.ReplaceWardenDungeonActive(false);
    dungeon.ReplaceWardenDungeonPlayerInside(false);
    DropButtonTimer(dungeon);
}

/// Tells the dungeon, if the base has one, of a change on some other entity.
class DungeonObserverSystem : public ReactiveSystem<GameEntity> {
protected:
    DungeonObserverSystem(GameContext& game, Trigger<GameEntity> trigger)
        : ReactiveSystem(game, std::move(trigger)), _dungeons(game.GetGroup(GameMatcher::WardenDungeonButton())) {}

    virtual void Tell(GameEntity& dungeon, const GameEntity& changed) = 0;

private:
    void React(GameEntity& changed) final {
        if (GameEntity* dungeon = _dungeons.First()) Tell(*dungeon, changed);
    }

    GameGroup& _dungeons;
};

class WardenDungeonNoEnemeyInLevelReactiveSystem final : public DungeonObserverSystem {
public:
    explicit WardenDungeonNoEnemeyInLevelReactiveSystem(GameContext& game)
        : DungeonObserverSystem(game, Added(GameMatcher::AliveEnemiesCount())) {}

private:
    void Tell(GameEntity& dungeon, const GameEntity& currentGame) override {
        const bool hasEnemy = currentGame.aliveEnemiesCount().value > 0;
        dungeon.isWardenDungeonHasEnemyOnLevel(hasEnemy);
        // While the gate is still rising the dungeon is not active yet, so nothing sinks here;
        // EndRise reads the flag set above and sinks it then.
        if (!hasEnemy && dungeon.wardenDungeonActive().value) Sink(dungeon);
    }
};

class FirstBuildPurchaseReactiveSystem final : public DungeonObserverSystem {
public:
    explicit FirstBuildPurchaseReactiveSystem(GameContext& game)
        : DungeonObserverSystem(game, Added(GameMatcher::BuildPurchased())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isFirstBuild(); }
    void Tell(GameEntity& dungeon, const GameEntity& building) override {
        dungeon.isFirstBuildPurchased(building.buildPurchased().value);
    }
};

class WardenDungeonUnwrapBaseReactiveSystem final : public DungeonObserverSystem {
public:
    explicit WardenDungeonUnwrapBaseReactiveSystem(GameContext& game)
        : DungeonObserverSystem(game, Added(GameMatcher::Unwrap())), _game(game) {}

private:
    // The component may be gone by the time this runs, so it is checked before Tell reads it. An
    // unwrap outside play does not count.
    bool Filter(const GameEntity& entity) const override { return entity.hasUnwrap() && IsPlaying(_game); }
    void Tell(GameEntity& dungeon, const GameEntity& building) override {
        dungeon.isWardenDungeonUnwarpBase(building.unwrap().value);
    }

    GameContext& _game;
};

/// Starts the wait for the dungeon once a level's first, third, fifth... stage is under way.
class StartTimerWardenDungeonReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    StartTimerWardenDungeonReactiveSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(
              game,
              Added(GameMatcher::AllOf(GameMatcher::FirstBuildPurchased(), GameMatcher::WardenDungeonHasEnemyOnLevel())
                        .AnyOf(GameMatcher::WardenDungeonPressTapToStart(), GameMatcher::WardenDungeonUnwarpBase()))),
          _game(game),
          _config(config) {}

private:
    // The stage number counts from 0: 0, 2 and 4 pass, 1 and 3 do not. A refusal leaves the start
    // flags as they are.
    bool Filter(const GameEntity& /*dungeon*/) const override {
        const GameEntity& user = *_game.userDataEntity();
        return user.userDataGameLevelNumber().value >= _config.levelforActiveWarden &&
               user.userDataLevelNumberOfCurrentStage().value % 2 == 0;
    }

    void React(GameEntity& dungeon) override {
        // Flags that stayed up would keep the entity matched, and a later purchase or tap could
        // not fire the trigger anew. The enemy flag is left alone because it mirrors the living
        // count.
        dungeon.isFirstBuildPurchased(false);
        dungeon.isWardenDungeonPressTapToStart(false);
        dungeon.isWardenDungeonUnwarpBase(false);
        dungeon.ReplaceWardenDungeonTimer(dungeon.wardenDungeonTime().value);
    }

    GameContext& _game;
    const GameConfig& _config;
};

// Counts down by replacing its own component: a replacement raises Added and so wakes the system
// for the next tick. With 0.03 s left and ticks of 0.02 s, the first stores 0.01 and the second
// ends the wait.
class TimerWardenDungeonReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit TimerWardenDungeonReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::WardenDungeonTimer())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasWardenDungeonTimer(); }

    void React(GameEntity& dungeon) override {
        const float timeLeft = dungeon.wardenDungeonTimer().value - Time::DeltaTime();
        if (timeLeft > 0) return dungeon.ReplaceWardenDungeonTimer(timeLeft);
        dungeon.isGlobalRewardTimerReady(true);
        dungeon.RemoveWardenDungeonTimer();
    }
};

// Keeps the dungeon from rising while a launch plays. When the launch ends the flag goes back up,
// and if the wait is already over that can complete the condition on which the gate rises.
class TntPlayAnimationReactiveSystem final : public DungeonObserverSystem {
public:
    explicit TntPlayAnimationReactiveSystem(GameContext& game)
        : DungeonObserverSystem(game, AddedOrRemoved(GameMatcher::LaunchAnimationPlaying())) {}

private:
    void Tell(GameEntity& dungeon, const GameEntity& offers) override {
        Dbg::LogCyan("LaunchAnimationPlaying");
        dungeon.isTntAnimationNotPlaying(!offers.isLaunchAnimationPlaying());
    }
};

class ElitraPlayAnimationReactiveSystem final : public DungeonObserverSystem {
public:
    explicit ElitraPlayAnimationReactiveSystem(GameContext& game)
        : DungeonObserverSystem(game, AddedOrRemoved(GameMatcher::ElitraAnimationPlaying())) {}

private:
    void Tell(GameEntity& dungeon, const GameEntity& offers) override {
        Dbg::LogCyan("ElitraAnimationPlaying");
        dungeon.isElitraAnimationNotPlaying(!offers.isElitraAnimationPlaying());
    }
};

/// Raises the dungeon. This uses up both "not playing" flags, so within one level it rises a second time only after
/// a launch and a flight.
class StartUpWardenDungeonAnimationReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit StartUpWardenDungeonAnimationReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::AllOf(GameMatcher::GlobalRewardTimerReady(),
                                                        GameMatcher::TntAnimationNotPlaying(),
                                                        GameMatcher::ElitraAnimationNotPlaying()))),
          _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isWardenDungeonButton(); }

    void React(GameEntity& dungeon) override {
        // Lowered before the test below, so a wait that ended too late is forgotten and cannot
        // raise the gate on a later stage. The two "not playing" flags stay up for the next wait.
        dungeon.isGlobalRewardTimerReady(false);
        // The stage that it waited for is won, and the camera may be on its way home.
        if (!Mechanics::IsAnyEnemyAlive(_game) || _game.currentGameEntity()->isNextStageState()) return;

        // The first flag makes the view move the gate; the second is cleared by the view at the
        // end of the move, which wakes EndWardenDungeonAnimationReasctiveSystem.
        dungeon.isWardenDungeonUPAnimation(true);
        dungeon.isWardenDungeonPlayAnimation(true);
        dungeon.isTntAnimationNotPlaying(false);
        dungeon.isElitraAnimationNotPlaying(false);
        Control::LockJoystick(_game);
        Control::RequestCamera(_game, CameraIndex::kDungeon);
    }

    GameContext& _game;
};

/// Goes on from whichever of the dungeon's animations has just ended.
class EndWardenDungeonAnimationReasctiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit EndWardenDungeonAnimationReasctiveSystem(GameContext& game)
        : ReactiveSystem(game, Removed(GameMatcher::WardenDungeonPlayAnimation())),
          _game(game),
          _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    /// How long the camera stays on the risen dungeon.
    static constexpr float kShowSeconds = 1;

    bool Filter(const GameEntity& entity) const override { return entity.isWardenDungeonButton(); }

    // The two flags tested below tell which animation ended; if neither is up, it was the sinking.
    // A level reset also clears the play flag, but it lowers these two with it, so an interrupted
    // animation has no sequel here.
    void React(GameEntity& dungeon) override {
        // Must come first: EndRise and EndWalkIn may call Sink, which raises this flag again, and
        // clearing it afterwards would wipe out the new sinking.
        dungeon.isWardenDungeonDownAnimation(false);
        if (dungeon.isWardenDungeonUPAnimation()) EndRise(dungeon);
        if (dungeon.isWardenDungeonStartMovePlayerAnimation()) EndWalkIn(dungeon);
    }

    void EndRise(GameEntity& dungeon) {
        dungeon.isWardenDungeonUPAnimation(false);
        dungeon.ReplaceWardenDungeonActive(true);
        // The last enemy may have fallen during the rise, when the dungeon was not yet active and
        // could not be sunk.
        if (!dungeon.isWardenDungeonHasEnemyOnLevel()) Sink(dungeon);

        // A countdown may have run out under the waiting hero, and what that started keeps the camera.
        Tweens::Timer(kShowSeconds).OnComplete([&game = _game] {
            if (Mechanics::IsLaunchRunning(game)) return;
            // A flight keeps its camera but the joystick is still released; a launch has returned
            // above with both left alone.
            if (!Mechanics::IsFlightRunning(game)) Control::RequestCamera(game, CameraIndex::kHero);
            Control::ReleaseJoystick(game);
        });
    }

    void EndWalkIn(GameEntity& dungeon) const {
        dungeon.isWardenDungeonStartMovePlayerAnimation(false);
        // The walk-in's end has just cleared this flag. It goes up again so that the sinking can
        // report its own end, on which the down flag is lowered.
        dungeon.isWardenDungeonPlayAnimation(true);
        Sink(dungeon);
        GameEntity& hero = *_heroes.First();
        hero.ReplaceVisibilityDisabled(false);
        hero.ReplaceWardenActive(true);
    }

    GameContext& _game;
    GameGroup& _heroes;
};

class PlayerInWardenDungeonDetectionAreaReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerInWardenDungeonDetectionAreaReactiveSystem(GameContext& game)
        : ReactiveSystem(game, AddedOrRemoved(GameMatcher::PlayerInsideDetectionArea())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isWardenDungeonButton() && entity.wardenDungeonActive().value;
    }

    void React(GameEntity& dungeon) override {
        const bool isInside = dungeon.isPlayerInsideDetectionArea();
        dungeon.ReplaceWardenDungeonPlayerInside(isInside);
        if (!dungeon.isRewardReady()) return;
        if (!isInside) return DropButtonTimer(dungeon);
        // Each entry starts from the full time, so progress made before stepping off is lost.
        dungeon.ReplaceWardenDungeonButtonTimer(dungeon.wardenDungeonButtonTime().value);
    }
};

/// Fills the circle. No advertisement interrupts a battle: a full circle waits for its end.
class WardenDungeonButtonTimerReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit WardenDungeonButtonTimerReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::WardenDungeonButtonTimer())), _game(game) {}

private:
    static constexpr float kRetrySeconds = 0.5f;

    bool Filter(const GameEntity& entity) const override { return entity.hasWardenDungeonButtonTimer(); }

    void React(GameEntity& dungeon) override {
        const float timeLeft = dungeon.wardenDungeonButtonTimer().value - Time::DeltaTime();
        if (timeLeft > 0) return dungeon.ReplaceWardenDungeonButtonTimer(timeLeft);
        // Half a second is put back, so the circle drops and refills: with a button time of 2 s it
        // falls to 0.75, and then the battle is checked again.
        if (Mechanics::RewardGroup(_game).isRewardCombatMode())
            return dungeon.ReplaceWardenDungeonButtonTimer(kRetrySeconds);
        dungeon.isWardenDungeonShowReward(true);
        // Empties the circle too. A hero who stays on the button starts no second countdown; he
        // has to step off and on again.
        DropButtonTimer(dungeon);
    }

    GameContext& _game;
};

/// Asks for the advertisement. The reward offers start the walk-in when it has been watched.
class WardenDungeonShowRewardReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit WardenDungeonShowRewardReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, Added(GameMatcher::WardenDungeonShowReward())), _contexts(contexts) {}

private:
    void React(GameEntity& dungeon) override {
        AdReports::Begin(AdReports::OfRewarded(_contexts.analytic), "rewarded", "warden_reward");
        _contexts.adv.CreateEntity().requestAdvShowRewarded(true);
        dungeon.isWaitAdvResult(true);
        // Lowered at once so that the next full circle can raise it and fire the trigger again.
        dungeon.isWardenDungeonShowReward(false);
    }

    Contexts& _contexts;
};

class WardenDungeonShowLockButtonReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit WardenDungeonShowLockButtonReactiveSystem(GameContext& game)
        : ReactiveSystem(game, AddedOrRemoved(GameMatcher::RewardReady())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isWardenDungeonButton(); }
    void React(GameEntity& dungeon) override { dungeon.ReplaceWardenDungeonShowLockButton(!dungeon.isRewardReady()); }
};

}  // namespace

WardenDungeonReactiveSystems::WardenDungeonReactiveSystems(Contexts& contexts) {
    GameContext& game = contexts.game;

    Add<WardenDungeonNoEnemeyInLevelReactiveSystem>(game);
    Add<FirstBuildPurchaseReactiveSystem>(game);
    Add<WardenDungeonUnwrapBaseReactiveSystem>(game);
    Add<StartTimerWardenDungeonReactiveSystem>(game, ConfigsCatalogsManager::GetConfig<GameConfig>());
    Add<TimerWardenDungeonReactiveSystem>(game);
    Add<TntPlayAnimationReactiveSystem>(game);
    Add<ElitraPlayAnimationReactiveSystem>(game);
    Add<StartUpWardenDungeonAnimationReactiveSystem>(game);
    Add<EndWardenDungeonAnimationReasctiveSystem>(game);
    Add<PlayerInWardenDungeonDetectionAreaReactiveSystem>(game);
    Add<WardenDungeonButtonTimerReactiveSystem>(game);
    // Needs all the contexts because the request is created in the advertising context and the
    // report uses the analytic one.
    Add<WardenDungeonShowRewardReactiveSystem>(contexts);
    Add<WardenDungeonShowLockButtonReactiveSystem>(game);
}
