#include "tools/playtest/survey.h"

#include "game/core/queries.h"
#include "game/units/unit_queries.h"

namespace Playtest::Survey {
namespace {

using Match = GameMatcher;

GameContext& Game() {
    return Contexts::sharedInstance().game;
}

GameGroup& All(const Matcher<GameEntity>& matcher) {
    return Game().GetGroup(matcher);
}

/// The member with the lowest cost; one without a cost is left out.
template <class Cost>
GameEntity* Best(const Matcher<GameEntity>& matcher, Cost costOf) {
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

bool IsOpenZone(const GameEntity& zone) {
    return zone.hasBounds() && zone.bounds().value.extents.x > 0 && zone.transform().value->IsActiveInHierarchy();
}

/// Silver that the armoury still needs to arm everyone; each coin makes two weapons.
int ArmouryShortfall(const GameEntity& armoury) {
    if (armoury.armouryFullResource().value) return 0;
    const int weapons =
        armoury.armouryCurentQuantityAvailableWeapon().value + 2 * armoury.currentQuantityResource().value;
    int wanted = 0;
    for (const GameEntity& bot : All(Units::LivingBots().NoneOf(Match::IronGolem(), Match::Dragon()))) {
        wanted += bot.weaponLevel().value <= armoury.buildUpgradeLevel().value ? 1 : 0;
    }
    return (wanted - weapons + 1) / 2;
}

/// How much silver the zone needs to finish its next purchase; 0 if it takes none.
int SilverWanted(const GameEntity& zone) {
    if (!IsOpenZone(zone)) return 0;
    if (zone.isBuildUpgradeZone())
        return zone.availableUpgrade().value ? zone.upgradePrice().value - zone.currentCurrency().value : 0;
    if (zone.buildHide().value || !zone.active().value) return 0;
    if (!zone.buildPurchased().value) return zone.buildPrice().value - zone.currentCurrency().value;
    return zone.isArmoury() ? ArmouryShortfall(zone) : 0;
}

}  // namespace

const GameEntity& Hero() {
    const GameEntity* hero = All(Match::Player()).First();
    if (!hero) throw std::runtime_error("there is no hero");
    return *hero;
}

const GameEntity& User() {
    return *Game().userDataEntity();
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
    return Game().currentGameEntity()->isCombatMode();
}

bool IsFlying() {
    return All(Match::AllOf(Match::ElytraAirport(), Match::ElytraActive())).Find([](const GameEntity& airport) {
        return airport.elytraActive().value;
    });
}

bool CanWalk() {
    GameEntity* stick = All(Match::AllOf(Match::Joystick(), Match::JoystickActive())).First();
    return IsPlaying() && stick && stick->joystickActive().value && Hero().isAlive() && !IsFlying();
}

bool StageStands() {
    return IsPlaying() && !Game().currentGameEntity()->isNextStageState() && !AvailableFlag() &&
           !All(Match::Level()).empty();
}

int Captures() {
    return User().hasUserDataGameLevelNumberAnalytic() ? User().userDataGameLevelNumberAnalytic().value : 0;
}

GameEntity* NearestEnemy(Vector3 to) {
    return Nearest(Units::LivingEnemies(), to);
}

GameEntity* Vanguard() {
    return Best(Units::LivingBots(), [](const GameEntity& bot) { return -PlaceOf(bot).z; });
}

int ArmySize() {
    return All(Units::LivingBots()).count();
}

bool IsArmyGathering() {
    const auto isBought = [](const GameEntity& building) { return building.buildPurchased().value; };
    if (!All(Match::BotSpawnPoint()).Find(isBought)) return false;
    int places = 0;
    for (const GameEntity& point : All(Match::BotWaitPoint())) places += point.botWaitPointHide().value ? 0 : 1;
    const auto isWalking = [](const GameEntity& bot) {
        return bot.hasVelocityRatio() && bot.velocityRatio().value > 0.2f;
    };
    return ArmySize() < places || All(Units::LivingBots()).Find(isWalking);
}

GameEntity* NearestSafeCoin(float clearance, std::span<const int> ignoredIds) {
    const auto lying = Match::AllOf(Match::Money(), Match::Transform())
                           .AnyOf(Match::UnStackedMoney(), Match::SilverForConvertor(), Match::ChestMoney())
                           .NoneOf(Match::RelocatingMoney(), Match::StackedMoney(), Match::TargetPosition());
    const Vector3 hero = PlaceOf(Hero());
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
    if (!User().userDataMaxPlayerLevelReached().value) return All(Match::PlayerUpgradeZone()).First();
    return All(Match::Convertor()).Find(IsOpenZone);
}

GameEntity* ZoneForSilver() {
    if (User().userDataSilver().value <= 0) return nullptr;
    const auto zones =
        Match::AnyOf(Match::BotSpawnPoint(), Match::GolemSpawnBuilding(), Match::Armoury(), Match::BuildUpgradeZone());
    return Best(zones, [](const GameEntity& zone) -> std::optional<float> {
        const int wanted = SilverWanted(zone);
        return wanted > 0 ? std::optional(static_cast<float>(wanted)) : std::nullopt;
    });
}

GameEntity* ChargedMechanic() {
    if (All(Units::LivingEnemies()).empty()) return nullptr;
    return All(Match::AllOf(Match::TimerReady()).AnyOf(Match::Launcher(), Match::ElytraAirport()))
        .Find([](const GameEntity& mechanic) { return mechanic.timerReady().value == 0 && IsOpenZone(mechanic); });
}

GameEntity* OpenDungeon() {
    return All(Match::WardenDungeonButton()).Find([](const GameEntity& dungeon) {
        return dungeon.wardenDungeonActive().value && dungeon.isRewardReady() && IsOpenZone(dungeon);
    });
}

}  // namespace Playtest::Survey
