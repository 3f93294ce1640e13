/*
 * Holds the base's scene and configs to the layout and numbers that the game's rules take for
 * granted: prices against the starting money, distances against the magnet's reach, unlock levels
 * against the level table. The fixture boots to the menu first, so the helpers can look up live
 * views and entities straight away. PlaceOf drops heights to 0, so distances between such places
 * run along the ground. Tests that raise obstacles or the player's level step the game before they
 * read the outcome.
 */
#include "engine/physics/box_collider.h"
#include "game/ads/rewards/reward_config.h"
#include "game/buildings/base/base_view.h"
#include "game/buildings/upgrades/upgrade_zone_view.h"
#include "game/core/detection_area.h"
#include "game/economy/coins/money_view.h"
#include "game/economy/coins/pile_views.h"
#include "game/economy/convertor/convertor_view.h"
#include "game/economy/storage/storage_view.h"
#include "game/mechanics/flight/elytra_airport_view.h"
#include "game/mechanics/flight/flight_views.h"
#include "game/mechanics/launcher/launcher_view.h"
#include "game/mechanics/warden/warden_dungeon_view.h"
#include "game/player/hero/player_view.h"
#include "game/units/views/bot.h"
#include "tests/content/content_test.h"

namespace {

using Match = GameMatcher;
using testing::ElementsAre;

class ContentBaseTest : public ContentTest {
protected:
    // TheOnly throws when the scene lacks the view it is asked for, so the boot has to be done
    // before a test's body runs.
    ContentBaseTest() { BootToMenu(); }

    static float PickupReach() { return TheOnly<PlayerView>().MagnetRadius(); }
    static Vector3 StarterPile() { return PlaceOf(TheOnly<StarterMoneyStackView>()); }
    static std::vector<Vector3> SidePiles() {
        return {PlaceOf(TheOnly<SecondStackView>()), PlaceOf(TheOnly<ThirdStackView>()),
                PlaceOf(TheOnly<FourthStackView>()), PlaceOf(TheOnly<FifthStackView>())};
    }
    static GameGroup& BuildingsOnSale() {
        return All(Match::AnyOf(Match::BotSpawnPoint(), Match::GolemSpawnBuilding(), Match::Armoury()));
    }

    // Hidden zones are included. Those under a GameLevelView belong to a stage and are dropped, so
    // the checks on the base do not depend on which stage is loaded.
    static std::vector<DetectionArea*> Zones() {
        std::vector<DetectionArea*> zones = Every<DetectionArea>();
        std::erase_if(zones, [](const DetectionArea* zone) { return IsInStage(*zone); });
        return zones;
    }

    static void ExpectInReachFromAllOf(const Bounds& zone, Vector3 coin) {
        // The point of a rectangle farthest from a coin is one of its corners, so four checks
        // cover the whole zone. The corners lie at height 0 while the coin keeps its own height,
        // which therefore uses up part of the reach.
        for (const float x : {zone.Min().x, zone.Max().x}) {
            for (const float z : {zone.Min().z, zone.Max().z}) EXPECT_LT(Distance({x, 0, z}, coin), PickupReach());
        }
    }

