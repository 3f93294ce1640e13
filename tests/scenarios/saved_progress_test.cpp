/*
 * Checks that what the player owns outlives a quit, a kill, a full disk and a damaged save. The
 * money tests compute the whole of what was owned from the saved texts after every frame: purse,
 * coins paid in and the price of what was bought must add up to one constant sum. The damage tests
 * write a broken save, start the game and check the notice, the log, the values that survived and
 * the copy kept aside. Passes of a loop begin by emptying the store, so that none inherits
 * another's progress.
 */
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_test.h"
#include "tools/playtest/temporary_folder.h"

namespace {

using Json = nlohmann::ordered_json;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class SavedProgressTest : public GameTest {
protected:
    // Gives 0 for a key with nothing saved and for a member that is absent, which suits sums over
    // parts not yet written. Text that is no JSON makes the parser throw.
    static int StoredMember(std::string_view key, const char* member) {
        const std::string text = Stored(key);
        return text.empty() ? 0 : Json::parse(text).value(member, 0);
    }

    /// Plays a little with some gold and a higher hero, and quits. Gives the saved text of the player's progress.
    std::string SaveAGame() {
        // Three gold and level 2 differ from a new game's 0 and 1, so the later tests can tell
        // from them whether the save was read.
        PrepareProgress({{"UserDataGold", "3"}, {"UserDataPlayerLevel", "2"}});
        StartPlaying();
        Quit();
        return Stored("playerData");
    }

    /// Changes the save's file as another program would, beside the game that holds it.
    void WriteToTheFile(const std::string& sql) const {
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open((SaveFolder() / "save.db").c_str(), &file), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
        // An UPDATE that matches no row is no error to SQLite. The count of 1 shows that the key
        // was there and was changed.
        EXPECT_EQ(sqlite3_changes(file), 1) << sql;
        sqlite3_close(file);
    }

    static int StoredPurse(const char* metal) {
        // "Silver" gives the member "Core.UserData.UserDataSilverComponent". The formatted string
        // is a temporary, which lives until the call has returned.
        return StoredMember("playerData", fmt::format("Core.UserData.UserData{}Component", metal).c_str());
    }

    /// The silver that the saved game holds in the purse and in the first barracks.
    static int StoredSilver(const std::string& barracksKey) {
        return StoredPurse("Silver") + StoredMember(barracksKey, "CurrentCurrencyComponent");
    }

    // A zone is tied to its building by hash code, and the building must have one, as the result
    // is dereferenced. The tests ask again after each start instead of keeping the reference.
    static GameEntity& UpgradeZoneOf(const GameEntity& building) {
        const int hashCode = building.hashCode().value;
        return *All(GameMatcher::BuildUpgradeZone()).Find([hashCode](const GameEntity& zone) {
            return zone.hashCodeBuildingToUpgrade().value == hashCode;
        });
    }

    /// Steps until `isDone`, and a few frames on, checking after every frame that the save holds `owned`. Some other
    /// change may have the purse saved in any frame: `savesEveryFrame` has it so.
    void StepCheckingTheSave(const std::function<bool()>& isDone, const std::function<int()>& saved, int owned,
                             const std::string& name, bool savesEveryFrame = false) {
        // Three frames in which isDone holds end the loop, so the save is also checked just after
        // the change. If it first holds in frame 10 and stays so, frames 10, 11 and 12 are the
        // last ones. A play that never gets there fails at frame 600.
        for (int frame = 0, after = 0; after < 3; ++frame) {
            ASSERT_LT(frame, 600) << name;
            if (savesEveryFrame) User().systemTriggerSaveData(true);
            Step();
            // A check at the end alone would miss a frame in which a coin is saved in two places
            // or in none, and a kill can fall in any frame.
            ASSERT_EQ(saved(), owned) << name << ", frame " << frame;
            if (isDone()) ++after;
        }
    }
};

TEST_F(SavedProgressTest, CoinsPaidInABattleAreSavedAtOnceAndOutliveAQuitOrAKill) {
    for (const bool killed : {false, true}) {
        // Both passes begin as new games, so the second can't find the coins that the first one
        // paid.
        Service<Store>().DeleteAll();
        StartPlaying();
        const GameEntity& pile = First(GameMatcher::AllOf(GameMatcher::StarterMoney(), GameMatcher::Stack()));
        ASSERT_TRUE(WalkTo(PositionOf(pile).WithY(0)));
        StepSeconds(1);
        const int owned = Silver();
        // Three coins are to be paid below; with at least 5 owned, the purse is not empty when
        // they have gone.
        ASSERT_GE(owned, 5);

        game().CreateEntity().isBattleStart(true);  // as the attack pad does
        Step(2);
        ASSERT_TRUE(CurrentGame().isCombatMode());
        const std::string key = Barracks().dataKey().value;
        ASSERT_TRUE(WalkTo(PositionOf(Barracks()).WithY(0)));
        for (int frame = 0; Barracks().currentCurrency().value < 3; ++frame) {
            ASSERT_LT(frame, 120) << "the barracks takes no coin";
            Step();
            // Each coin moves from the purse to the barracks, and both must reach the save in the
            // same frame. With 10 owned and 3 paid, the save has to say 7 and 3.
            ASSERT_EQ(StoredSilver(key), owned) << "frame " << frame << ", killed " << killed;
        }
        Step(2);
        // The battle must still be on, or the save might have come from its end and not from the
        // payment.
        ASSERT_TRUE(CurrentGame().isCombatMode());
        // Read only now, because more coins may have gone in during the last two frames.
        const int paid = Barracks().currentCurrency().value;
        killed ? Kill() : Quit();

        BootToMenu();
        EXPECT_EQ(Barracks().currentCurrency().value, paid) << "killed " << killed;
        EXPECT_EQ(Silver(), owned - paid) << "killed " << killed;
        Quit();
    }
}

TEST_F(SavedProgressTest, SilverPutIntoTheStorageOrTakenOutOfItInABattleOutlivesAKill) {
    SkipTutorial();
    UseLevels({1, 1});  // the storage stands from the second level on
    // Purse and storage start with 6 each, so the save must add up to 12 whichever way the coins
    // go.
    constexpr int kEach = 6;
    for (const bool takingOut : {false, true}) {
        const char* name = takingOut ? "taking out" : "putting in";
        Service<Store>().DeleteAll();
        PrepareProgress({{"UserDataGameLevel", "1"}, {"UserDataSilver", std::to_string(kEach)}});
        // Doubled braces are fmt's way to write single ones: the text is
        // {"StorageItemCountComponent":6}.
        PrepareSave("Storage", fmt::format(R"({{"StorageItemCountComponent":{}}})", kEach));
        StartPlaying();
        // Looked up anew at each use, since the storage after the restart is another entity than
        // the one before it.
        const auto storage = [] { return &First(GameMatcher::Storage()); };
        ASSERT_TRUE(storage()->setActive().value) << name;
        const auto saved = [] { return StoredPurse("Silver") + StoredMember("Storage", "StorageItemCountComponent"); };

        game().CreateEntity().isBattleStart(true);
        Step(2);
        const Bounds pad = takingOut ? storage()->outputAreaBounds().value : storage()->inputAreaBounds().value;
        ASSERT_TRUE(WalkTo(pad.center.WithY(0))) << name;
        const auto isDone = [&] {
            // The receiving side goes from 6 to at least 9, so three coins or more have moved when
            // the check ends.
            return takingOut ? Silver() >= kEach + 3 : storage()->storageItemCount().value >= kEach + 3;
        };
        StepCheckingTheSave(isDone, saved, 2 * kEach, name);
        ASSERT_TRUE(CurrentGame().isCombatMode()) << name;
        Kill();

        BootToMenu();
        EXPECT_EQ(Silver() + storage()->storageItemCount().value, 2 * kEach) << name;
        // The sum would also be 12 if nothing had moved. A purse that no longer holds 6 proves
        // that the kill came after a real transfer.
        EXPECT_NE(Silver(), kEach) << name << ": no coin moved";
        Quit();
    }
}

TEST_F(SavedProgressTest, AnUpgradePaidForInABattleOutlivesAKill) {
    SkipTutorial();
    StartPlaying();
    // The barracks is given its full price and the hero a high level, so that the upgrade is on
    // offer; the assertion on the zone confirms it.
    Barracks().ReplaceCurrentCurrency(Barracks().buildPrice().value);
    User().ReplaceUserDataPlayerLevel(10);
    StepSeconds(1);
    const int hashCode = Barracks().hashCode().value;
    GameEntity& zone = *All(GameMatcher::BuildUpgradeZone()).Find([hashCode](const GameEntity& upgrade) {
        return upgrade.hashCodeBuildingToUpgrade().value == hashCode;
    });
    ASSERT_TRUE(zone.availableUpgrade().value);
    const int price = zone.upgradePrice().value;
    // Two coins more than the price must be left in the purse, before the kill and after the
    // restart.
    User().ReplaceUserDataSilver(price + 2);

    game().CreateEntity().isBattleStart(true);
    Step(2);
    ASSERT_TRUE(WalkTo(PositionOf(zone).WithY(0)));
    ASSERT_TRUE(StepUntil([] { return Barracks().buildUpgradeLevel().value == 1; }, 10));
    Step(2);
    // The upgrade has to be in the save while the battle still runs, since the kill follows before
    // its end.
    ASSERT_TRUE(CurrentGame().isCombatMode());
    ASSERT_EQ(Silver(), 2);
    Kill();

    BootToMenu();
    EXPECT_EQ(Barracks().buildUpgradeLevel().value, 1);
    EXPECT_EQ(Silver(), 2);
}

TEST_F(SavedProgressTest, CoinsPartPaidForAnUpgradeStayInTheSavedPurseUntilTheBuildingRises) {
    SkipTutorial();
    // The last ending has the purse saved in every frame, which must not let a half-paid upgrade
    // eat into the saved silver.
    const struct {
        const char* name;
        bool inBattle;
        bool killed;
        bool savesEveryFrame;
    } cases[] = {{"quit in peace", false, false, false},
                 {"killed in a battle", true, true, false},
                 {"killed with the purse saved every frame", false, true, true}};
    for (const auto& ending : cases) {
        Service<Store>().DeleteAll();
        StartPlaying();
        Barracks().ReplaceCurrentCurrency(Barracks().buildPrice().value);
        User().ReplaceUserDataPlayerLevel(10);
        StepSeconds(1);
        const std::string key = Barracks().dataKey().value;
        const int price = UpgradeZoneOf(Barracks()).upgradePrice().value;
        const int owned = price + 2;
        User().ReplaceUserDataSilver(owned);
        // Coins lying in the zone are left out on purpose: until the building rises, the saved
        // purse must still hold them. With a price of 10 and 12 owned, the save says 12 at level 0
        // throughout the payment, and then 2 at level 1, which is 2 + 10.
        const auto saved = [&key, price] {
            return StoredPurse("Silver") + price * StoredMember(key, "BuildUpgradeLevelComponent");
        };
        // Used before and after the restart, as a new start needs its battle and its walk to the
        // zone again.
        const auto play = [this, &ending] {
            if (ending.inBattle) game().CreateEntity().isBattleStart(true);
            Step(2);
            ASSERT_EQ(CurrentGame().isCombatMode(), ending.inBattle) << ending.name;
            ASSERT_TRUE(WalkTo(PositionOf(UpgradeZoneOf(Barracks())).WithY(0))) << ending.name;
        };

        play();
        StepCheckingTheSave([] { return UpgradeZoneOf(Barracks()).currentCurrency().value >= 3; }, saved, owned,
                            ending.name, ending.savesEveryFrame);
        // The zone must be only part paid when the game ends; a finished upgrade would say nothing
        // about coins under way.
        ASSERT_LT(UpgradeZoneOf(Barracks()).currentCurrency().value, price) << ending.name;
        ending.killed ? Kill() : Quit();

        StartPlaying();
        // The coins that had left the purse during play are all back in it, and the zone starts
        // from nothing.
        EXPECT_EQ(Silver(), owned) << ending.name;
        EXPECT_EQ(UpgradeZoneOf(Barracks()).currentCurrency().value, 0) << ending.name;
        EXPECT_EQ(Barracks().buildUpgradeLevel().value, 0) << ending.name;
        // The second payment runs to the end, so the saved purse now drops by the whole price in
        // the frame that saves the new level.
        play();
        StepCheckingTheSave([] { return Barracks().buildUpgradeLevel().value == 1; }, saved, owned, ending.name,
                            ending.savesEveryFrame);
        EXPECT_EQ(Silver(), 2) << ending.name;
        EXPECT_EQ(StoredPurse("Silver"), 2) << ending.name;
        ending.killed ? Kill() : Quit();

        BootToMenu();
        EXPECT_EQ(Barracks().buildUpgradeLevel().value, 1) << ending.name;
        EXPECT_EQ(Silver(), 2) << ending.name;
        Quit();
    }
}

TEST_F(SavedProgressTest, TheGoldThatBuysAHeroLevelIsSavedOnceWithTheLevel) {
    SkipTutorial();
    for (const bool inBattle : {false, true}) {
        Service<Store>().DeleteAll();
        StartPlaying();
        const GameEntity& zone = First(GameMatcher::PlayerUpgradeZone());
        // The price is read before the purchase, at level 1, and kept for the sums.
        const int price = zone.buildPrice().value;
        const int owned = price + 2;
        User().ReplaceUserDataGold(owned);
        if (inBattle) game().CreateEntity().isBattleStart(true);
        Step(2);
        ASSERT_EQ(CurrentGame().isCombatMode(), inBattle);
        // Gold counts wherever it is: in the purse, in the zone or turned into a level. With a
        // price of 10 and 12 owned, the parts may be 12 + 0 + 0, then 7 + 5 + 0, and at last 2 + 0
        // + 10. Gold saved apart from the level it bought would give 22 or 2.
        const auto saved = [price] {
            return StoredPurse("Gold") + StoredMember("plUpgrade", "CurrentCurrencyComponent") +
                   price * (StoredMember("playerData", "Core.UserData.UserDataPlayerLevelComponent") - 1);
        };
        ASSERT_TRUE(WalkTo(PositionOf(zone).WithY(0)));
        StepCheckingTheSave([] { return User().userDataPlayerLevel().value == 2; }, saved, owned,
                            inBattle ? "in a battle" : "in peace");
        Kill();

        BootToMenu();
        EXPECT_EQ(User().userDataPlayerLevel().value, 2) << inBattle;
        // The two left over may already have begun to pay for the next level, so purse and zone
        // are counted together.
        EXPECT_EQ(Gold() + First(GameMatcher::PlayerUpgradeZone()).currentCurrency().value, 2) << inBattle;
        Quit();
    }
}

TEST_F(SavedProgressTest, GoldInTheConvertorAndSilverAtItsOutletOutliveAKill) {
    SkipTutorial();
    StartPlaying();
    const GameEntity& convertor = First(GameMatcher::Convertor());
    User().ReplaceUserDataGold(5);
    User().ReplaceUserDataMaxPlayerLevelReached(true);
    Step(2);
    // A piece of gold becomes a piece of silver, so the saved purses always add up to 5. Silver
    // that still lies at the outlet must already count as saved.
    const auto saved = [] { return StoredPurse("Gold") + StoredPurse("Silver"); };
    const auto atOutlet = [] {
        return Count(GameMatcher::AllOf(GameMatcher::Money(), GameMatcher::SilverForConvertor())) > 0;
    };
    ASSERT_TRUE(WalkTo(PositionOf(convertor).WithY(0)));
    // Two things are waited for: gold has been paid in, and silver lies at the outlet uncollected.
    StepCheckingTheSave([&] { return Gold() < 5 && atOutlet(); }, saved, 5, "paying");
    // Asked again, because the helper steps on after its condition first holds and the silver
    // might have been picked up by then.
    ASSERT_TRUE(atOutlet());
    Kill();

    BootToMenu();
    EXPECT_EQ(Gold() + Silver(), 5);
    // This silver was still on the ground at the kill; the restart puts it into the purse.
    EXPECT_GT(Silver(), 0);
    Quit();
}

TEST_F(SavedProgressTest, AQuitWhileTheDiskRefusesEverySaveSaysWhichStagesAreLost) {
    SkipTutorial();
    // One level of four stages, so that the three wins below stay within it.
    UseLevels({4});
    const auto win = [this] {
        game().CreateEntity().requestCapturedWinnerFlag(true);
        StepSeconds(5);
    };
    StartPlaying();
    // This win comes before the disk fills up, so it is saved and marks the point to which the
    // next start returns.
    win();
    {
        // The disk is full only within this block. Two more wins bring the count to 3, but neither
        // can be written.
        const FullDisk fullDisk;
        win();
        win();
        ASSERT_EQ(User().userDataGameLevelNumberAnalytic().value, 3);
        // The app is asked to quit directly, while the disk is still full, so that its attempt to
        // save fails and QuitUnsaved can be read.
        Headless().App().Quit();
        EXPECT_TRUE(Headless().App().QuitUnsaved());
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Progress can't be saved: "),
                                          "Not kept: the 2 stages won since the last save (level 1 stage 2, level 1 "
                                          "stage 3); the next start goes back to level 1 stage 2."));
    Kill();

