/*
 * Sells the golem buildings one after another along their index. Preview, coin tick and purchase
 * check rest on shared bases, with only the kind of building and the condition for a sale given
 * here. Once a building is bought, the last system puts the one with the next index on sale.
 */
#include "game/buildings/spawning/golem_building_systems.h"

#include "game/buildings/general/building_rules.h"

namespace {

/// Only the first of the chain is ever announced.
class GolemSpawnPointLockShowReactiveSystem final : public LockPreviewSystem {
public:
    explicit GolemSpawnPointLockShowReactiveSystem(GameContext& game)
        : LockPreviewSystem(game), _buildings(game.GetGroup(GameMatcher::GolemSpawnBuildIndex())) {}

private:
    void React(GameEntity& user) override {
        for (GameEntity& building : _buildings) {
            // A building that is not coming next loses its preview, and one that is gets it only
            // with index 0. With index 1 or more the value is left alone, and it stays at the
            // false that the view's Init gave it.
            if (!IsComingNext(building, user)) {
                building.ReplaceGolemSpawnPointLockShow(false);
            } else if (building.golemSpawnBuildIndex().value < 1) {
                building.ReplaceGolemSpawnPointLockShow(true);
            }
        }
    }

    GameGroup& _buildings;
};

class PlayerInsideGolemSpawnBuildingReactiveSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    bool Filter(const GameEntity& zone) const override { return zone.isGolemSpawnBuilding() && IsOnSale(zone); }
};

class CheckGolemSpawnBuildingCurrentCurrencyReactiveSystem final : public PurchaseCheck {
public:
    explicit CheckGolemSpawnBuildingCurrentCurrencyReactiveSystem(GameContext& game)
        : PurchaseCheck(game, GameMatcher::GolemSpawnBuilding()) {}
};

/// Owning a golem building puts the next one on sale.
class GolemSpawnBuildingPurchaseReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit GolemSpawnBuildingPurchaseReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BuildPurchased())),
          _buildings(game.GetGroup(GameMatcher::GolemSpawnBuildIndex())) {}

private:
    // The component is also written with false when a building takes its default state, and that
    // must not open the next one.
    bool Filter(const GameEntity& entity) const override {
        return entity.isGolemSpawnBuilding() && entity.buildPurchased().value;
    }

    void React(GameEntity& bought) override {
        const int nextIndex = bought.golemSpawnBuildIndex().value + 1;
        // Searched by index, so the order within the group does not matter: buying index 0 looks
        // for index 1. The last building of the chain finds none, and nothing more happens.
        GameEntity* next = _buildings.Find(
            [nextIndex](const GameEntity& building) { return building.golemSpawnBuildIndex().value == nextIndex; });
        if (!next) return;
        next->ReplaceGolemSpawnBuildReadyForPurchase(true);
        // Readiness is recorded in any case, but a building that is not active yet stays hidden.
        if (next->buildHide().value && next->active().value) next->ReplaceBuildHide(false);
    }

    GameGroup& _buildings;
};

}  // namespace

GolemBuildingSystems::GolemBuildingSystems(Contexts& contexts) {
    Add<GolemSpawnPointLockShowReactiveSystem>(contexts.game);
    Add<PlayerInsideGolemSpawnBuildingReactiveSystem>(contexts.game);
    Add<CheckGolemSpawnBuildingCurrentCurrencyReactiveSystem>(contexts.game);
    Add<GolemSpawnBuildingPurchaseReactiveSystem>(contexts.game);
}
