/*
 * Runs a flight from the request to the landing and registers the bombing systems along with its
 * own. A request switches ElytraActive on for the airport, the cross and the flyer together. The
 * end goes in steps: the cross is told to finish, its going inactive tells the flyer to finish,
 * and the flyer's handing back of control switches off the flyer and the airport. The airport's
 * TimerReady paces the flights and tells the reward offers when one is free.
 */
#include "game/mechanics/flight/elytra_wings_systems.h"

#include "game/core/queries.h"
#include "game/mechanics/flight/bombing_systems.h"
#include "game/mechanics/recharge.h"
#include "game/player/control.h"
#include "game/units/unit_queries.h"

namespace {

/// Parks the walking hero out of sight and sends the flyer up.
class ElytraActivateSystem final : public BatchReactiveSystem<GameEntity> {
public:
    ElytraActivateSystem(GameContext& game, const GameConfig& config)
        : BatchReactiveSystem(game, Added(GameMatcher::ElytraNeedToActivate())),
          _game(game),
          _config(config),
          _airports(game.GetGroup(GameMatcher::ElytraAirport())),
          _participants(game.GetGroup(GameMatcher::ElytraActive())),
          _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    // The requests themselves are not looked at, so several in one batch start a single flight. A
    // request is dropped when there is no airport, no living enemy, or a flight or launch already
    // running.
    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        GameEntity* airport = _airports.First();
        if (!airport || !Mechanics::CanStartAirStrike(_game)) return;

        for (GameEntity& hero : _heroes) {
            hero.ReplacePosition(airport->elytraPlayerWaitingPoint().value->Position());
            hero.ReplaceVisibilityDisabled(true);
        }
        // The group holds whoever carries ElytraActive, on or off, so the airport, the cross and
        // the flyer are all switched on here.
        for (GameEntity& participant : _participants) {
            participant.ReplaceElytraActive(true);
            participant.isElytraStartingProcess(true);
        }
        // The countdown starts at takeoff and is set again at the landing, so the full wait is
        // counted from the landing.
        airport->ReplaceTimerReady(_config.elytraTimerSec);
        Control::RequestCamera(_game, CameraIndex::kFlight);
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _airports;
    GameGroup& _participants;
    GameGroup& _heroes;
};

/// The flyer has landed: the hero is back on foot, and the countdown starts over.
class ElytraReturnControlToPlayer final : public ReactiveSystem<GameEntity> {
public:
    ElytraReturnControlToPlayer(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::ElytraGiveControlBackToPlayer())),
          _game(game),
          _config(config),
          _airports(game.GetGroup(GameMatcher::ElytraAirport())),
          _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isElytraPlayer(); }

    void React(GameEntity& flyer) override {
        // IsFlightRunning reads this value, so from here on another flight or launch may start.
        // The cross needs no change, since its going inactive is what began the landing.
        flyer.ReplaceElytraActive(false);
        // Lowered so that the next flight can raise it afresh.
        flyer.isElytraEndingProcess(false);
        for (GameEntity& airport : _airports) {
            airport.ReplaceTimerReady(_config.elytraTimerSec);
            // This brings the glider back to its pedestal through ElytraAirportView, and clears
            // the animation flag of the reward offers.
            airport.ReplaceElytraActive(false);
        }
        Control::RequestCamera(_game, CameraIndex::kHero);
        // The hero is only made visible again, not moved: takeoff had placed him at the airport's
        // waiting point.
        for (GameEntity& hero : _heroes) hero.ReplaceVisibilityDisabled(false);
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _airports;
    GameGroup& _heroes;
};

