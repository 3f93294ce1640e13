/*
 * Sells upgrades at zones and keeps each zone in step with its building. The systems never call
 * each other: one writes a component, and the next reacts to that change. When enough is paid, the
 * zone's own level goes up and UpgradePurchase is requested. UpgradeZoneView answers by setting
 * the next price and creating a request entity with the building's hash code, and that request
 * raises the building's level. The zone's level therefore runs ahead for a while, and comparing
 * the two tells whether a sale is still under way.
 */
#include "game/buildings/upgrades/upgrade_building_systems.h"

#include "game/buildings/general/building_rules.h"
#include "game/buildings/upgrades/upgrade_zone_view.h"

namespace {

// A hash code that belongs to no entity and one that belongs to something other than a building
// both give null, so a caller needs a single test.
GameEntity* FindBuilding(GameContext& game, int hashCode) {
    GameEntity* entity = game.GetEntityWithHashCode(hashCode);
    return entity && entity->isBuild() ? entity : nullptr;
}

// The level counts upgrades already sold, hence the strict comparison: with a maximum of 3, levels
// 0 to 2 have one left and level 3 has none.
bool HasUpgradesLeft(const GameEntity& zone) {
    return zone.upgradeCurrentLevel().value < zone.upgradeMaxLevel().value;
}

/// A zone is not saved: it takes its level from its building.
class RestoreUpgradeZoneSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit RestoreUpgradeZoneSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::LoadingDataSuccessful())),
          _game(game),
          _zones(game.GetGroup(GameMatcher::BuildUpgradeZone())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isBuild(); }

    void React(GameEntity& building) override {
        for (GameEntity& zone : _zones) {
            // A zone whose building cannot be found is passed over too, since null never equals
            // the address of the loaded building.
            if (FindBuilding(_game, zone.hashCodeBuildingToUpgrade().value) != &building) continue;
            zone.transform().value->Get<UpgradeZoneView>().StartAtLevel(building.buildUpgradeLevel().value);
        }
    }

    GameContext& _game;
    GameGroup& _zones;
};

class AvailableUpgredZoneReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit AvailableUpgredZoneReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, {Added(GameMatcher::BuildUpgradeLevel()), Added(GameMatcher::BuildPurchased()),
                                     Added(GameMatcher::Active()), Added(GameMatcher::UserDataPlayerLevel()),
                                     Added(GameMatcher::BuildHide()), Added(GameMatcher::BuildMaxLevel())}),
          _game(game),
          _zones(game.GetGroup(GameMatcher::BuildUpgradeZone())) {}

private:
    // The change may be on a building, a zone or the user's entity, so the batch is ignored and
    // every zone is judged afresh. A zone whose building is not found keeps its state.
    void ReactToAll(EntityBatch<GameEntity> /*changed*/) override {
        for (GameEntity& zone : _zones) {
            if (const GameEntity* building = FindBuilding(_game, zone.hashCodeBuildingToUpgrade().value))
                Evaluate(zone, *building);
        }
    }

    static void Evaluate(GameEntity& zone, const GameEntity& building) {
        if (building.hasBotSpawnPointIndex()) zone.ReplaceIndex(building.botSpawnPointIndex().value);
        if (building.buildHide().value || !building.buildPurchased().value || building.buildMaxLevel().value) {
            zone.ReplaceAvailableUpgrade(false);
            return;
        }
        // Equal levels mean that the last sale has reached the building. After the second upgrade
        // is paid for, the zone is at 2 and the building still at 1, which rules out an offer
        // until the building gets to 2.
        const bool offered = zone.active().value && HasUpgradesLeft(zone) &&
                             zone.upgradeCurrentLevel().value == building.buildUpgradeLevel().value;
        if (offered != zone.availableUpgrade().value) zone.ReplaceAvailableUpgrade(offered);
    }

    GameContext& _game;
    GameGroup& _zones;
};

class PlayerInsideUpgradeZoneReactiveSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    bool Filter(const GameEntity& zone) const override { return zone.isBuildUpgradeZone(); }
};

