#pragma once

#include "game/core/prelude.h"
#include "game/units/unit_queries.h"
#include "tests/support/game_test.h"

/// The game on a stage that stays as it is whatever becomes of the campaign: two squads of two, a cage that both guard,
/// and the flag. Unless a test says otherwise, the campaign is one level that plays this stage twice.
class StageTest : public GameTest {
protected:
    static constexpr Vector3 kHome{0, 0, -8};
    /// Inside the cage's area, outside its bars.
    static constexpr Vector3 kCageDoor{-6, 0, 26};
    static constexpr Vector3 kCage{-6, 0, 28};
    static constexpr Vector3 kFlag{0, 0, 34};
    static constexpr float kCaptureSeconds = 2;

    StageTest() {
        SkipTutorial();
        UseLevels({2});
        AmendContent(kStageFile, StageContent(R"(["Cage"])", ""));
    }

    /// Puts a second cage across the path from the first, guarded by the same squads.
    void AddSecondCage() {
        AmendContent(kStageFile, StageContent(R"(["Cage", "Second cage"])", R"(,
            {"name": "Second cage", "template": "stage/cage", "position": [6, 0, 28],
             "behaviours": {"LockedVillagerView": {"enemyUnitAreas": "Squads/*"}}})"));
    }

    static GameEntity& Villager() { return First(GameMatcher::Villager()); }
    static GameEntity& Flag() { return First(GameMatcher::WinnerFlag()); }

    void GoTo(Vector3 position) {
        PlaceHero(position);
        Step(4);
    }

    void KillSquad(int index) {
        for (GameEntity& enemy : All(Units::LivingEnemies())) {
            if (enemy.squadIndex().value == index) enemy.ReplaceHealth(0);
        }
        Step(4);
    }

    /// Kills the guards and frees the villager, which leaves only the flag.
    void ClearStage() {
        KillSquad(0);
        KillSquad(1);
        GoTo(kCageDoor);
    }

    void CaptureFlag() {
        const int stagesWon = User().userDataGameLevelNumberAnalytic().value;
        GoTo(kFlag);
        ASSERT_TRUE(StepUntil([&] { return User().userDataGameLevelNumberAnalytic().value > stagesWon; }, 5));
        Step(4);
    }

    void AwaitNextStage() {
        ASSERT_TRUE(StepUntil([] { return !CurrentGame().isNextStageState(); }, 30));
    }

    /// Gives the first barracks to the player, and waits for that many warriors.
    void RaiseArmy(int size) {
        Barracks().ReplaceCurrentCurrency(Barracks().buildPrice().value);
        ASSERT_TRUE(StepUntil([size] { return Count(Units::LivingBots()) >= size; }, 60));
        Step(3);
    }

private:
    static constexpr const char* kStageFile = "streaming/levelandroid/stage_0_0";

    static std::string StageContent(std::string_view villagerViews, std::string_view moreChildren) {
        return std::string(R"({
          "behaviours": {"GameLevelView": {"enemyUnitAreas": "Squads/*", "winnerFlagView": "Flag", "villagerViews": )") +
               std::string(villagerViews) + R"(}},
          "children": [
            {"name": "Squads", "children": [
              {"at": [[6, 14], [6, 18]], "behaviours": {"EnemyUnitArea": {"units": "./*"}}, "children": [
                {"template": "units/enemy_warrior", "at": [[-1, 0], [1, 0]]}]}]},
            {"name": "Cage", "template": "stage/cage", "position": [-6, 0, 28],
             "behaviours": {"LockedVillagerView": {"enemyUnitAreas": "Squads/*"}}})" +
               std::string(moreChildren) + R"(,
            {"name": "Flag", "template": "stage/flag", "position": [0, 0, 34],
             "behaviours": {"WinnerFlagView": {"capturedTime": 2}}},
            {"layer": "Ground", "position": [0, -0.5, 20], "behaviours": {"BoxCollider": {"size": [20, 1, 36]}}}
          ]})";
    }
};