/// The end of a flight begins with the cross going home. No flight outlasts its stage.
class ElytraDeactivateSystem final : public BatchReactiveSystem<GameEntity> {
public:
    // Either trigger is enough: a request to deactivate, whichever entity carries it, or the
    // loading of the next level.
    explicit ElytraDeactivateSystem(GameContext& game)
        : BatchReactiveSystem(game,
                              {Added(GameMatcher::ElytraNeedToDeactivate()), Added(GameMatcher::LoadNextGameLevel())}),
          _crosses(game.GetGroup(GameMatcher::ElytraTargetCross())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        // Only the cross is marked. ElytraActive stays on until the cross is done, so the flight
        // still counts as running meanwhile.
        for (GameEntity& cross : _crosses) cross.isElytraEndingProcess(true);
    }

    GameGroup& _crosses;
};

/// Once the cross is home, the flyer lands.
class ElytraPlayerDeactivateReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraPlayerDeactivateReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ElytraActive())), _game(game) {}

private:
    // ElytraActive changes on the airport and the flyer as well, and on the cross at takeoff. Only
    // the cross being switched off matters here.
    bool Filter(const GameEntity& entity) const override {
        return entity.isElytraTargetCross() && !entity.elytraActive().value;
    }

    void React(GameEntity& /*cross*/) override {
        Log::Info("player ending triggered");
        // The test also proves that there is a flyer, so the pointer needs no check of its own.
        // When no flight is running, the cross going inactive has no effect.
        if (Mechanics::IsFlightRunning(_game)) _game.elytraPlayerEntity()->isElytraEndingProcess(true);
    }

    GameContext& _game;
};

/// The airport appears as soon as a first building of a late enough level says whether it is bought.
class ElytraInitializeShowAirportSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraInitializeShowAirportSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BuildPurchased())),
          _game(game),
          _airports(game.GetGroup(GameMatcher::ElytraAirport())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isFirstBuild(); }

    void React(GameEntity& /*building*/) override {
        const int levelNumber = _game.userDataEntity()->userDataGameLevelNumber().value;
        for (GameEntity& airport : _airports) {
            // The unlock level itself is enough: with 3, the airport stays hidden at level 2 and
            // appears at level 3. One that is already shown is left alone when further first
            // buildings report.
            if (levelNumber < airport.elytraUnlockLevelNumber().value || airport.setActive().value) continue;
            airport.ReplaceActive(true);
            airport.ReplaceBuildHide(false);
        }
    }

    GameContext& _game;
    GameGroup& _airports;
};

// Asks for a flight when the hero's presence in the airport's zone changes. It only raises the
// request: whether there is an enemy to aim at, and whether the camera is free, is decided by
// ElytraActivateSystem.
class ElytraPlayerInsideDetectionAreaSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraPlayerInsideDetectionAreaSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::PlayerInsideDetectionArea())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isElytraAirport(); }

    void React(GameEntity& airport) override {
        if (Mechanics::IsTriggeredByHero(_game, airport)) airport.isElytraNeedToActivate(true);
    }

    GameContext& _game;
};

/// Tells the reward offers whether a flight is free, and starts one for a hero who has waited in the zone.
class ElytraCheckZeroTimerReactSystem final : public ReactiveSystem<GameEntity> {
public:
    ElytraCheckZeroTimerReactSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::TimerReady())), _game(game), _config(config) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isElytraAirport(); }

    void React(GameEntity& airport) override {
        if (IsPlaying(_game)) {
            GameEntity& offers = Mechanics::RewardGroup(_game);
            // The countdown is in whole numbers, so ready means 0 or below, while 1 still waits.
            const bool isReady = airport.timerReady().value < 1;
            // The request is made only on the turn from not ready to ready. The old flag has to be
            // read before the next line overwrites it, or the turn would go unseen.
            if (isReady && !offers.isRewardElitraReady()) offers.requestElitraLouncherZero(true);
            offers.isRewardElitraReady(isReady);
        }
        if (Mechanics::IsTriggeredByHero(_game, airport)) {
            // Restarting the countdown is itself a change of TimerReady, so this system reacts
            // again with the full time and takes the offers' ready flag down.
            airport.ReplaceTimerReady(_config.elytraTimerSec);
            airport.isElytraNeedToActivate(true);
        }
        // A save is asked for at each change of the countdown, even when play is not under way.
        airport.systemTriggerSaveData(true);
    }

    GameContext& _game;
    const GameConfig& _config;
};

