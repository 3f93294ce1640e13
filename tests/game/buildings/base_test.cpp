/*
 * Checks the rules that tie the base together: which zones are shown or announced at a given hero
 * level, when the hero counts as inside one, how wait points and paving grow, and what is saved.
 * The tests change levels, payments or single components, step the game so that its rules can
 * react, and read the outcome from flags, labels, positions and stored text. Buildings are looked
 * up by key once play has begun, and the lookup throws if there is no match. The longest test buys
 * the whole base and waits for an army to fill it.
 */
#include "game/core/game_tools.h"
#include "tests/game/buildings/base_fixture.h"

namespace {

class BaseTest : public BaseFixture {
protected:
    // Counts the points themselves instead of reading the area's own counter, so a counter that
    // runs ahead of the scene is noticed.
    static int OpenPoints(UnitType type) {
        int count = 0;
        for (const GameEntity& point : All(GameMatcher::BotWaitPoint()))
            count += !point.botWaitPointHide().value && point.botWaitPointUnitType().value == type ? 1 : 0;
        return count;
    }

    /// What the lock sign on the zone's pad reads, if one shows.
    static bool IsAnnounced(const GameEntity& zone) {
        // A sign is matched to its zone by place, within 0.1 on the ground plane. It must also
        // show the right level on a visible label, so a hidden sign counts as no announcement.
        return All(GameMatcher::LockedPlace()).Find([&zone](const GameEntity& sign) {
            return GameTools::IsInFlatRange(sign.transform().value->Position(), zone.transform().value->Position(),
                                            0.1f) &&
                   Reads(sign, UnlockLevel(zone));
        });
    }
};

TEST_F(BaseTest, AZoneHoldsTheHeroStrictlyInsideItsBoxAndAHiddenOneNever) {
    StartPlaying();
    const Bounds box = Barracks().bounds().value;
    // The flag is worked out by the game's rules, so a frame has to pass between moving the hero
    // and reading it.
    const auto holds = [this](const GameEntity& zone, Vector3 position) {
        PlaceHero(position);
        Step();
        return zone.isPlayerInsideDetectionArea();
    };
    const Vector3 centre = Barracks().transform().value->Position();

    // A hundredth inside the edge counts, while the edge itself does not, on either axis.
    EXPECT_TRUE(holds(Barracks(), {box.Max().x - 0.01f, 0, centre.z}));
    EXPECT_FALSE(holds(Barracks(), {box.Max().x, 0, centre.z}));
    EXPECT_FALSE(holds(Barracks(), {centre.x, 0, box.Min().z}));
    // The armoury is still hidden at this point, so even its own centre must not hold the hero.
    EXPECT_FALSE(holds(Armoury(), Armoury().transform().value->Position()));
    EXPECT_FALSE(holds(Armoury(), Vector3::Zero()));
}

TEST_F(BaseTest, NothingIsRevealedUntilTheFirstBuildingIsBought) {
    StartPlaying();
    GameEntity& second = Building("botSpawn_1");
    GameEntity& last = Building("botSpawn_4");
    // The level is already high enough here, which leaves the missing first purchase as the only
    // thing that keeps the building hidden.
    SetHeroLevel(UnlockLevel(second));
    EXPECT_TRUE(IsShown(Barracks()));
    EXPECT_FALSE(IsShown(second));

    Buy(Barracks());
    EXPECT_TRUE(IsShown(second));
    EXPECT_FALSE(IsShown(last)) << "the hero's level is too low";

    SetHeroLevel(UnlockLevel(last));
    EXPECT_TRUE(IsShown(last));
}

TEST_F(BaseTest, EveryPlaceIsAnnouncedOneHeroLevelAhead) {
    // The campaign is started at a later level because buildings are not announced on the first
    // one.
    PrepareLevels(1, 3);
    StartPlaying();
    Buy(Barracks());
    const std::vector<GameEntity*> places{&Building("botSpawn_1"),           &Building("botSpawn_2"),
                                          &Building("botSpawn_3"),           &Building("botSpawn_4"),
                                          &Building("golemSpawnBuilding_0"), &Armoury(),
                                          &UpgradeZoneOf(Barracks())};
    // A place that unlocks at level 6 has its sign at level 5 and at no other. The loop ends below
    // the cap, so there is always a next level to announce.
    for (int level = 1; level < kCap; ++level) {
        SetHeroLevel(level);
        for (const GameEntity* place : places)
            EXPECT_EQ(IsAnnounced(*place), UnlockLevel(*place) == level + 1) << place->transform().value->Path();
        // The first golem building is never bought here, and the second goes on sale only after
        // it.
        EXPECT_FALSE(IsAnnounced(Building("golemSpawnBuilding_1")));
    }
}

TEST_F(BaseTest, TheArmourysUpgradeIsAnnouncedButNotAtTheCapAndNoBuildingOnTheFirstLevel) {
    StartPlaying();
    Buy(Barracks());
    // One level short is where the sign would stand on a later campaign level.
    SetHeroLevel(UnlockLevel(Armoury()) - 1);
    EXPECT_FALSE(IsAnnounced(Armoury()));

    SetHeroLevel(UnlockLevel(Armoury()));
    Buy(Armoury());
    const GameEntity& upgrade = UpgradeZoneOf(Armoury());
    SetHeroLevel(UnlockLevel(upgrade) - 1);
    EXPECT_TRUE(IsAnnounced(upgrade));

    // With the cap lowered to the present level, the hero can no longer reach the level that the
    // sign would promise. The same level is then set again and a few frames run before the sign is
    // checked.
    User().ReplaceUserDataMaxPlayerLevelOnGameLevel(HeroLevel());
    SetHeroLevel(HeroLevel());
    EXPECT_FALSE(IsAnnounced(upgrade));
}

TEST_F(BaseTest, WaitPointsOpenWithTheHerosLevelUntilTheCountMeetsTheirNumber) {
    StartPlaying();
    GameEntity& area = First(GameMatcher::BotWaitPointArea());
    const int atStart = OpenPoints(UnitType::warrior);
    // The first entry equals what is open at the start, and the next two give two points each for
    // levels 2 and 3. Level 4 lies past the list and still adds one, which makes 5. By level 9 the
    // limit of six added points is met, so level 10 adds none.
    area.ReplaceAddToOpenPointsPerLevel({atStart, 2, 2});
    area.ReplaceMaxBotWaitPoints(atStart + 6);

    for (const auto& [level, added] : {std::pair{2, 2}, {3, 4}, {4, 5}, {9, 6}, {10, 6}}) {
        SetHeroLevel(level);
        EXPECT_EQ(OpenPoints(UnitType::warrior), atStart + added) << "at level " << level;
    }
    EXPECT_TRUE(area.isOpenAllWaitPoints());
}

TEST_F(BaseTest, ThePavingGrowsWithEveryFifthPoint) {
    StartPlaying();
    GameEntity& area = First(GameMatcher::BotWaitPointArea());
    // Each platform serves five points, so its index is (count - 1) / 5: 35 points give 34 / 5 =
    // 6, and 36 give 35 / 5 = 7. No points still show platform 0, and large counts stay at
    // platform 7.
    for (const auto& [count, platform] : {std::pair{0, 0}, {5, 0}, {6, 1}, {35, 6}, {36, 7}, {99, 7}}) {
        area.ReplaceOpenBotWaitPointCount(count);
        Step();
        // Exactly one child may be active, so the platforms replace each other and do not add up.
        for (int index = 0; const SceneObject* child : area.transform().value->Children())
            EXPECT_EQ(child->IsActiveSelf(), index++ == platform) << count << " points";
    }
}

TEST_F(BaseTest, TheAttackPointKnowsAFullArmyAndCallsAHeroWhoWasWaitingOnIt) {
    StartPlaying();
    GameEntity& point = First(GameMatcher::StartAttackPoint());
    const SceneObject& seal = *point.transform().value->FindDescendant("Seal");
    // The pulse is read from the seal's scale, which swings over time, so a positive check has to
    // wait for a frame in which it is enlarged.
    const auto pulses = [&seal] { return seal.LocalScale().x > 1; };
    StandIn(point);
    EXPECT_FALSE(StepUntil(pulses, 1)) << "he has no allies";
    EXPECT_FALSE(point.aLLPointBusy().value);

    // The hero stays on the point during the purchase, so the pulse has to start without him
    // stepping onto it again.
    Buy(Barracks());
    EXPECT_TRUE(StepUntil(pulses, 2));
    EXPECT_TRUE(StepUntil([&point] { return point.aLLPointBusy().value; }, 60));

    StandIn(Barracks());
    Settle();
    EXPECT_FALSE(pulses());
}

TEST_F(BaseTest, AZoneOfferedWhileTheBaseIsFoldedIsStillInItsPlace) {
    StartPlaying();
    Buy(Barracks());
    GameEntity& zone = UpgradeZoneOf(Barracks());
    // Taken while the base stands at full size, as the reference for the box that is checked at
    // the end.
    const Vector3 pad = zone.transform().value->Position();
    const auto toggleFold = [this] {
        // The same request folds and unfolds the base. The wait lets the change of scale finish,
        // so the result is exactly 0 or 1.
        Barracks().isChangeState(true);
        StepSeconds(0.6f);
        return Barracks().transform().value->LocalScale().x;
    };

    EXPECT_EQ(toggleFold(), 0);
    // The zone is unlocked while the building's scale is zero, when a box measured from the folded
    // scene would come out wrong.
    SetHeroLevel(UnlockLevel(zone));
    EXPECT_EQ(toggleFold(), 1);
    EXPECT_TRUE(GameTools::IsInFlatArea(pad, zone.bounds().value));
}

TEST_F(BaseTest, CooldownsRunOnlyInPlayAndOnlyForShownBuildings) {
    BootToMenu();
    // A bare entity with just a timer and a hide flag keeps the other building rules out of the
    // measurement.
    GameEntity& building = game().CreateEntity();
    building.AddTimerReady(3);
    building.AddBuildHide(false);
    StepSeconds(2);
    EXPECT_EQ(building.timerReady().value, 3);

    AppStateEntity().transitionGame(true);
    // The timer counts whole seconds, so one and a half seconds take it from 3 to 2.
    StepSeconds(1.5f);
    EXPECT_EQ(building.timerReady().value, 2);

    building.ReplaceBuildHide(true);
    StepSeconds(2);
    EXPECT_EQ(building.timerReady().value, 2);

    building.ReplaceBuildHide(false);
    // Five seconds are more than the two that remain, so this also shows that the timer stops at
    // zero.
    StepSeconds(5);
    EXPECT_EQ(building.timerReady().value, 0);
}

TEST_F(BaseTest, TheShippedBaseCanBeBuiltOutInFullAndItsZonesNeverOverlap) {
    PrepareLevels(kCap - 1);
    StartPlaying();
    std::vector<Bounds> boxes{First(GameMatcher::StartAttackPoint()).bounds().value, HeroZone().bounds().value};
    // One purchase can reveal the next building, as with the golem buildings, so each is checked
    // for being shown only when its turn comes.
    for (GameEntity& building : All(GameMatcher::AnyOf(GameMatcher::BotSpawnPoint(), GameMatcher::GolemSpawnBuilding(),
                                                       GameMatcher::Armoury()))) {
        ASSERT_TRUE(IsShown(building)) << building.dataKey().value;
        Buy(building);
        GameEntity& zone = UpgradeZoneOf(building);
        boxes.insert(boxes.end(), {building.bounds().value, zone.bounds().value});
        while (zone.availableUpgrade().value) Buy(zone);
        EXPECT_TRUE(building.buildMaxLevel().value) << building.dataKey().value;
    }

    for (std::size_t a = 0; a < boxes.size(); ++a) {
        // Compares each pair once and no box with itself. The comparisons are strict, so zones
        // that merely touch do not overlap.
        for (std::size_t b = 0; b < a; ++b) {
            EXPECT_FALSE(boxes[a].Min().x < boxes[b].Max().x && boxes[b].Min().x < boxes[a].Max().x &&
                         boxes[a].Min().z < boxes[b].Max().z && boxes[b].Min().z < boxes[a].Max().z)
                << "zones " << a << " and " << b;
        }
    }

    SetHeroLevel(kCap);
    EXPECT_EQ(OpenPoints(UnitType::Golem), All(GameMatcher::GolemSpawnBuilding()).count());
    // A full stock lets the armoury work while the army gathers.
    Armoury().ReplaceCurrentQuantityResource(Armoury().armouryMaxResource().value);
    const auto standsAtItsPoint = [](const GameEntity& point) {
        return All(GameMatcher::Bot()).Find([&point](const GameEntity& bot) {
            return GameTools::IsInFlatRange(bot.transform().value->Position(), point.transform().value->Position(),
                                            0.5f);
        });
    };
    // Leaves time for the soldiers to be raised and to walk to their places, since each point must
    // have a bot within half a unit.
    StepSeconds(90);
    for (const GameEntity& point : All(GameMatcher::BotWaitPoint()))
        EXPECT_TRUE(standsAtItsPoint(point)) << "point " << point.botWaitPointIndexPoint().value;
}

TEST_F(BaseTest, EachKindOfBuildingSavesItsOwnValuesUnderItsKey) {
    PrepareLevels(kCap - 1);
    StartPlaying();
    // One coin is less than any of the prices, so the records show a payment under way with
    // nothing bought.
    for (const char* key : {"golemSpawnBuilding_0", "armory", "plUpgrade"}) Building(key).ReplaceCurrentCurrency(1);
    Building("Storage").ReplaceStorageItemCount(7);
    Settle();

    // The whole text is compared, so a member that is added, lost or moved fails the test. Saves
    // that players already have depend on these names.
    EXPECT_EQ(Stored("golemSpawnBuilding_0"),
              R"({"BuildPurchasedComponent":false,"BuildUpgradeLevelComponent":0,"CurrentCurrencyComponent":1,)"
              R"("GolemSpawnBuildReadyForPurchaseComponent":true,"NewBuildingComponent":true})");
    EXPECT_EQ(Stored("armory"),
              R"({"ArmouryCurentQuantityWeaponComponent":0,"BuildPurchasedComponent":false,)"
              R"("BuildUpgradeLevelComponent":0,"CurrentCurrencyComponent":1,"CurrentQuantityResourceComponent":0})");
    EXPECT_EQ(Stored("plUpgrade"), R"({"CurrentCurrencyComponent":1})");
    EXPECT_EQ(Stored("Storage"), R"({"StorageItemCountComponent":7})");
}

}  // namespace
