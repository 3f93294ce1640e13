/*
 * Turns the camera to newly opened buildings, holds it there and hands it back to the hero. One
 * system acts after a level-up's celebration, two others present the launcher and the airport on
 * their game levels. They all go through Show, which locks the joystick and creates a timer
 * entity; the last system counts that timer down and undoes both. Between a level-up's showcase
 * and its end, isShowingBaseElementNow on the user data holds back the re-entry into the upgrade
 * zone.
 */
#include "game/buildings/showcase/future_state_systems.h"

#include "game/buildings/general/building_rules.h"
#include "game/core/queries.h"
#include "game/flow/levels/level_numbers.h"
#include "game/flow/tutorial/tutorial_config.h"
#include "game/mechanics/air_strike.h"
#include "game/player/control.h"

namespace {

constexpr float kShowTime = 1.5f;
/// Seconds that the camera is given to come back before the player steers again.
constexpr float kReturnTime = 1.0f;

// Locks the joystick without releasing it. That is left to ShowNewUnlockedPlaceTimerReactSystem,
// so the player steers again after about 1.5 + 1.0 = 2.5 seconds.
void Show(GameContext& game, const GameEntity& building, int cameraIndex) {
    Control::RequestCamera(game, cameraIndex);
    Control::AimCamera(game, cameraIndex, building.transform().value);
    Control::LockJoystick(game);
    game.CreateEntity().AddShowNewUnlockedPlaceTimer(kShowTime);
}

// Needs a PlayerUpgradeZone entity to exist.
GameEntity& HeroZone(GameContext& game) {
    return *game.GetGroup(GameMatcher::PlayerUpgradeZone()).First();
}

/// Paying starts only on entering a zone, so this is what lets it go on after an interruption.
void ReEnter(GameEntity& zone) {
    // Setting a flag that is already set adds nothing and triggers no system, so it has to be
    // cleared first.
    zone.isPlayerInsideDetectionArea(false);
    zone.isPlayerInsideDetectionArea(true);
}

/// After a level-up's celebration, shows the buildings that the new level has opened.
class FutureStateToTransferCameraForNewBuilding final : public ReactiveSystem<GameEntity> {
public:
    FutureStateToTransferCameraForNewBuilding(GameContext& game, const TutorialConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::PlayerLevelUpAnimationTimerEnd())), _game(game), _config(config) {}

private:
    void React(GameEntity& /*lock*/) override {
        // Until the first building is bought no camera moves, and paying for levels goes on at
        // once.
        if (!IsFirstBuildingBought(_game)) return ReEnter(HeroZone(_game));
        // Without cutscenes, or during an air strike, the showing is left out but the re-entry
        // below still takes place.
        if (!_config.DisbaleCutscenes() && !Mechanics::IsAirStrikeRunning(_game)) {
            ShowOpened(GameMatcher::BotSpawnPoint(), CameraIndex::kNewSpawnPoint);
            ShowOpened(GameMatcher::GolemSpawnBuilding(), CameraIndex::kNewGolemBuilding);
            ShowOpened(GameMatcher::Armoury(), CameraIndex::kNewArmoury);
        }
        // The flag is set if ShowOpened found something. The end of the show then does the
        // re-entry, so that no coins flow while the camera is away.
        if (!_game.userDataEntity()->isShowingBaseElementNow()) ReEnter(HeroZone(_game));
    }

    void ShowOpened(const Matcher<GameEntity>& kind, int cameraIndex) const {
        GameEntity& user = *_game.userDataEntity();
        for (const GameEntity& building : _game.GetGroup(kind)) {
            // Only an exact match counts as newly opened: on reaching level 3, a building that
            // asks for 3 is shown and one that asks for 2 is passed over.
            if (building.playerLevelForActive().value != user.userDataPlayerLevel().value) continue;
            if (WaitsForFirstGolemBuilding(building)) continue;
            user.isShowingBaseElementNow(true);
            Show(_game, building, cameraIndex);
        }
    }

    // Holds back golem buildings with an index of 1 or more until the first one in the group is
    // bought. Index 0 and the other kinds of building never wait.
    bool WaitsForFirstGolemBuilding(const GameEntity& building) const {
        if (!building.isGolemSpawnBuilding() || building.golemSpawnBuildIndex().value < 1) return false;
        return !_game.GetGroup(GameMatcher::GolemSpawnBuilding()).First()->buildPurchased().value;
    }

    GameContext& _game;
    const TutorialConfig& _config;
};

/// Presents a mechanic once a run, on the game level that brings it. The first trigger there uses the chance up, even
/// if nothing can be shown at that moment.
class MechanicShowcaseSystem : public ReactiveSystem<GameEntity> {
protected:
    MechanicShowcaseSystem(GameContext& game, const TutorialConfig& config, const Matcher<GameEntity>& occasion)
        : ReactiveSystem(game, Added(occasion)), _game(game), _config(config) {}