// Ends the flight when no enemy is left to bomb. The request is raised on the entity that counts
// the enemies and not on the flyer, which works because ElytraDeactivateSystem ignores who asks.
class ElytraAllEnemiesDeadReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ElytraAllEnemiesDeadReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::AliveEnemiesCount())) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::NoEnemyIsLeft(entity); }
    void React(GameEntity& currentGame) override { currentGame.isElytraNeedToDeactivate(true); }
};

// Copies the airport's state to the reward offers: on at takeoff, and off only when the flyer has
// handed back control.
class CheckElitraActiveReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckElitraActiveReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ElytraActive())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isElytraAirport(); }
    void React(GameEntity& airport) override {
        Mechanics::RewardGroup(_game).isElitraAnimationPlaying(airport.elytraActive().value);
    }

    GameContext& _game;
};

/// Has the glider on its pedestal greet a hero who is near, once in each cooldown.
class ElytraDanceCooldownCheckExecuteSystem final : public ExecuteSystem {
public:
    explicit ElytraDanceCooldownCheckExecuteSystem(GameContext& game)
        : _airports(game.GetGroup(GameMatcher::ElytraAirport())), _heroes(game.GetGroup(GameMatcher::Player())) {}

    void Execute() override {
        for (GameEntity& airport : _airports) {
            // The wait runs from the last greeting. With a cooldown of 5 and a greeting at 12,
            // nothing happens before 17. If no hero is near by then, the time stays as it was, and
            // the glider greets as soon as one comes within range.
            if (airport.elytraDanceLastTime().value + airport.elytraDanceCooldown().value > Time::Now()) continue;
            for (const GameEntity& hero : _heroes) {
                if (GameTools::IsInRange(PositionOf(airport), PositionOf(hero), kGreetingRange)) {
                    // Writing the time does two things: it starts the cooldown, and it makes
                    // ElytraAirportView play the dance.
                    airport.ReplaceElytraDanceLastTime(Time::Now());
                }
            }
        }
    }

private:
    static constexpr float kGreetingRange = 16;

    GameGroup& _airports;
    GameGroup& _heroes;
};

}  // namespace

ElytraWingsSystems::ElytraWingsSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    // Some of the systems keep this reference, so the config has to outlive them.
    const auto& config = ConfigsCatalogsManager::GetConfig<GameConfig>();

    Add<ElytraActivateSystem>(game, config);
    Add<ElytraReturnControlToPlayer>(game, config);
    Add<ElytraDeactivateSystem>(game);
    Add<ElytraPlayerDeactivateReactSystem>(game);
    Add<ElytraInitializeShowAirportSystem>(game);
    Add<ElytraGamePadMoveSystem>(game);
    Add<ElytraPlayerInsideDetectionAreaSystem>(game);
    Add<ElytraCheckZeroTimerReactSystem>(game, config);
    Add<ElytraDestinationObserverSystem>(game);
    Add<ElytraBombsCountObserverSystem>(game);
    // From here to the explosion the systems are added in the order of a bomb's life: beat, list,
    // drop, ground, damage, explosion. A new stage belongs after the one whose component it reacts
    // to.
    Add<ElytraAttackRateObserverSystem>(game);
    Add<ElytraStartAttackReactSystem>(game);
    Add<ElytraShootProjectileReactSystem>(game);
    Add<ElytraProjectileObserverSystem>(game);
    Add<ElytraProjectileGiveDamageToEnemySystem>(game);
    Add<ElytraSpawnExplosionReactSystem>(game, config);
    Add<ElytraAllEnemiesDeadReactSystem>(game);
    Add<CheckElitraActiveReactiveSystem>(game);
    Add<ElytraDanceCooldownCheckExecuteSystem>(game);
}