    /// Puts everything that can ever stand in the way there at once.
    void RaiseEveryObstacle() {
        constexpr float kRisenDungeonHeight = 1.5f;
        SceneObject& dungeon = TheOnly<WardenDungeonView>().Object();
        // The dungeon is lifted as well as switched on, because its height decides whether it
        // stands in the way.
        dungeon.SetPosition(dungeon.Position().WithY(kRisenDungeonHeight));
        for (const BoxCollider* box : Every<BoxCollider>()) {
            // An object is hidden while any of its parents is, so the whole chain up to the root
            // is switched on, not just the box's own object.
            for (SceneObject* object = &box->Object(); object; object = object->Parent()) object->SetActive(true);
        }
        StepSeconds(1);
    }
};

TEST_F(ContentBaseTest, TheTutorialsSilverPassesThroughExactlyTen) {
    EXPECT_EQ(Config().StarterMoneyStackAmount(), 10);
    // The first building may cost no more than the starter pile holds, or the player could not
    // finish paying for it from that pile.
    EXPECT_LE(First(Match::FirstBuild()).buildPrice().value, 10);
    EXPECT_GT(Distance(HeroStart(), StarterPile()), PickupReach());
    for (const Vector3 pile : SidePiles()) {
        // Twice the reach means that no spot is within reach of both piles. With a reach of 3,
        // piles 6.5 apart leave a gap of 0.5 between their circles, so the hero cannot draw in a
        // side pile while he collects the starter one.
        EXPECT_GT(Distance(pile, StarterPile()), 2 * PickupReach());
        EXPECT_GT(Distance(pile, HeroStart()), PickupReach());
    }
}

TEST_F(ContentBaseTest, TheTutorialsTargetsAreFarEnoughForItsArrowToShow) {
    constexpr float kArrowHidesWithin = 11.41f;
    const Vector3 firstBuilding = PlaceOf(First(Match::FirstBuild()));
    for (const Vector3 target : {StarterPile(), firstBuilding, PlaceOf(First(Match::WinnerFlag()))})
        EXPECT_GT(Distance(HeroStart(), target), kArrowHidesWithin);
    // These two appear as he pays for the first building.
    for (const Vector3 target : {PlaceOf(TheOnly<LauncherView>()), PlaceOf(TheOnly<ElytraAirportView>())})
        EXPECT_GT(Distance(firstBuilding, target), kArrowHidesWithin);
}

TEST_F(ContentBaseTest, EverythingIsUnlockedByTheFirstLevelThatIsReplayed) {
    constexpr int kFirstReplayed = 4;
    const auto& offers = Values<RewardConfig>();
    for (const int level : {Config().levelforActiveWarden, offers.LevelForActiveTNT, offers.LevelForActiveElitra,
                            offers.LevelForActiveDragon, offers.LevelForActiveAura, offers.LevelForActiveSword,
                            offers.LevelForActiveMagnet})
        EXPECT_LE(level, kFirstReplayed);
    EXPECT_EQ(First(Match::ElytraAirport()).elytraUnlockLevelNumber().value, 2);

    // This is the highest player level allowed on the first replayed level. The lookup relies on
    // the table having a row numbered 4, which need not be the row at index 4.
    const int cap = std::ranges::find(Table().Rows(), kFirstReplayed, &LevelInfo::LevelNumber)->MaxPlayerLevel;
    for (const GameEntity& building : BuildingsOnSale()) EXPECT_LE(building.playerLevelForActive().value, cap);
}

TEST_F(ContentBaseTest, OnlyTheFirstSpawnPointAndThenTheFirstGiantsShrineAreOnSale) {
    EXPECT_EQ(All(Match::FirstBuild()).count(), 1);
    EXPECT_EQ(First(Match::FirstBuild()).botSpawnPointIndex().value, 0);
    EXPECT_EQ(All(Match::Armoury()).count(), 1);
    EXPECT_TRUE(First(Match::Launcher()).buildHide().value);
    for (const GameEntity& building : BuildingsOnSale()) {
        // Comparing the two flags checks both directions: the first building must be shown, and
        // each other one must start hidden.
        EXPECT_EQ(building.buildHide().value, !building.isFirstBuild()) << building.transform().value->Name();
    }
    for (const GameEntity& shrine : All(Match::GolemSpawnBuilding())) {
        // Just the shrine with index 0 may be ready for purchase, and it must be. A second shrine
        // flagged as ready fails here too.
        EXPECT_EQ(shrine.golemSpawnBuildReadyForPurchase().value, shrine.golemSpawnBuildIndex().value == 0);
    }
}

TEST_F(ContentBaseTest, TheBuildingsKeepTheOrderThatSavesNameThemBy) {
    const auto namesOf = [](const Matcher<GameEntity>& kind) {
        std::vector<std::string> names;
        // The names are taken in the order in which the group yields its entities, and that order
        // is what is being tested.
        for (const GameEntity& building : All(kind)) names.push_back(building.transform().value->Name());
        return names;
    };
    // ElementsAre compares position as well as content, so swapping two barracks, renaming one or
    // adding a sixth building fails. Such a change would make existing saves point at the wrong
    // building.
    EXPECT_THAT(namesOf(Match::BotSpawnPoint()),
                ElementsAre("First barracks", "First archery", "Second barracks", "Second archery", "Third barracks"));
    EXPECT_THAT(namesOf(Match::GolemSpawnBuilding()), ElementsAre("West shrine", "East shrine"));
}

TEST_F(ContentBaseTest, ZonesHangOnTheirViewsAtFullSizeAndDoNotTouch) {
    for (const DetectionArea* zone : Zones()) {
        SCOPED_TRACE(zone->Object().Path());
        // PadOf takes a zone's direct parent for its view, so a zone nested any deeper would be
        // measured against the wrong object.
        EXPECT_NE(zone->Object().Parent()->Find<MonoBehAdvGame>(), nullptr);
        EXPECT_THAT(zone->Object().WorldPose().scale, IsNear(Vector3::One()));
        // Both centres are brought to height 0, so a difference in height cannot hide an overlap
        // on the ground. Unlike the check in the next test, this one makes no exception for a zone
        // that lies under another's view.
        const Bounds flat{zone->Center().WithY(0), zone->Bounds().extents};
        for (const DetectionArea* other : Zones()) {
            EXPECT_TRUE(other == zone || !flat.Intersects({other->Center().WithY(0), other->Bounds().extents}))
                << other->Object().Path();
        }
    }
}

TEST_F(ContentBaseTest, EveryZoneTakesTheHeroWhoIsSeenOnItsPad) {
    ExpectZonesCoverTheirFootholdsApart(Zones());
}

TEST_F(ContentBaseTest, EveryUpgradeIsSoldUnderItsBuildingAtALevelThatCanBeReached) {
    EXPECT_EQ(std::ssize(Every<UpgradeZoneView>()), BuildingsOnSale().count());
    for (const GameEntity& building : BuildingsOnSale()) {
        SCOPED_TRACE(building.transform().value->Name());
        const auto* view = building.transform().value->FindInChildren<UpgradeZoneView>(Search::IncludeInactive);
        // This has to be an ASSERT, since the loop below uses the view and its entity.
        ASSERT_TRUE(view && view->IsBound());
        // The levels needed must not fall from one upgrade to the next, starting from the
        // building's own. For a building at level 1 whose upgrades need 2, 2 and 4, the loop
        // compares 2 with 1, 2 with 2 and 4 with 2, and leaves 4 in `level`.
        int level = building.playerLevelForActive().value;
        for (int sold = 0; sold < building.buildUpgradeMaxLevel().value; ++sold) {
            // The view is set to the state after `sold` upgrades, so its entity then holds the
            // level needed for the next one. The loop stops short of the maximum, where nothing is
            // left to sell.
            view->StartAtLevel(sold);
            const int needed = view->gameEntity().playerLevelForActive().value;
            EXPECT_GE(needed, std::exchange(level, needed));
        }
        // As the levels do not fall, the last one is the highest, and comparing it alone with the
        // final cap is enough.
        EXPECT_LE(level, LastRow().MaxPlayerLevel);
    }
}

TEST_F(ContentBaseTest, EveryLevelThatCanBeReachedHasItsPriceAndIsAGain) {
    const PlayerView& hero = TheOnly<PlayerView>();
    // An armoury with 3 upgrades passes through 4 levels, its first one included, hence the added
    // 1.
    const int weaponLevels = First(Match::Armoury()).buildUpgradeMaxLevel().value + 1;
    EXPECT_GE(std::ssize(First(Match::PlayerUpgradeZone()).playerUpgradeZoneNextLevelMultiplyList().value),
              LastRow().MaxPlayerLevel);
    for (int level = 2; level <= LastRow().MaxPlayerLevel; ++level)
        EXPECT_GT(hero.Health(level), hero.Health(level - 1));
    // Damage is compared from level 0 upwards, while the hero's health above starts with level 2
    // against level 1.
    for (int level = 1; level <= weaponLevels; ++level) EXPECT_GT(hero.Damage(level), hero.Damage(level - 1));

    for (const GameEntity& building : All(Match::BotUnitPrefab())) {
        SCOPED_TRACE(building.transform().value->Name());
        const Bot& recruit = *building.botUnitPrefab().value;
        for (int level = 1; level <= building.buildUpgradeMaxLevel().value; ++level)
            EXPECT_GT(recruit.Health(level), recruit.Health(level - 1));
        if (building.isGolemSpawnBuilding()) continue;  // a giant fetches no weapon
        for (int level = 1; level <= weaponLevels; ++level) EXPECT_GT(recruit.Damage(level), recruit.Damage(level - 1));
    }
    EXPECT_EQ(First(Match::Armoury()).armouryMaxQuantityWeapon().value % 2, 0) << "a coin makes two weapons";
}

TEST_F(ContentBaseTest, EachGiantHasAPlaceAfterTheWarriorsPlacesWhichTheHighestCapDoesNotExceed) {
    const int giants = All(Match::GolemSpawnBuilding()).count();
    // Wait points are counted for both kinds of unit, so taking off one for each giant leaves the
    // warriors' places. With 12 points and 2 giants, indexes 0 to 9 must be for warriors, and 10
    // and 11 for giants.
    const int warriors = All(Match::BotWaitPoint()).count() - giants;
    EXPECT_EQ(All(Match::GolemWaitArea()).count(), giants);
    for (const GameEntity& point : All(Match::BotWaitPoint())) {
        EXPECT_EQ(point.botWaitPointUnitType().value == UnitType::Golem,
                  point.botWaitPointIndexPoint().value >= warriors);
    }

    User().ReplaceUserDataPlayerLevel(LastRow().MaxPlayerLevel);
    Step(3);
    // At the highest player level, more than half of the warriors' places must be open, but none
    // beyond them, or warriors would be given the giants' places. With 10 such places, 6 to 10
    // open ones pass.
    EXPECT_THAT(First(Match::BotWaitPointArea()).openBotWaitPointCount().value,
                testing::AllOf(testing::Gt(warriors / 2), testing::Le(warriors)));
}

TEST_F(ContentBaseTest, CoinsComeOutWithinReachAndAreMadeOutOfIt) {
    ExpectInReachFromAllOf(First(Match::Storage()).outputAreaBounds().value,
                           TheOnly<StorageView>().Object().Position() + Vector3{-1, 1, 0});
    const ConvertorView& convertor = TheOnly<ConvertorView>();
    ExpectInReachFromAllOf(convertor.Object().FindInChildren<DetectionArea>(Search::IncludeInactive)->Bounds(),
                           convertor.SilverPile().TransformPoint({0.34f, 0.5f, 0}));

    const auto& config = Config();
    // A coin that still lies where its prefab does must be too deep for the magnet, even with the
    // buff. With a reach of 3 and a buff of 2, the prefab has to lie below -10.
    for (const auto& coin : {config.GoldMoneyPrefab(), config.SilverMoneyPrefab()})
        EXPECT_LT(coin.Root().Position().y, -2 * (PickupReach() + config.buffMagnet));
}

TEST_F(ContentBaseTest, InTheFullyBuiltBaseEveryZonePileAndPostCanBeWalkedTo) {
    // The obstacles must be up before the first path is asked for, or the walks would be tested in
    // an emptier base than the finished one.
    RaiseEveryObstacle();

    for (const DetectionArea* zone : Zones()) EXPECT_TRUE(CanWalkInto(zone->Bounds())) << zone->Object().Path();
    std::vector<Vector3> places = SidePiles();
    places.push_back(StarterPile());
    places.push_back(First(Match::Armoury()).pickupWeaponPoint().value);
    places.push_back(First(Match::ElytraAirport()).elytraPlayerWaitingPoint().value->Position());
    places.push_back(
        NamedBy(TheOnly<WardenDungeonView>(), "templates/mechanics/dungeon", "playerPointB").front()->Position());
    for (const GameEntity& point : All(Match::BotWaitPoint())) places.push_back(PlaceOf(point));
    for (const GameEntity& building : All(Match::BotUnitPrefab())) places.push_back(building.spawnPoint().value);
    // A place counts as reached when the path ends within 0.2 of it, whereas for a zone it is
    // enough that the path ends anywhere inside.
    for (const Vector3 place : places) EXPECT_TRUE(CanWalkTo(place)) << place.x << ", " << place.z;
}

TEST_F(ContentBaseTest, TheHeroWaitsOutAFlightInSafetyAndTheGliderFliesHighAboveItsTargets) {
    const Vector3 waiting = First(Match::ElytraAirport()).elytraPlayerWaitingPoint().value->Position();
    EXPECT_LT(waiting.z, TheOnly<FrontBorder>().Line());
    for (const DetectionArea* zone : Zones())
        EXPECT_FALSE(GameTools::IsInFlatArea(waiting, zone->Bounds())) << zone->Object().Path();

    // Bombs are aimed at where units stand, and even those that fly stand on the ground.
    constexpr float kHighestTarget = 2.5f;
    // The last start waypoint has to be at least 5 high, twice the height of the tallest target.
    EXPECT_GE(
        NamedBy(TheOnly<ElytraPlayerView>(), "templates/mechanics/airport", "startWaypoints").back()->Position().y,
        2 * kHighestTarget);
}

TEST_F(ContentBaseTest, TheBlastOutlivesItsKegAndOffersComeWellBeforeARecharge) {
    const auto partOfLauncher = [](std::string_view field) {
        return NamedBy(TheOnly<LauncherView>(), "templates/mechanics/launcher", field).front();
    };
    // Hiding an object hides its children too, so particles placed under the keg would vanish
    // along with it.
    EXPECT_FALSE(IsUnder(*partOfLauncher("particleSystemTNT"), *partOfLauncher("tNTView")));

    const auto& config = Config();
    // With an offer time of 20, both recharges must last at least 40.
    for (const int recharge : {config._launchTimerSec, config.elytraTimerSec})
        EXPECT_GE(static_cast<float>(recharge), 2 * Values<RewardConfig>().TNTandElitraGlobalTime);
    // A share written as a fraction, such as 0.3, would be read as less than one percent, and
    // fails here.
    EXPECT_GT(config.percentOfLoosedGold, 1.0f) << "this is on a scale of 100";
}

}  // namespace
