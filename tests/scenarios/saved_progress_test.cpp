#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "engine/ui/label.h"
#include "tests/support/game_test.h"
#include "tools/playtest/temporary_folder.h"

namespace {

using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class SavedProgressTest : public GameTest {
protected:
    static int StoredMember(std::string_view key, const char* member) {
        const std::string text = Stored(key);
        return text.empty() ? 0 : Json::parse(text).value(member, 0);
    }

    /// What the notices on the screen say.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (const Label* label : FindObjectsOfType<Label>()) {
            const SceneObject* card = label->Object().Parent();
            if (card && card->Name() == "Notice") texts.push_back(label->text);
        }
        return texts;
    }

    /// Plays a little with some gold and a higher hero, and quits. Gives the saved text of the player's progress.
    std::string SaveAGame() {
        PrepareProgress({{"UserDataGold", "3"}, {"UserDataPlayerLevel", "2"}});
        StartPlaying();
        Quit();
        return Stored("playerData");
    }

    /// The silver that the saved game holds in the purse and in the first barracks.
    static int StoredSilver(const std::string& barracksKey) {
        return StoredMember("playerData", "Core.UserData.UserDataSilverComponent") +
               StoredMember(barracksKey, "CurrentCurrencyComponent");
    }
};

TEST_F(SavedProgressTest, CoinsPaidInABattleAreSavedAtOnceAndOutliveAQuitOrAKill) {
    for (const bool killed : {false, true}) {
        Service<Store>().DeleteAll();
        StartPlaying();
        const GameEntity& pile = First(GameMatcher::AllOf(GameMatcher::StarterMoney(), GameMatcher::Stack()));
        ASSERT_TRUE(WalkTo(PositionOf(pile).WithY(0)));
        StepSeconds(1);
        const int owned = Silver();
        ASSERT_GE(owned, 5);

        game().CreateEntity().isBattleStart(true);  // as the attack pad does
        Step(2);
        ASSERT_TRUE(CurrentGame().isCombatMode());
        const std::string key = Barracks().dataKey().value;
        ASSERT_TRUE(WalkTo(PositionOf(Barracks()).WithY(0)));
        for (int frame = 0; Barracks().currentCurrency().value < 3; ++frame) {
            ASSERT_LT(frame, 120) << "the barracks takes no coin";
            Step();
            ASSERT_EQ(StoredSilver(key), owned) << "frame " << frame << ", killed " << killed;
        }
        Step(2);
        ASSERT_TRUE(CurrentGame().isCombatMode());
        const int paid = Barracks().currentCurrency().value;
        killed ? Kill() : Quit();

        BootToMenu();
        EXPECT_EQ(Barracks().currentCurrency().value, paid) << "killed " << killed;
        EXPECT_EQ(Silver(), owned - paid) << "killed " << killed;
        Quit();
    }
}

TEST_F(SavedProgressTest, AnUpgradePaidForInABattleOutlivesAKill) {
    SkipTutorial();
    StartPlaying();
    Barracks().ReplaceCurrentCurrency(Barracks().buildPrice().value);
    User().ReplaceUserDataPlayerLevel(10);
    StepSeconds(1);
    const int hashCode = Barracks().hashCode().value;
    GameEntity& zone = *All(GameMatcher::BuildUpgradeZone()).Find([hashCode](const GameEntity& upgrade) {
        return upgrade.hashCodeBuildingToUpgrade().value == hashCode;
    });
    ASSERT_TRUE(zone.availableUpgrade().value);
    const int price = zone.upgradePrice().value;
    User().ReplaceUserDataSilver(price + 2);

    game().CreateEntity().isBattleStart(true);
    Step(2);
    ASSERT_TRUE(WalkTo(PositionOf(zone).WithY(0)));
    ASSERT_TRUE(StepUntil([] { return Barracks().buildUpgradeLevel().value == 1; }, 10));
    Step(2);
    ASSERT_TRUE(CurrentGame().isCombatMode());
    ASSERT_EQ(Silver(), 2);
    Kill();

    BootToMenu();
    EXPECT_EQ(Barracks().buildUpgradeLevel().value, 1);
    EXPECT_EQ(Silver(), 2);
}

TEST_F(SavedProgressTest, AGameThatCannotBeReadIsKeptAndThePlayerIsToldWhatBecameOfIt) {
    const std::string saved = SaveAGame();
    const std::string gold = R"("Core.UserData.UserDataGoldComponent":3)";
    ASSERT_THAT(saved, HasSubstr(gold));
    const struct {
        const char* name;
        const char* member;
        const char* notice;
        int level;
    } cases[] = {
        {"a flipped byte", R"("Core.UserData.UserDataGoldComponent":s)",
         "The saved game could not be read, so a new game", 1},
        {"gold as a text", R"("Core.UserData.UserDataGoldComponent":"3")", "Part of the saved game could not be read",
         2},
    };
    for (const auto& damage : cases) {
        std::string text = saved;
        text.replace(text.find(gold), gold.size(), damage.member);
        Service<Store>().DeleteAll();
        PrepareSave("playerData", text);
        BootToMenu();

        EXPECT_THAT(Notices(), ElementsAre(AllOf(StartsWith(damage.notice), HasSubstr("\"playerData.damaged.1\""))))
            << damage.name;
        EXPECT_EQ(Gold(), 0) << damage.name;
        EXPECT_EQ(User().userDataPlayerLevel().value, damage.level) << damage.name;
        EXPECT_EQ(Stored("playerData.damaged.1"), text) << damage.name;
        StepSeconds(15);
        EXPECT_THAT(Notices(), IsEmpty()) << damage.name;
        Quit();
        EXPECT_EQ(Stored("playerData.damaged.1"), text) << damage.name << ": it outlives the next save";
    }
}

TEST_F(SavedProgressTest, AStoreThatSaysNoVersionIsKeptWholeAndANewGameBegins) {
    const std::string saved = SaveAGame();
    const std::function<void(Store&)> versions[] = {
        [](Store& /*store*/) {},
        [](Store& store) { store.SetString("version", ""); },
        [](Store& store) { store.SetInt("version", 1); },
    };
    int number = 0;
    for (const auto& version : versions) {
        Service<Store>().DeleteAll();
        Service<Store>().SetString("playerData", saved);
        version(Service<Store>());
        BootToMenu();
        const std::string kept = fmt::format("save.db.damaged-{}", ++number);

        EXPECT_THAT(Notices(), ElementsAre(AllOf(HasSubstr("does not say which version"), HasSubstr(kept))));
        EXPECT_EQ(User().userDataPlayerLevel().value, 1) << number;
        EXPECT_EQ(Stored("version"), "v.1.0") << number;
        Quit();

        const Playtest::TemporaryFolder copy;
        std::filesystem::copy_file(SaveFolder() / kept, copy.Path() / "save.db");
        Store old;
        old.Open(copy.Path());
        EXPECT_EQ(old.GetString("playerData"), saved) << number;
    }
}

}  // namespace
