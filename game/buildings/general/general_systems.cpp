/*
 * Runs the rules that the buildings and zones of the base share. The hero's position sets the
 * detection flag of each zone, his level unlocks zones through Active, and purchases or level-ups
 * reveal buildings through BuildHide; those two values are then combined into SetActive. Further
 * systems request the reset between levels, mark fully upgraded buildings, count cooldowns down
 * and fold the base. They pass work on through components rather than calls, so the order in which
 * the constructor adds them matters.
 */
#include "game/buildings/general/general_systems.h"

#include "game/ads/rewards/reward_systems.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"

namespace {

class CheckPlayerInZoneExecuteSystem final : public ExecuteSystem {
public:
    explicit CheckPlayerInZoneExecuteSystem(GameContext& game)
        : _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Transform()))),
          _zones(game.GetGroup(GameMatcher::Bounds())) {}

    void Execute() override {
        const GameEntity* hero = _heroes.First();
        // Without a hero the zones keep the flags they last had, so his absence alone does not
        // count as leaving a zone.
        if (!hero) return;
        const Vector3 position = PositionOf(*hero);
        for (GameEntity& zone : _zones)
            zone.isPlayerInsideDetectionArea(GameTools::IsInFlatArea(position, zone.bounds().value));
    }

private:
    GameGroup& _heroes;
    GameGroup& _zones;
};

/// Unlocks whatever the hero's level has reached. It never locks anything again.
class PlayerChangeLevelReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerChangeLevelReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::UserDataPlayerLevel())),
          _zones(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Bounds(), GameMatcher::PlayerLevelForActive(), GameMatcher::Active())
                  .NoneOf(GameMatcher::PlayerUpgradeZone(), GameMatcher::StartAttackPoint(), GameMatcher::WinnerFlag(),
                          GameMatcher::Convertor(), GameMatcher::Villager(), GameMatcher::ChestView(),
                          GameMatcher::ChestSpawned(), GameMatcher::WardenDungeonButton()))) {}

private:
    void React(GameEntity& user) override {
        const int level = user.userDataPlayerLevel().value;
        for (GameEntity& zone : _zones) {
            // The comparison also covers skipped levels: a hero who goes from 1 to 3 opens the
            // zones for 2 and 3 together. Zones that are already active are passed over, as
            // BuildSetActiveReactiveSystem reacts to each write.
            if (zone.playerLevelForActive().value <= level && !zone.active().value) zone.ReplaceActive(true);
        }
    }

    GameGroup& _zones;
};

/// Reveals held-back buildings once every first building is bought.
class RevealSystem : public BatchReactiveSystem<GameEntity> {
protected:
    RevealSystem(GameContext& game, const Matcher<GameEntity>& occasion)
        : BatchReactiveSystem(game, Added(occasion)),
          _firstBuildings(game.GetGroup(GameMatcher::AllOf(GameMatcher::FirstBuild(), GameMatcher::BuildPurchased()))),
          _buildings(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Build(), GameMatcher::BuildHide())
                  .NoneOf(GameMatcher::Convertor(), GameMatcher::Launcher(), GameMatcher::ElytraAirport()))) {}

private:
    // The subclass's own condition, asked only for buildings that are still hidden and have passed
    // the shared checks.
    virtual bool IsDue(const GameEntity& building) const = 0;

    void ReactToAll(EntityBatch<GameEntity> /*occasions*/) final {
        // A single first building that is still unbought holds back the whole reveal.
        if (_firstBuildings.Find([](const GameEntity& first) { return !first.buildPurchased().value; })) return;
        for (GameEntity& building : _buildings) {
            // A golem building also has to be ready for purchase. Until then it is skipped, and it
            // gets its next chance at the next purchase of a first building or change of the
            // hero's level.
            if (building.isGolemSpawnBuilding() && !building.golemSpawnBuildReadyForPurchase().value) continue;
            if (building.buildHide().value && IsDue(building)) building.ReplaceBuildHide(false);
        }
    }

    GameGroup& _firstBuildings;
    GameGroup& _buildings;
};

// Reveals buildings when a first building is bought, limited to those the hero's level has already
// unlocked.
class HideBuildAfterPurchaseReactiveSystem final : public RevealSystem {
public:
    explicit HideBuildAfterPurchaseReactiveSystem(GameContext& game)
        : RevealSystem(game, GameMatcher::BuildPurchased()) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // The component holds a true or false value, so its being written does not yet mean that
        // the building was bought.
        return entity.isFirstBuild() && entity.buildPurchased().value;
    }
    bool IsDue(const GameEntity& building) const override { return building.active().value; }
};

// Reveals buildings when the hero's level changes.
class HideBuildAfterLevelUpActiveSystem final : public RevealSystem {
public:
    explicit HideBuildAfterLevelUpActiveSystem(GameContext& game)
        : RevealSystem(game, GameMatcher::UserDataPlayerLevel()) {}

private:
    // Active is not asked for here. A building revealed ahead of its level still does not stand,
    // because BuildSetActiveReactiveSystem requires both conditions.
    bool IsDue(const GameEntity& building) const override { return !building.isFirstBuild(); }
};

/// A building stands exactly while it is both unlocked and revealed.
class BuildSetActiveReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BuildSetActiveReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {Added(GameMatcher::BuildHide()), Added(GameMatcher::Active())}),
          _mechanicOffers(game.GetGroup(GameMatcher::TNTAndElitraRewardGroup())) {}