    GameEntity& User() const { return *_game.userDataEntity(); }

    void ShowIfPlaying(const GameEntity& building, int cameraIndex) const {
        if (!_config.DisbaleCutscenes() && IsPlaying(_game)) Show(_game, building, cameraIndex);
    }

private:
    GameContext& _game;
    const TutorialConfig& _config;
};

class ShowLauncherAfterOpenReacSystem final : public MechanicShowcaseSystem {
public:
    ShowLauncherAfterOpenReacSystem(GameContext& game, const TutorialConfig& config)
        : MechanicShowcaseSystem(game, config, GameMatcher::BuildPurchased()),
          _launchers(game.GetGroup(GameMatcher::Launcher())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isFirstBuild() && User().userDataGameLevelNumber().value == LevelNumber::kLauncher &&
               !User().isAlreadyShowedLauncher();
    }

    void React(GameEntity& firstBuilding) override {
        // The mark is set inside the loop, so while there is no launcher entity the chance is
        // kept.
        for (const GameEntity& launcher : _launchers) {
            // The trigger also fires when the purchase is written as false, as a return to the
            // default state can do, hence the test of the value.
            if (launcher.active().value && firstBuilding.buildPurchased().value)
                ShowIfPlaying(launcher, CameraIndex::kNewLauncher);
            User().isAlreadyShowedLauncher(true);
        }
    }

    GameGroup& _launchers;
};

class ShowElytraAfterOpenReactSystem final : public MechanicShowcaseSystem {
public:
    ShowElytraAfterOpenReactSystem(GameContext& game, const TutorialConfig& config)
        : MechanicShowcaseSystem(game, config, GameMatcher::Active()),
          _airports(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::ElytraActive(), GameMatcher::Build(), GameMatcher::Active()))) {}

private:
    // Lets through a change of Active on a building whose elytra is not active yet, on the one
    // game level concerned and only until the showcase is marked as done.
    bool Filter(const GameEntity& entity) const override {
        return entity.hasElytraActive() && !entity.elytraActive().value && entity.isBuild() &&
               User().userDataGameLevelNumber().value == LevelNumber::kFlight && !User().isAlreadyShowedElytra();
    }

    void React(GameEntity& changed) override {
        Dbg::Log("InsideSystem");
        // The group asks only that the components are present, whatever they hold. Whether
        // something has just become active is therefore read from the changed entity.
        for (const GameEntity& airport : _airports) {
            if (changed.active().value) ShowIfPlaying(airport, CameraIndex::kNewAirport);
            User().isAlreadyShowedElytra(true);
        }
    }

    GameGroup& _airports;
};

/// Ends a showcase: first the camera returns, then the controls.
class ShowNewUnlockedPlaceTimerReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ShowNewUnlockedPlaceTimerReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ShowNewUnlockedPlaceTimer())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasShowNewUnlockedPlaceTimer(); }

    // Counts down by replacing its own component, which triggers the system again until no time is
    // left.
    void React(GameEntity& timer) override {
        const float left = timer.showNewUnlockedPlaceTimer().value - Time::DeltaTime();
        timer.ReplaceShowNewUnlockedPlaceTimer(left);
        if (left > 0) return;

        // The offers' buttons work meanwhile. A flight or a launch that has taken the camera gives it back itself.
        if (!Mechanics::IsAirStrikeRunning(_game)) Control::RequestCamera(_game, CameraIndex::kHero);
        timer.Destroy();
        // Cleared together with the timer, so that the next level-up without anything to show can
        // re-enter the zone by itself.
        _game.userDataEntity()->isShowingBaseElementNow(false);
        // The callback runs long after this method has returned. It captures the game context and
        // not the system, and looks the zone up afresh.
        Tweens::Timer(kReturnTime).OwnedBy(*HeroZone(_game).transform().value).OnComplete([&game = _game] {
            // Re-entry sets the inside flag, so it is done only if the hero still stands there.
            // Otherwise the zone would take an absent hero for a present one.
            if (GameEntity& zone = HeroZone(game); zone.isPlayerInsideDetectionArea()) ReEnter(zone);
            Control::ReleaseJoystick(game);
        });
    }

    GameContext& _game;
};

}  // namespace

FutureStateSystems::FutureStateSystems(Contexts& contexts) {
    // The systems keep a reference to this object, so it has to outlive them.
    const auto& config = ConfigsCatalogsManager::GetConfig<TutorialConfig>();
    Add<FutureStateToTransferCameraForNewBuilding>(contexts.game, config);
    Add<ShowLauncherAfterOpenReacSystem>(contexts.game, config);
    Add<ShowElytraAfterOpenReactSystem>(contexts.game, config);
    Add<ShowNewUnlockedPlaceTimerReactSystem>(contexts.game);
}
