#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "tests/support/game_test.h"

namespace {

using Json = nlohmann::ordered_json;

class SavedProgressTest : public GameTest {
protected:
    static int StoredMember(std::string_view key, const char* member) {
        const std::string text = Stored(key);
        return text.empty() ? 0 : Json::parse(text).value(member, 0);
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

}  // namespace
