/*
 * Runs the launcher from its first appearance through the throw and back to normal play. A launch
 * is requested when the hero enters the zone or when the timer changes while he is there, and both
 * routes raise StartLaunch. The search system accepts or drops that request; on acceptance it sets
 * the target and starts the view's animation. The view reports back with NuclearExplosion on
 * landing and EndLaunch once the effect is over, which wake the systems that kill the enemies and
 * return the camera.
 */
#include "game/mechanics/launcher/launcher_systems.h"

#include "game/core/configs/game_config.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/flow/levels/level_numbers.h"
#include "game/mechanics/launcher/launcher_view.h"
#include "game/mechanics/recharge.h"
#include "game/player/control.h"
#include "game/units/unit_queries.h"

namespace {

// Gives the launcher in the scene its entity, which the other systems need. Inactive objects are
// searched too, because the launcher may be hidden until its level is reached. A scene without one
// stops initialization with an exception.
class LauncherInitializeSystem final : public InitializeSystem {
public:
    explicit LauncherInitializeSystem(GameContext& game) : _game(game) {}

    void Initialize() override {
        const Ref<LauncherView> view = FindObjectOfType<LauncherView>(Search::IncludeInactive);
        if (!view) throw std::runtime_error("Launcher was not found at current scene!");
        view->Init(_game.CreateEntity());
    }

private:
    GameContext& _game;
};

/// From the second level on, the launcher appears as soon as a first building says whether it is bought.
class AvailableLauncherReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit AvailableLauncherReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BuildPurchased())),
          _game(game),
          _launchers(game.GetGroup(GameMatcher::Launcher())) {}

private:
    // Any first building can wake this, not just the launcher. The level is read when the event is
    // handled, so a purchase flag added on an earlier level shows nothing.
    bool Filter(const GameEntity& entity) const override {
        return entity.isFirstBuild() &&
               _game.userDataEntity()->userDataGameLevelNumber().value >= LevelNumber::kLauncher;
    }

    // ReplaceActive also reaches LauncherView::OnSetActive, which shows the object and puts its
    // real detection bounds back.
    void React(GameEntity& /*building*/) override {
        for (GameEntity& launcher : _launchers) {
            launcher.ReplaceActive(true);
            launcher.ReplaceBuildHide(false);
        }
    }

    GameContext& _game;
    GameGroup& _launchers;
};

// Shared by the two systems below, so that entering the zone and waiting in it lead to the same
// launch. StartLaunch is only a request: SearchLowEnemyForLauncherReactSystem may still turn it
// down, and the timer has been restarted by then.
void LaunchIfTriggered(GameContext& game, const GameConfig& config, GameEntity& launcher) {
    if (!Mechanics::IsTriggeredByHero(game, launcher)) return;
    // Replacing the timer also wakes CheckLaunchZeroTimerReactSystem, which brings the reward flag
    // into line with the new value.
    launcher.ReplaceTimerReady(config._launchTimerSec);
    launcher.isStartLaunch(true);
}

// Covers the hero who walks in; the one already standing there when the timer runs down is served
// by CheckLaunchZeroTimerReactSystem.
class CheckInsidePlayerInLaunchReactSystem final : public ReactiveSystem<GameEntity> {
public:
    CheckInsidePlayerInLaunchReactSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::PlayerInsideDetectionArea())), _game(game), _config(config) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isLauncher(); }
    void React(GameEntity& launcher) override { LaunchIfTriggered(_game, _config, launcher); }

    GameContext& _game;
    const GameConfig& _config;
};

/// Tells the reward offers whether a launch is free, and starts one for a hero who has waited in the zone.
class CheckLaunchZeroTimerReactSystem final : public ReactiveSystem<GameEntity> {
public:
    CheckLaunchZeroTimerReactSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::TimerReady())), _game(game), _config(config) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isLauncher(); }

    void React(GameEntity& launcher) override {
        if (IsPlaying(_game)) {
            GameEntity& offers = Mechanics::RewardGroup(_game);
            // Counts as ready at 0, not at 1: for the values 2, 1, 0 the flag turns true on the
            // last.
            const bool isReady = launcher.timerReady().value < 1;
            // Compares with the flag's old value, so it must come before the assignment below. The
            // request is raised only on the change from not ready to ready; a second 0 in a row
            // does not repeat it.
            if (isReady && !offers.isRewardTNTReady()) offers.requestTntLauncherZero(true);
            offers.isRewardTNTReady(isReady);
        }
        LaunchIfTriggered(_game, _config, launcher);
    }

    GameContext& _game;
    const GameConfig& _config;
};