/// At most one zone completes in a frame, so there is at most one level-up request.
class CheckCurrentCurrencyReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit CheckCurrentCurrencyReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::CurrentCurrency())) {}

private:
    // A payment reset to 0 also triggers this system, but prices are at least 1, so it does not
    // pass. The test for upgrades left keeps a sold-out zone from rising beyond its maximum.
    bool Filter(const GameEntity& zone) const override {
        return zone.isBuildUpgradeZone() && HasUpgradesLeft(zone) &&
               zone.currentCurrency().value >= zone.upgradePrice().value;
    }

    void ReactToAll(EntityBatch<GameEntity> paidZones) override {
        GameEntity& zone = paidZones.front();
        // The level has to rise before the request, because the view reads it to choose the next
        // price: from 0 it becomes 1, and the view takes the second entry.
        zone.ReplaceUpgradeCurrentLevel(zone.upgradeCurrentLevel().value + 1);
        zone.requestUpgradePurchase(true);
    }
};

class PurchaseUpgradeReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit PurchaseUpgradeReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::BuildLevelUp())), _game(game) {}

private:
    void ReactToAll(EntityBatch<GameEntity> requests) override {
        GameEntity& request = requests.front();
        if (GameEntity* building = FindBuilding(_game, request.requestHashCode().value))
            building->ReplaceBuildUpgradeLevel(building->buildUpgradeLevel().value + 1);
        // Destroyed even when no building was found, so a request is used once at most.
        request.Destroy();
    }

    GameContext& _game;
};

/// The one rule that can lock a zone again: its next upgrade may ask for a higher hero level.
class CheckActiveUpgradeReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckActiveUpgradeReactiveSystem(GameContext& game)
        : ReactiveSystem(game,
                         {Added(GameMatcher::CheckActiveUpgradeZone()), Added(GameMatcher::PlayerLevelForActive())}),
          _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isBuildUpgradeZone(); }

    void React(GameEntity& zone) override {
        // Works in both directions: a hero level equal to the required one opens the zone, and a
        // lower one shuts it.
        zone.ReplaceActive(_game.userDataEntity()->userDataPlayerLevel().value >= zone.playerLevelForActive().value);
        zone.requestCheckActiveUpgradeZone(false);
    }

    GameContext& _game;
};

/// Announces the upgrades of spawn points and of the armoury one hero level ahead; a golem building's never are.
class UpgradeZoneLockShowReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit UpgradeZoneLockShowReactSystem(GameContext& game)
        : BatchReactiveSystem(game,
                              {Added(GameMatcher::UserDataPlayerLevel()), Added(GameMatcher::UserDataGameLevelNumber()),
                               Added(GameMatcher::BuildPurchase())}),
          _game(game),
          _zones(game.GetGroup(GameMatcher::BuildUpgradeZone())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*changed*/) override {
        // A golem building's zone shares the armoury's sign. The armoury's was made last, so it has the last word.
        for (GameEntity& zone : _zones) {
            const GameEntity* building = FindBuilding(_game, zone.hashCodeBuildingToUpgrade().value);
            const bool hasSign = building && (building->isBotSpawnPoint() || building->isArmoury());
            // hasSign is false for a missing building, and the short circuit then keeps the null
            // pointer from being used.
            zone.ReplaceUpgradeZoneLockShow(hasSign && building->buildPurchased().value &&
                                            OpensAtNextLevel(zone, *_game.userDataEntity()));
        }
    }

    GameContext& _game;
    GameGroup& _zones;
};

}  // namespace

UpgradeBuildingSystems::UpgradeBuildingSystems(Contexts& contexts) {
    Add<RestoreUpgradeZoneSystem>(contexts.game);
    Add<AvailableUpgredZoneReactiveSystem>(contexts.game);
    Add<PlayerInsideUpgradeZoneReactiveSystem>(contexts.game);
    Add<CheckCurrentCurrencyReactiveSystem>(contexts.game);
    Add<PurchaseUpgradeReactiveSystem>(contexts.game);
    Add<CheckActiveUpgradeReactiveSystem>(contexts.game);
    Add<UpgradeZoneLockShowReactSystem>(contexts.game);
}