    BootToMenu();
    // Back to one stage won. The value 1 counts from 0 and is the message's "level 1 stage 2".
    EXPECT_EQ(User().userDataGameLevelNumberAnalytic().value, 1);
    EXPECT_EQ(User().userDataGameLevel().value, 1);
    Quit();
}

TEST_F(SavedProgressTest, AGameThatCannotBeReadIsKeptAndThePlayerIsToldWhatBecameOfIt) {
    const std::string saved = SaveAGame();
    const std::string gold = R"("Core.UserData.UserDataGoldComponent":3)";
    const std::string stage = R"("Core.UserData.UserDataGameLevelComponent":0)";
    // Each case replaces one of these two members. Were one missing from the save, find would give
    // npos and replace would throw, so their presence is checked first.
    ASSERT_THAT(saved, HasSubstr(gold));
    ASSERT_THAT(saved, HasSubstr(stage));
    // The damage decides how much is lost. Text that can't be parsed costs the whole game: gold 0,
    // level 1. Gold of the wrong type costs only the gold, and level 2 stays. A stage outside the
    // table costs only the stage, and both values stay. The \xff in the damaged text is a single
    // byte, while the raw string expected in the log has a backslash and three characters.
    const struct {
        const char* name;
        const std::string& member;
        const char* damaged;
        const char* notice;
        int gold;
        int level;
        const char* logged;
    } cases[] = {
        {"a flipped byte", gold, R"("Core.UserData.UserDataGoldComponent":s)",
         "The saved game could not be read, so a new game", 0, 1, "syntax error"},
        {"a byte that is no text", gold, "\"Core.UserData.UserDataGoldComponent\":\xff",
         "The saved game could not be read, so a new game", 0, 1, R"(Component":\xff')"},
        {"gold as a text", gold, R"("Core.UserData.UserDataGoldComponent":"3")",
         "Part of the saved game could not be read", 0, 2, "expected a number"},
        {"a stage past the table", stage, R"("Core.UserData.UserDataGameLevelComponent":99)",
         "The stage that you had reached is not in this version", 3, 2, ": its stage 99 is not one of the"},
        {"a stage before the table", stage, R"("Core.UserData.UserDataGameLevelComponent":-1)",
         "The stage that you had reached is not in this version", 3, 2, ": its stage -1 is not one of the"},
    };
    for (const auto& damage : cases) {
        std::string text = saved;
        text.replace(text.find(damage.member), damage.member.size(), damage.damaged);
        Service<Store>().DeleteAll();
        PrepareSave("playerData", text);
        std::vector<std::string> warnings;
        Log::Received().Add([&warnings](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
        BootToMenu();

        // ElementsAre with one matcher allows one warning only, so a second report of the same
        // damage would fail.
        EXPECT_THAT(warnings, ElementsAre(AllOf(StartsWith(R"(The saved data "playerData" cannot be read)"),
                                                HasSubstr(damage.logged))))
            << damage.name << ": told once";
        EXPECT_THAT(Notices(), ElementsAre(AllOf(StartsWith(damage.notice), HasSubstr("\"playerData.damaged.1\""))))
            << damage.name;
        EXPECT_EQ(Gold(), damage.gold) << damage.name;
        EXPECT_EQ(User().userDataPlayerLevel().value, damage.level) << damage.name;
        EXPECT_EQ(User().userDataGameLevel().value, 0) << damage.name;
        // The copy holds the damaged text unchanged, byte for byte, so nothing is lost by the new
        // start.
        EXPECT_EQ(Stored("playerData.damaged.1"), text) << damage.name;
        // The notice goes away by itself within 15 seconds.
        StepSeconds(15);
        EXPECT_THAT(Notices(), IsEmpty()) << damage.name;
        Quit();
        // Quitting writes the player's progress under its usual key, and that must not touch the
        // copy.
        EXPECT_EQ(Stored("playerData.damaged.1"), text) << damage.name << ": it outlives the next save";
    }
}

TEST_F(SavedProgressTest, AValueOfTheWrongKindIsKeptAsideAndThePlayerIsToldWhatBecameOfIt) {
    // What a hand edit or another program may leave in the file, where the game writes a JSON object.
    const struct {
        const char* sql;
        StoreValue kept;
        const char* logged;
    } values[] = {
        {"NULL", std::string(), ": it is empty"},
        {"''", std::string(), ": it is empty"},
        {"7", 7, ": it is the number 7, not a text"},
    };
    const struct {
        const char* key;
        const char* notice;
        int level;
    } rows[] = {
        {"playerData", "The saved game could not be read, so a new game", 1},
        {"botSpawn_0", "Part of the saved game could not be read", 2},
    };
    for (const auto& row : rows) {
        for (const auto& value : values) {
            const std::string name = fmt::format("{} as {}", row.key, value.sql);
            Service<Store>().DeleteAll();
            SaveAGame();
            // The key must be there already, since the UPDATE below changes rows but adds none.
            ASSERT_TRUE(Service<Store>().HasKey(row.key)) << name;
            WriteToTheFile(fmt::format("UPDATE store SET value = {} WHERE key = '{}'", value.sql, row.key));
            Kill();
            std::vector<std::string> warnings;
            // Registered only after the game was saved and damaged, so that just the next start's
            // warnings are gathered.
            const int ticket = Log::Received().Add([&warnings](LogLevel level, std::string_view message) {
                if (level == LogLevel::Warning) warnings.emplace_back(message);
            });
            BootToMenu();
            // The listener writes into a vector that ends with this pass, so it is taken off
            // before that.
            Log::Received().Remove(ticket);

            const std::string spare = fmt::format("{}.damaged.1", row.key);
            EXPECT_THAT(warnings, ElementsAre(AllOf(StartsWith(fmt::format(R"(The saved data "{}" cannot)", row.key)),
                                                    HasSubstr(value.logged))))
                << name;
            EXPECT_THAT(Notices(), ElementsAre(AllOf(StartsWith(row.notice), HasSubstr('"' + spare + '"')))) << name;
            EXPECT_EQ(User().userDataPlayerLevel().value, row.level) << name;
            EXPECT_EQ(Service<Store>().Get(spare), value.kept) << name;
            Quit();
            EXPECT_EQ(Service<Store>().Get(spare), value.kept) << name << ": it outlives the next save";
            // The damaged value doesn't stay under its own key: after the quit that key holds
            // readable JSON again.
            EXPECT_TRUE(Json::accept(Stored(row.key))) << name << ": the key is written afresh";
        }
    }
}

TEST_F(SavedProgressTest, AStoreThatSaysNoVersionIsKeptWholeAndANewGameBegins) {
    const std::string saved = SaveAGame();
    // Three ways to have no usable version: no such key, an empty text, and a number where a text
    // belongs.
    const std::function<void(Store&)> versions[] = {
        [](Store& /*store*/) {},
        [](Store& store) { store.SetString("version", ""); },
        [](Store& store) { store.SetInt("version", 1); },
    };
    int number = 0;
    for (const auto& version : versions) {
        Service<Store>().DeleteAll();
        // The progress itself is sound and of level 2. Only the version is wanting, so the level 1
        // below shows that the store as a whole was set aside.
        Service<Store>().SetString("playerData", saved);
        version(Service<Store>());
        BootToMenu();
        // The files kept by earlier passes stay in the folder, so the number goes up with each: 1,
        // 2, 3.
        const std::string kept = fmt::format("save.db.damaged-{}", ++number);

        EXPECT_THAT(Notices(), ElementsAre(AllOf(HasSubstr("does not say which version"), HasSubstr(kept))));
        EXPECT_EQ(User().userDataPlayerLevel().value, 1) << number;
        EXPECT_EQ(Stored("version"), "v.1.0") << number;
        Quit();

        // A Store opens a folder and not a file, so the kept file is copied to a folder of its own
        // under the usual name. A second Store reads it there, apart from the one that the game
        // uses.
        const Playtest::TemporaryFolder copy;
        std::filesystem::copy_file(SaveFolder() / kept, copy.Path() / "save.db");
        Store old;
        old.Open(copy.Path());
        EXPECT_EQ(old.GetString("playerData"), saved) << number;
    }
}

TEST_F(SavedProgressTest, AStoreThatSaysNoVersionIsLeftAsItWasWhereNoNewOneCanBeMade) {
    const std::string saved = SaveAGame();
    Service<Store>().SetString("version", "");
    Quit();
    {
        // With the disk full, no new store can be made, so the start must fail instead of going on
        // over the old game.
        const FullDisk fullDisk;
        EXPECT_FALSE(Headless().Boot());
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("The saved game \"")))
        << "the save's own words, which name its file";

    Kill();
    // Progress and empty version are both as they were, and no copy was set aside, so a later
    // start still finds the whole old game.
    EXPECT_EQ(Stored("playerData"), saved);
    EXPECT_EQ(Stored("version"), "");
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "save.db.damaged-1"));
}

}  // namespace