/// Picks the squad to throw at, and takes the camera and the joystick for the throw.
class SearchLowEnemyForLauncherReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit SearchLowEnemyForLauncherReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::StartLaunch())),
          _game(game),
          _squads(game.GetGroup(GameMatcher::AllOf(GameMatcher::EnemyUnitArea(), GameMatcher::SquadAlive()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isLauncher(); }

    void React(GameEntity& launcher) override {
        // Dropping the request here leaves LauncherStartAnimation untouched, so neither the camera
        // nor the joystick is taken. The test for squads also protects ChooseTarget, which reads
        // the first one unasked.
        if (_squads.empty() || !Mechanics::CanStartAirStrike(_game)) return;
        // Must be set before the animation flag, because LauncherView reads the landing point when
        // its animation starts.
        launcher.ReplaceEndPoisitionLauncher(ChooseTarget(PositionOf(launcher)));
        launcher.isLauncherStartAnimation(true);
        launcher.isLauncherActive(true);
        Mechanics::RewardGroup(_game).isLaunchAnimationPlaying(true);
        Control::RequestCamera(_game, CameraIndex::kLaunch);
        // LauncherView releases the joystick at the end of its sequence;
        // FinishAnimationLauncherReactiveSystem undoes the camera and the flags.
        Control::LockJoystick(_game);
    }

    /// The last living squad that is no farther away than the first, which need not be the nearest.
    Vector3 ChooseTarget(Vector3 origin) const {
        Vector3 target = PositionOf(*_squads.First());
        // The bound stays that of the first squad and does not shrink. With squared distances of
        // 25, 36, 16, 9 and 20 the target moves from 25 to 16, to 9 and then to 20, which is kept.
        const float bound = GameTools::GetFlatSqrDistance(origin, target);
        for (const GameEntity& squad : _squads) {
            if (GameTools::GetFlatSqrDistance(origin, PositionOf(squad)) <= bound) target = PositionOf(squad);
        }
        return target;
    }

    GameContext& _game;
    GameGroup& _squads;
};

/// A keg thrown at one stage does no harm to the next.
class LauncherDropTargetOnStageChangeSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit LauncherDropTargetOnStageChangeSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::LoadNextGameLevel())),
          _aimed(game.GetGroup(GameMatcher::EndPoisitionLauncher())) {}

private:
    // The view's sequence may still raise NuclearExplosion afterwards, but without a landing point
    // the filter of NuclearExplosionReactiveSystem rejects it. One request or several have the
    // same effect, so the batch is not read.
    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        for (GameEntity& launcher : _aimed) launcher.RemoveEndPoisitionLauncher();
    }

    GameGroup& _aimed;
};

/// Kills every enemy near the keg, and leaves the camera on the spot.
class NuclearExplosionReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    NuclearExplosionReactiveSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::NuclearExplosion())),
          _game(game),
          _config(config),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isLauncher() && entity.hasEndPoisitionLauncher();
    }

    void React(GameEntity& launcher) override {
        // Passing no target ends the pursuit of the keg that began at the start of the launch.
        if (!_enemies.empty()) Control::AimCamera(_game, CameraIndex::kLaunch, nullptr);
        const Vector3 centre = launcher.endPoisitionLauncher().value;
        for (GameEntity& enemy : _enemies) {
            // The limit itself is outside: with a distance of 5, an enemy at 4.9 dies and one at
            // exactly 5 is unharmed. Health is set to 0 whatever it was, so there is no falloff
            // towards the edge.
            if (Distance(PositionOf(enemy), centre) < _config._explosionDistance) enemy.ReplaceHealth(0);
        }
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _enemies;
};

// Undoes what the search system set for the throw, except for the joystick. LauncherView raises
// EndLaunch only after the explosion's effect has played, so the camera stays on the blast until
// then.
class FinishAnimationLauncherReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit FinishAnimationLauncherReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::EndLaunch())), _game(game) {}

private:
    void React(GameEntity& launcher) override {
        Mechanics::RewardGroup(_game).isLaunchAnimationPlaying(false);
        Control::RequestCamera(_game, CameraIndex::kHero);
        launcher.isLauncherActive(false);
    }

    GameContext& _game;
};

// Points the launch camera at the keg's transform, so that it follows the flight. The keg has an
// entity of its own, created in LauncherView::Init.
class ReplaceLauncherVirtualCameraReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ReplaceLauncherVirtualCameraReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::StartLaunch())), _game(game) {}

private:
    /// Only a request that was accepted.
    bool Filter(const GameEntity& launcher) const override { return launcher.isLauncherStartAnimation(); }
    void React(GameEntity& /*launcher*/) override {
        Control::AimCamera(_game, CameraIndex::kLaunch, _game.tNTEntity()->transform().value);
    }

    GameContext& _game;
};

}  // namespace

LauncherSystems::LauncherSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    const auto& config = ConfigsCatalogsManager::GetConfig<GameConfig>();

    Add<LauncherInitializeSystem>(game);
    Add<AvailableLauncherReactSystem>(game);
    Add<CheckInsidePlayerInLaunchReactSystem>(game, config);
    Add<CheckLaunchZeroTimerReactSystem>(game, config);
    // Stands before the search, so that a stage change handled in the same pass clears the old
    // target and not one just chosen.
    Add<LauncherDropTargetOnStageChangeSystem>(game);
    // Has to stay ahead of ReplaceLauncherVirtualCameraReactiveSystem: both react to StartLaunch,
    // and the latter's filter reads the LauncherStartAnimation flag set here.
    Add<SearchLowEnemyForLauncherReactSystem>(game);
    Add<NuclearExplosionReactiveSystem>(game, config);
    Add<FinishAnimationLauncherReactiveSystem>(game);
    Add<ReplaceLauncherVirtualCameraReactiveSystem>(game);
}
