/*
 * Plays the storage chest and the gold-to-silver convertor in a running game and checks coins,
 * flags, scene objects and the saved count. Coins, saves and content have to be prepared before
 * play starts, since they are read while the game loads. After that a test moves the hero onto a
 * pad and lets time pass, and the game's own systems move the coins. The static helpers look
 * entities up on every call, so they find the current ones after a restart too.
 */
#include <limits>

#include "engine/storage/store.h"
#include "engine/ui/label.h"
#include "tests/game/economy/economy_test.h"

namespace {

class StorageTest : public EconomyTest {
protected:
    StorageTest() { UseLevels({1, 1}, kLowCap); }

    // Both the purse and the save are written before StartPlaying, which loads them. The doubled
    // braces are literal ones for fmt, so a `stored` of 19 gives {"StorageItemCountComponent":19}.
    void StartSecondLevel(int carried, int stored) {
        PrepareCoins(carried, 0, 1);
        PrepareSave("Storage", fmt::format(R"({{"StorageItemCountComponent":{}}})", stored));
        StartPlaying();
    }

    static GameEntity& Storage() { return First(GameMatcher::Storage()); }
    static int Kept() { return Storage().storageItemCount().value; }
    // Reads the text shown on the chest, as held/capacity, so it checks the view as well as the
    // count.
    static std::string Sign() { return ObjectOf(Storage()).FindDescendant("Counter")->Get<Label>().text; }
    static void StandToStore() { StandAt(Storage().inputAreaBounds().value.center); }
    static void StandToTake() { StandAt(Storage().outputAreaBounds().value.center); }
};

TEST_F(StorageTest, InTheFirstLevelItIsHiddenAndIgnoresTheHero) {
    PrepareCoins(3, 0);
    StartPlaying();
    StandToStore();
    StepSeconds(1);

    EXPECT_EQ(Silver(), 3);
    // The storage entity exists even on the first level; it is its child objects that are switched
    // off.
    for (const SceneObject* part : ObjectOf(Storage()).Children()) EXPECT_FALSE(part->IsActiveSelf());
}

TEST_F(StorageTest, ItTakesSilverUntilItIsFullAndStillHasItAfterARestart) {
    // With 19 of 20 places taken there is room for one coin: of the three carried, one goes in and
    // two stay on the hero's back.
    StartSecondLevel(3, 19);
    EXPECT_EQ(Sign(), "19/20");
    EXPECT_FALSE(Storage().isStorageFull() || Storage().isStorageEmpty());
    StandToStore();
    StepSeconds(1);

    EXPECT_EQ(Sign(), "20/20");
    EXPECT_EQ(Silver(), 2);
    EXPECT_EQ(OnBack(Metal::Silver), 2);

    // Play is not started again after the boot, so the count and the full flag must both come back
    // from the save alone.
    Quit();
    BootToMenu();
    EXPECT_EQ(Kept(), 20);
    EXPECT_TRUE(Storage().isStorageFull());
}

TEST_F(StorageTest, ItPaysOutAllItHoldsToAHeroAtTheFarCornerOfThePad) {
    StartSecondLevel(0, 4);
    // The nudge of 0.01 puts the hero just inside the corner of the bounds, where a check against
    // a smaller area around the centre would miss him.
    StandAt(Storage().outputAreaBounds().value.Min() + Vector3{0.01f, 0, 0.01f});
    StepSeconds(2);

    EXPECT_EQ(Sign(), "0/20");
    EXPECT_EQ(Silver(), 4);
    EXPECT_EQ(OnBack(Metal::Silver), 4);
}

TEST_F(StorageTest, AVisitKeepsItsKindUntilTheHeroHasLeftBothPads) {
    StartSecondLevel(5, 0);
    // Two steps are enough to begin a storing visit. Going straight to the other pad does not end
    // it, so the five coins end up in the chest instead of being paid out.
    StandToStore();
    Step(2);
    StandToTake();
    StepSeconds(1.5f);
    EXPECT_EQ(Kept(), 5);

    // One step away from both pads ends the visit; the next one starts on the taking pad and
    // empties the chest.
    StandAt(kOpenGround);
    Step();
    StandToTake();
    StepSeconds(1.5f);
    EXPECT_EQ(Kept(), 0);
}

TEST_F(StorageTest, TheLidIsUpWhileTheHeroIsThere) {
    StartSecondLevel(0, 0);
    const SceneObject& lid = *ObjectOf(Storage()).FindDescendant("Lid");
    StandToTake();
    ASSERT_TRUE(StepUntil([] { return Storage().isStorageChestOpen(); }, 1));
    // The up vector of a level lid has a y of 1; below 0.5 it is tilted by more than 60 degrees.
    EXPECT_LT(lid.Up().y, 0.5f);

    StandAt(kOpenGround);
    ASSERT_TRUE(StepUntil([] { return Storage().isStorageChestClosed(); }, 1));
    EXPECT_THAT(lid.Up(), IsNear(Vector3::Up()));
}

TEST_F(StorageTest, ANegativeSavedCountIsNone) {
    StartSecondLevel(0, -7);
    EXPECT_EQ(Sign(), "0/20");
}

TEST_F(StorageTest, ASavedCountBeyondWhatItHoldsIsKeptToItWithAWarningAsThePurseIs) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    // Covers the largest int, the first count beyond the capacity, a negative one, and the
    // capacity itself, which must load without a warning.
    const struct {
        int saved;
        int held;
        const char* warning;
    } cases[] = {
        {kLargest, 20, "The saved storage count 2147483647 is out of range; 20 is used instead"},
        {21, 20, "The saved storage count 21 is out of range; 20 is used instead"},
        {-7, 0, "The saved storage count -7 is out of range; 0 is used instead"},
        {20, 20, nullptr},
    };
    for (const auto& trial : cases) {
        std::vector<std::string> warnings;
        // The handler holds a reference to this trial's `warnings`, so it is removed before that
        // vector goes, and straight after the start so that just the warnings of loading are
        // compared.
        const int ticket = Log::Received().Add([&warnings](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
        // Clears what the trial before saved; it has to come before StartSecondLevel, which writes
        // the new save.
        Service<Store>().DeleteAll();
        StartSecondLevel(0, trial.saved);
        Log::Received().Remove(ticket);
        EXPECT_EQ(Kept(), trial.held) << trial.saved;
        if (trial.warning != nullptr) {
            EXPECT_THAT(warnings, testing::ElementsAre(trial.warning)) << trial.saved;
        } else {
            EXPECT_THAT(warnings, testing::IsEmpty()) << trial.saved;
        }

        StandToTake();
        StepSeconds(5);
        EXPECT_EQ(Silver(), trial.held) << trial.saved << ": the hero takes out only what it can hold";
        EXPECT_EQ(Sign(), "0/20") << trial.saved;
        Quit();
    }
}

class ConvertorTest : public EconomyTest {
protected:
    static GameEntity& Convertor() { return First(GameMatcher::Convertor()); }
};

TEST_F(ConvertorTest, ItStandsOnlyAtTheCapAndGivesOneSilverForEachGold) {
    PrepareCoins(0, 5);
    StartPlaying();
    // Without the flag for the highest level the convertor stays hidden, and the hero's gold is
    // untouched although he stands on it.
    StandAt(Convertor());
    StepSeconds(1);
    EXPECT_FALSE(ObjectOf(Convertor()).IsActiveSelf());
    EXPECT_EQ(Gold(), 5);

    User().ReplaceUserDataMaxPlayerLevelReached(true);
    // Waits for something to be on its way, so that its target can be compared with the gold pile
    // before it arrives.
    ASSERT_TRUE(StepUntil([] { return !All(GameMatcher::TargetPosition()).empty(); }, 1));
    EXPECT_THAT(First(GameMatcher::TargetPosition()).targetPosition().value,
                IsNear(Convertor().goldPileTransfrom().value->Position()));
    StepSeconds(2);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Silver(), 5);
    EXPECT_EQ(OnBack(Metal::Silver), 5);
    EXPECT_EQ(Convertor().currentCurrency().value, 0);

    // The hero has not moved, so the mark that he is inside must be cleared by the convertor's
    // being hidden, not by his leaving.
    User().ReplaceUserDataMaxPlayerLevelReached(false);
    Step(3);
    EXPECT_FALSE(ObjectOf(Convertor()).IsActiveSelf());
    EXPECT_FALSE(Convertor().isPlayerInsideDetectionArea());
}

TEST_F(ConvertorTest, TheGameRunsWithoutOne) {
    // The template is amended before play starts, so no convertor entity is made, and raising the
    // flag afterwards must cope with finding none.
    AmendContent("templates/economy/convertor", R"({"active": false})");
    StartPlaying();
    User().ReplaceUserDataMaxPlayerLevelReached(true);
    Step(3);

    EXPECT_TRUE(All(GameMatcher::Convertor()).empty());
}

}  // namespace
