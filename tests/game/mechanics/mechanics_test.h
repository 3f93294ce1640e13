/*
 * Shared fixture for the launcher and flight tests. Its constructor replaces the stage content
 * before the game starts, then PlayLevel writes the saved progress and boots into it. The queries
 * read live entities and so need a running level, while the helpers that change something also
 * step the game, so that it has reacted before the caller checks.
 */
#pragma once

#include <gmock/gmock.h>

#include "game/core/configs/game_config.h"
#include "game/player/camera/camera_index.h"
#include "game/player/control.h"
#include "game/units/unit_queries.h"
#include "tests/support/game_test.h"

/// The shipped base before a plain field: three warriors nearby, and far off an ogre with a warrior. Each of five
/// levels has three such stages.
class MechanicsTest : public GameTest {
protected:
    // Both points repeat the squad positions in the stage JSON below, so a change to one needs the
    // same change to the other.
    static constexpr Vector3 kNearSquad{0, 0, 15};
    static constexpr Vector3 kFarSquad{0, 0, 40};

    MechanicsTest() {
        SkipTutorial();
        AmendContent("Configs/values/tutorial", R"({"disableCutscenes": true})");
        UseLevels({3, 3, 3, 3, 3});
        // The floor collider covers x from -12 to 12 and z from 0 to 52, with its top at y = 0.
        // Both squads, the cage and the flag stand within it.
        AmendContent("streaming/levelandroid/stage_0_0", R"({
          "template": "world/wall", "layer": "Ground",
          "behaviours": {
            "BoxCollider": {"center": [0, -0.5, 26], "size": [24, 1, 52]},
            "GameLevelView": {"enemyUnitAreas": "Squads/*", "villagerViews": ["Cage"], "winnerFlagView": "Flag"}},
          "children": [
            {"name": "Squads", "children": [
              {"name": "Near", "position": [0, 0, 15], "behaviours": {"EnemyUnitArea": {"units": "./*"}},
               "children": [{"template": "units/enemy_warrior", "at": [[-1.5, 0], [0, 0], [1.5, 0]]}]},
              {"position": [0, 0, 40], "behaviours": {"EnemyUnitArea": {"units": "./*"}},
               "children": [{"template": "units/ogre", "position": [-1.5, 0, 0]}, {"template": "units/enemy_warrior", "position": [1.5, 0, 0]}]}]},
            {"name": "Cage", "template": "stage/cage", "position": [-8, 0, 28], "behaviours": {"LockedVillagerView": {"enemyUnitAreas": ["Near"]}}},
            {"name": "Flag", "template": "stage/flag", "position": [0, 0, 48]}]})");
    }

    void PlayLevel(int level, int stage = 0, int heroLevel = 1) {
        // Level and stage count from zero, and the 3 is the number of stages per level given to
        // UseLevels. Level 2, stage 1 is saved as 2 * 3 + 1 = 7.
        PrepareProgress({{"UserDataGameLevel", std::to_string(level * 3 + stage)},
                         {"UserDataGameLevelNumber", std::to_string(level)},
                         {"UserDataPlayerLevel", std::to_string(heroLevel)},
                         {"TutorialEnded", "true"}});
        StartPlaying();
        Step(5);
    }

    static GameEntity& Offers() { return *game().tNTAndElitraRewardGroupEntity(); }
    static GameGroup& Enemies() { return All(Units::LivingEnemies()); }
    static bool IsHeroShown() { return Hero().transform().value->IsActiveInHierarchy(); }
    // Steering alone proves little: during a flight CanSteer() also holds, but the hero is hidden
    // and another camera is live.
    static bool HasControl() { return CanSteer() && IsHeroShown() && LiveCamera() == CameraIndex::kHero; }

    /// The living enemies within 4 of the point, in group order.
    static std::vector<EntityRef<GameEntity>> EnemiesAt(Vector3 point) {
        // Returns references gathered at this moment, unlike the live group from Enemies(), so a
        // test can still read an enemy that has since moved or died.
        std::vector<EntityRef<GameEntity>> found;
        for (GameEntity& enemy : Enemies()) {
            if (Distance(PositionOf(enemy), point) < 4) found.emplace_back(enemy);
        }
        return found;
    }

    void KillEnemies() {
        // Sets health directly, without a bomb or keg, then gives the game three steps to react to
        // the deaths.
        for (GameEntity& enemy : Enemies()) enemy.ReplaceHealth(0);
        Step(3);
    }
    void StandIn(const GameEntity& zone) {
        // The zone needs bounds, which the airport lacks while it is hidden. The centre is dropped
        // to the ground: corners (2, 0, 4) and (6, 3, 8) give (4, 1.5, 6), and the hero goes to
        // (4, 0, 6).
        const Bounds area = zone.bounds().value;
        PlaceHero(((area.Min() + area.Max()) / 2).WithY(0));
        Step(4);
    }
    void StandAside() {
        PlaceHero({0, 0, -20});
        Step(4);
    }
    /// Swaps the stage at once, as the console can.
    void ReloadStage() {
        game().CreateEntity().eventLoadNextGameLevel(true);
        Step(5);
    }
    /// Seconds until `isDone` holds. Fails the test if a minute is not enough.
    float SecondsUntil(const std::function<bool()>& isDone) {
        const float start = Time::Now();
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT.
        // After a timeout the caller still gets the time spent waiting.
        EXPECT_TRUE(StepUntil(isDone, 60));
        return Time::Now() - start;
    }
};
