/*
 * Answers the autoplayer's questions about the game by querying entity groups afresh on each call,
 * so it keeps nothing between calls. Most searches go through one helper that picks the group
 * member with the lowest cost, where the cost is a distance, a price weighed by worth, or a
 * negated coordinate. A target that is not there is answered with null, while a missing hero, user
 * data or current game throws. Callers should therefore ask whether play has begun before they ask
 * about the hero.
 */
#include "tools/playtest/survey.h"

#include "game/buildings/armoury/armoury_view.h"
#include "game/core/queries.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/units/unit_queries.h"

namespace Playtest::Survey {
namespace {

using Match = GameMatcher;

GameContext& Game() {
    return Contexts::sharedInstance().game;
}

/// The autoplayer reads what the game keeps; content without it is refused here rather than read through null.
template <class Entity>
Entity& Present(Entity* entity, const char* what) {
    if (!entity) throw std::runtime_error(fmt::format("there is no {}", what));
    return *entity;
}

GameEntity& CurrentGame() {
    return Present(Game().currentGameEntity(), "current game");
}

GameGroup& All(const Matcher<GameEntity>& matcher) {
    return Game().GetGroup(matcher);
}

/// The member with the lowest cost; one without a cost is left out.
template <class Cost>
GameEntity* Best(const Matcher<GameEntity>& matcher, Cost costOf) {
    // The first member with a cost is taken whatever that cost is, and a later one must be
    // strictly cheaper, so a tie stays with the earlier in group order. Null means that no member
    // had a cost.
    GameEntity* best = nullptr;
    float lowest = 0.0f;
    for (GameEntity& entity : All(matcher)) {
        const std::optional<float> cost = costOf(entity);
        if (!cost || (best && *cost >= lowest)) continue;
        best = &entity;
        lowest = *cost;
    }
    return best;
}

GameEntity* Nearest(const Matcher<GameEntity>& matcher, Vector3 to) {
    return Best(matcher, [to](const GameEntity& entity) { return Distance(PlaceOf(entity), to); });
}

// The bounds must have some width and the object must be active along with its parents. hasBounds
// comes first because the next test reads the bounds.
bool IsOpenZone(const GameEntity& zone) {
    return zone.hasBounds() && zone.bounds().value.extents.x > 0 && zone.transform().value->IsActiveInHierarchy();
}

/// What a zone's next purchase still costs in silver; 0 if it sells nothing.
int PriceLeft(const GameEntity& zone) {
    if (!IsOpenZone(zone)) return 0;
    // An upgrade priced at 100 with 30 already paid in still costs 70.
    if (zone.isBuildUpgradeZone())
        return zone.availableUpgrade().value ? zone.upgradePrice().value - zone.currentCurrency().value : 0;
    // A building is for sale only while it is shown, active and not yet bought.
    if (zone.buildHide().value || !zone.active().value || zone.buildPurchased().value) return 0;
    return zone.buildPrice().value - zone.currentCurrency().value;
}

/// How much a purchase adds to the army, against one more barracks.
float WorthOf(const GameEntity& zone) {
    // Tested first, so an upgrade zone that lies under an ArmouryView counts as 2 and not as 0.8.
    if (zone.transform().value->FindInParents<ArmouryView>()) return 2.0f;
    if (zone.isGolemSpawnBuilding()) return 1.8f;
    return zone.isBuildUpgradeZone() ? 0.8f : 1.0f;
}

/// Recruits ask for a weapon only as they leave their barracks, so the stock must be there before they are. He fills
/// it when it runs low, and goes on while he stands there.
bool WantsStock(const GameEntity& armoury) {
    constexpr int kLowStock = 3;
    if (!armoury.buildPurchased().value || armoury.armouryFullResource().value) return false;
    // With 3 left he sets out; at 4 he goes on only if he is already inside, which keeps him from
    // leaving after each piece.
    return armoury.currentQuantityResource().value <= kLowStock || armoury.isPlayerInsideDetectionArea();
}

}  // namespace

const GameEntity& Hero() {
    const GameEntity* hero = All(Match::Player()).First();
    if (!hero) throw std::runtime_error("there is no hero");
    return *hero;
}

const GameEntity& User() {
    return Present(Game().userDataEntity(), "user data");
}

Vector3 PlaceOf(const GameEntity& entity) {
    return PositionOf(entity).WithY(0);
}

float HealthShare() {
    const GameEntity& hero = Hero();
    if (hero.wardenActive().value) return 1.0f;  // the form cannot heal, and losing it costs nothing
    return static_cast<float>(hero.health().value) / static_cast<float>(hero.maxHealth().value);
}

bool IsPlaying() {
    return !All(Match::GameStarted()).empty();
}

bool IsInBattle() {
    return CurrentGame().isCombatMode();
}

bool IsFlying() {
    return All(Match::AllOf(Match::ElytraAirport(), Match::ElytraActive())).Find([](const GameEntity& airport) {
        // The matcher only asks that the component is there; its value says whether the flight is
        // on.
        return airport.elytraActive().value;
    });
}

bool CanWalk() {
    GameEntity* stick = All(Match::AllOf(Match::Joystick(), Match::JoystickActive())).First();
    // Hero() throws when there is none, so it is asked only after play has begun and the stick has
    // been found.
    return IsPlaying() && stick && stick->joystickActive().value && Hero().isAlive() && !IsFlying();
}

bool StageStands() {
    // A flag that can be taken already counts as a change of stage, so this turns false before the
    // next stage starts to load.
    return IsPlaying() && !CurrentGame().isNextStageState() && !AvailableFlag() && !All(Match::Level()).empty();
}

int Captures() {
    return User().hasUserDataGameLevelNumberAnalytic() ? User().userDataGameLevelNumberAnalytic().value : 0;
}

bool IsLastStageOfLevel() {
    const LevelInfo& row =
        ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>().Row(User().userDataGameLevel().value);
    // Stages are counted from 0: in a level of three the last has the number 2.
    return row.StageNumber == row.CountStageOfLevel - 1;
}

std::map<std::string, int> Buildings() {
    std::map<std::string, int> levels;
    for (const GameEntity& building :
         All(Match::AnyOf(Match::BotSpawnPoint(), Match::GolemSpawnBuilding(), Match::Armoury()))) {
        if (building.buildPurchased().value)
            levels[building.transform().value->Name()] = building.buildUpgradeLevel().value;
    }
    return levels;
}

GameEntity* NearestEnemy(Vector3 to) {
    return Nearest(Units::LivingEnemies(), to);
}

GameEntity* Vanguard() {
    // Best looks for the lowest cost, so z is negated: a bot at z 12 costs -12 and beats one at z
    // 5, which costs -5.
    return Best(Units::LivingBots(), [](const GameEntity& bot) { return -PlaceOf(bot).z; });
}

int ArmySize() {
    return All(Units::LivingBots()).count();
}

bool IsArmyGathering() {
    const auto isBought = [](const GameEntity& building) { return building.buildPurchased().value; };
    // With no barracks bought nobody will come, and waiting for the places to fill would never
    // end.
    if (!All(Match::BotSpawnPoint()).Find(isBought)) return false;
    int places = 0;
    for (const GameEntity& point : All(Match::BotWaitPoint())) places += point.botWaitPointHide().value ? 0 : 1;
    const auto isWalking = [](const GameEntity& bot) {
        return bot.hasVelocityRatio() && bot.velocityRatio().value > 0.2f;
    };
    // With 6 places shown and 4 bots it is true; with all 6 there it stays true until none moves
    // faster than 0.2 of its velocity ratio.
    return ArmySize() < places || All(Units::LivingBots()).Find(isWalking);
}

GameEntity* NearestSafeCoin(float clearance, std::span<const int> ignoredIds) {
    const auto lying = Match::AllOf(Match::Money(), Match::Transform())
                           .AnyOf(Match::UnStackedMoney(), Match::SilverForConvertor(), Match::ChestMoney())
                           .NoneOf(Match::RelocatingMoney(), Match::StackedMoney(), Match::TargetPosition());
    const Vector3 hero = PlaceOf(Hero());
    // The enemy is measured from the coin, not from the hero. With a clearance of 3, a coin with
    // an enemy 2 away is left out, and one with the enemy exactly 3 away is kept.
    return Best(lying, [&](const GameEntity& coin) -> std::optional<float> {
        if (std::ranges::count(ignoredIds, coin.creationIndex()) > 0) return std::nullopt;
        const Vector3 place = PlaceOf(coin);
        GameEntity* enemy = NearestEnemy(place);
        if (!coin.transform().value->IsActiveInHierarchy() || (enemy && Distance(PlaceOf(*enemy), place) < clearance))
            return std::nullopt;
        return Distance(place, hero);
    });
}

GameEntity* ClosedChest() {
    return Nearest(Match::AllOf(Match::ChestView()).NoneOf(Match::Open(), Match::ChestIsEmpty()), PlaceOf(Hero()));
}

GameEntity* VillagerToFree() {
    return Nearest(Match::AllOf(Match::Villager()).NoneOf(Match::LockedVillager(), Match::FreeVillager()),
                   PlaceOf(Hero()));
}

GameEntity* AvailableFlag() {
    return All(Match::WinnerFlag()).Find([](const GameEntity& flag) { return flag.availableWinnerFlag().value; });
}

GameEntity* AttackPoint() {
    return All(Match::StartAttackPoint()).First();
}

GameEntity* FlightCross() {
    return All(Match::ElytraTargetCross()).First();
}

GameEntity* TutorialTarget() {
    return All(Match::TargetPoint()).First();
}

GameEntity* ZoneForGold() {
    if (User().userDataGold().value <= 0) return nullptr;
    // Below the level cap the upgrade zone is returned without a look at whether it is open; the
    // convertor must be open.
    if (!User().userDataMaxPlayerLevelReached().value) return All(Match::PlayerUpgradeZone()).First();
    return All(Match::Convertor()).Find(IsOpenZone);
}

GameEntity* ZoneForSilver() {
    const int silver = User().userDataSilver().value;
    if (silver <= 0) return nullptr;
    // Stock for an armoury that runs low goes before any purchase, whatever the prices.
    if (GameEntity* armoury = All(Match::Armoury()).Find(WantsStock)) return armoury;
    const auto zones =
        Match::AnyOf(Match::BotSpawnPoint(), Match::GolemSpawnBuilding(), Match::Armoury(), Match::BuildUpgradeZone());
    return Best(zones, [silver](const GameEntity& zone) -> std::optional<float> {
        const int price = PriceLeft(zone);
        // Drops the zones that sell nothing, whose price is 0, and those that his silver cannot
        // finish now.
        if (price <= 0 || price > silver) return std::nullopt;
        // An armoury at 100 counts as 50 and so goes before a barracks at 60, which counts as 60.
        return static_cast<float>(price) / WorthOf(zone);
    });
}

GameEntity* Storage() {
    return All(Match::Storage()).Find([](const GameEntity& storage) { return storage.setActive().value; });
}

GameEntity* ChargedMechanic() {
    if (All(Units::LivingEnemies()).empty()) return nullptr;
    // The timer must have run down to 0 and the zone must be open; with no enemy alive the search
    // is not made at all.
    return All(Match::AllOf(Match::TimerReady()).AnyOf(Match::Launcher(), Match::ElytraAirport()))
        .Find([](const GameEntity& mechanic) { return mechanic.timerReady().value == 0 && IsOpenZone(mechanic); });
}

GameEntity* OpenDungeon() {
    return All(Match::WardenDungeonButton()).Find([](const GameEntity& dungeon) {
        return dungeon.wardenDungeonActive().value && dungeon.isRewardReady() && IsOpenZone(dungeon);
    });
}

std::vector<std::string_view> UsefulOffers() {
    // With nobody left to fight, no offer is worth a tap. The views point at string literals, so
    // they stay valid after the list is gone.
    if (All(Units::LivingEnemies()).empty()) return {};
    std::vector<std::string_view> offers{"LauncherOffer", "FlightOffer", "DragonOffer"};
    // The button of a buff stays to show its time.
    if (!Hero().auraBuffActive().value) offers.emplace_back("AuraOffer");
    if (!Hero().meleWeaponBuffActive().value) offers.emplace_back("SwordOffer");
    if (!Hero().magnetBuffActive().value) offers.emplace_back("MagnetOffer");
    return offers;
}

}  // namespace Playtest::Survey