private:
    // Either component may arrive first, so the system waits until the entity has both.
    bool Filter(const GameEntity& entity) const override { return entity.hasBuildHide() && entity.hasActive(); }

    void React(GameEntity& building) override {
        const bool stands = !building.buildHide().value && building.active().value;
        // The reward offers for these two mechanics are switched on once one of the buildings
        // stands. Nothing here switches them off again when it stops standing.
        if (stands && (building.isLauncher() || building.isElytraAirport())) {
            for (GameEntity& offers : _mechanicOffers) offers.requestRewardSetActive(true);
        }
        building.ReplaceSetActive(stands);
    }

    GameGroup& _mechanicOffers;
};

/// The base starts over with each level. The hero's own level stays.
class ContinueLevelButtonReactiveSystem final : public BatchReactiveSystem<InputEntity> {
public:
    ContinueLevelButtonReactiveSystem(InputContext& input, GameContext& game)
        : BatchReactiveSystem(input, Added(InputMatcher::ButtonCompleteGame())),
          _heroZones(game.GetGroup(GameMatcher::PlayerUpgradeZone())),
          _resettable(game.GetGroup(GameMatcher::AnyOf(GameMatcher::Build(), GameMatcher::BuildUpgradeZone(),
                                                       GameMatcher::BotWaitPoint(), GameMatcher::WinnerFlag(),
                                                       GameMatcher::GolemWaitArea(), GameMatcher::WardenDungeonButton())
                                        .NoneOf(GameMatcher::PlayerUpgradeZone()))) {}

private:
    void ReactToAll(EntityBatch<InputEntity> /*presses*/) override {
        // The hero's own zones are only asked to check for the maximum level again. They are kept
        // out of the reset group, since a reset would also reach zones that match it as building
        // upgrade zones.
        for (GameEntity& zone : _heroZones) zone.toDoCheckPlayerMaxLevelReached(true);
        for (GameEntity& entity : _resettable) entity.requestSetDefaultState(true);
    }

    GameGroup& _heroZones;
    GameGroup& _resettable;
};

class BuildMaxLevelReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BuildMaxLevelReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BuildUpgradeLevel())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // Once the mark is set, the building no longer passes, so the maximum is reported once
        // until something clears the mark.
        return entity.isBuild() && entity.hasBuildMaxLevel() && !entity.buildMaxLevel().value;
    }

    void React(GameEntity& building) override {
        // Only an exact match counts: with a maximum of 3, level 3 sets the mark. This relies on
        // the level never passing the maximum, which ClampLoadedBuildingSystem ensures for loaded
        // values.
        if (building.buildUpgradeLevel().value == building.buildUpgradeMaxLevel().value)
            building.ReplaceBuildMaxLevel(true);
    }
};

/// Counts the cooldowns of the launcher and the airport down in whole seconds, at most one a frame.
class CheckAllTimerExecuteSystem final : public ExecuteSystem {
public:
    explicit CheckAllTimerExecuteSystem(GameContext& game)
        : _game(game), _cooldowns(game.GetGroup(GameMatcher::TimerReady())) {}

    void Execute() override {
        if (!IsPlaying(_game)) return;
        // Time adds up only during play, so cooldowns stand still otherwise.
        _seconds += Time::DeltaTime();
        if (_seconds <= 1) return;
        for (GameEntity& building : _cooldowns) {
            // A timer below 1 has run out and must not go negative. A hidden building's cooldown
            // is paused and keeps its value.
            if (building.timerReady().value < 1 || building.buildHide().value) continue;
            building.ReplaceTimerReady(building.timerReady().value - 1);
            // Requests a save with each second counted, so that the stored cooldown keeps up with
            // the running one.
            building.systemTriggerSaveData(true);
        }
        // Subtracting instead of clearing keeps the remainder: 1.02 leaves 0.02 for the next
        // second. After a single frame of 3.5 seconds, 2.5 remain, and the following frames work
        // them off one at a time.
        _seconds -= 1;
    }

private:
    GameContext& _game;
    GameGroup& _cooldowns;
    float _seconds = 0;
};

// Flips the folded state on each ChangeState. FoldingView starts unfolded, so the first change
// shrinks a part and the second grows it back.
class ChangeStateOnAllBuildReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ChangeStateOnAllBuildReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ChangeState())) {}

private:
    // Parts of the base get this component from FoldingView::ListenToUnwrap; an entity without it
    // has no state to flip.
    bool Filter(const GameEntity& entity) const override { return entity.hasUnwrap(); }
    void React(GameEntity& entity) override { entity.ReplaceUnwrap(!entity.unwrap().value); }
};

}  // namespace

GeneralSystems::GeneralSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<CheckPlayerInZoneExecuteSystem>(game);
    Add<PlayerChangeLevelReactiveSystem>(game);  // before the reveals, which read what it unlocks
    Add<HideBuildAfterPurchaseReactiveSystem>(game);
    Add<HideBuildAfterLevelUpActiveSystem>(game);
    // Comes after the unlock and the reveals, because it combines the Active and BuildHide values
    // that they write.
    Add<BuildSetActiveReactiveSystem>(game);
    Add<ContinueLevelButtonReactiveSystem>(contexts.input, game);
    Add<BuildMaxLevelReactiveSystem>(game);
    Add<CheckAllTimerExecuteSystem>(game);
    Add<GameViewRewardReadyReactiveSystem>(contexts);
    Add<ChangeStateOnAllBuildReactiveSystem>(game);
}
