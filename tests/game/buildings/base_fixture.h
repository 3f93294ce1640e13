#pragma once

#include "engine/ui/label.h"
#include "tests/support/game_test.h"

/// The shipped base in a campaign whose cap is out of the way, with the tutorial skipped.
class BaseFixture : public GameTest {
protected:
    static constexpr int kCap = 15;

    BaseFixture() {
        SkipTutorial();
        UseLevels({1, 1, 1, 1, 1}, kCap);
    }

    /// Each level of this campaign has one stage, so its number is also its row.
    static void PrepareLevels(int heroLevel, int gameLevel = 0) {
        PrepareProgress({{"UserDataPlayerLevel", std::to_string(heroLevel)},
                         {"UserDataMaxPlayerLevelOnGameLevel", std::to_string(kCap)},
                         {"UserDataGameLevel", std::to_string(gameLevel)},
                         {"UserDataGameLevelNumber", std::to_string(gameLevel)}});
    }

    static void PrepareBuilding(std::string_view key,
                                std::initializer_list<std::pair<std::string_view, std::string_view>> components) {
        std::vector<std::string> members;
        for (const auto& [name, json] : components) members.push_back(fmt::format(R"("{}Component":{})", name, json));
        PrepareSave(key, fmt::format("{{{}}}", fmt::join(members, ",")));
    }

    static GameEntity& Building(std::string_view key) {
        return Found(All(GameMatcher::DataKey()).Find([key](const GameEntity& e) { return e.dataKey().value == key; }));
    }
    static GameEntity& HeroZone() { return Building("plUpgrade"); }
    static GameEntity& UpgradeZoneOf(const GameEntity& building) {
        return Found(All(GameMatcher::BuildUpgradeZone()).Find([&building](const GameEntity& zone) {
            return zone.hashCodeBuildingToUpgrade().value == building.hashCode().value;
        }));
    }

    static int HeroLevel() { return User().userDataPlayerLevel().value; }
    static int UnlockLevel(const GameEntity& zone) { return zone.playerLevelForActive().value; }
    static bool IsShown(const GameEntity& entity) { return entity.transform().value->IsActiveInHierarchy(); }

    /// Whether a visible label at or below the object reads so.
    static bool Reads(const SceneObject& object, const std::string& text) {
        return object.IsActiveInHierarchy() &&
               std::ranges::any_of(object.FindAllInChildren<Label>(),
                                   [&](const Label* label) { return label->text == text; });
    }
    static bool Reads(const GameEntity& zone, int number) {
        return Reads(*zone.transform().value, std::to_string(number));
    }

    /// Lets a change run through all the rules that follow from it.
    void Settle() { Step(5); }

    void SetHeroLevel(int level) {
        User().ReplaceUserDataPlayerLevel(level);
        Settle();
    }

    /// Pays the whole price at once, without the hero.
    void Buy(GameEntity& zone) {
        zone.ReplaceCurrentCurrency(zone.isBuildUpgradeZone() ? zone.upgradePrice().value : zone.buildPrice().value);
        Settle();
    }

    static void StandIn(const GameEntity& zone) {
        PlaceHero(zone.transform().value->Position());
        Hero().ReplaceVelocity(Vector3::Zero());
    }

    void ResetForNextLevel() {
        contexts().input.CreateEntity().isButtonCompleteGame(true);
        Settle();
    }

private:
    static GameEntity& Found(GameEntity* entity) {
        if (!entity) throw std::logic_error("The base has no such entity");
        return *entity;
    }
};
