#include "game/buildings/spawning/bot_spawn_building_systems.h"

#include "game/buildings/general/building_rules.h"

namespace {

class BotSpawnPointLockShowReactiveSystem final : public LockPreviewSystem {
public:
    explicit BotSpawnPointLockShowReactiveSystem(GameContext& game)
        : LockPreviewSystem(game), _spawnPoints(game.GetGroup(GameMatcher::BotSpawnPointIndex())) {}

private:
    void React(GameEntity& user) override {
        const bool isPastFirstLevel = user.userDataGameLevelNumber().value > 0;
        for (GameEntity& spawnPoint : _spawnPoints)
            spawnPoint.ReplaceBotSpawnPointLockShow(isPastFirstLevel && IsComingNext(spawnPoint, user));
    }

    GameGroup& _spawnPoints;
};

class PlayerInsideBotSpawnBuildReactiveSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    bool Filter(const GameEntity& zone) const override { return zone.isBotSpawnPoint() && IsOnSale(zone); }
};

class CheckBotSpawnPointCurrentCurrencyReactiveSystem final : public PurchaseCheck {
public:
    explicit CheckBotSpawnPointCurrentCurrencyReactiveSystem(GameContext& game)
        : PurchaseCheck(game, GameMatcher::BotSpawnPoint()) {}
};

/// Reserves a wait point for a unit that comes at once: its training counts as done.
class InstantUnitSystem : public ReactiveSystem<GameEntity> {
protected:
    InstantUnitSystem(GameContext& game, const Matcher<GameEntity>& occasion)
        : ReactiveSystem(game, Added(occasion)), _waitPoints(game.GetGroup(GameMatcher::BotWaitPoint())) {}

private:
    void React(GameEntity& building) final {
        if (building.isBotSpawnPoint()) {
            Reserve(building, UnitType::warrior);
        } else if (building.isGolemSpawnBuilding() && !building.golemSpawned().value) {
            if (Reserve(building, UnitType::Golem)) building.ReplaceGolemSpawned(true);
        }
    }

    bool Reserve(GameEntity& building, UnitType type) const {
        GameEntity* point = _waitPoints.Find([type](const GameEntity& candidate) {
            return candidate.botWaitPointPositionEmpty().value && !candidate.botWaitPointHide().value &&
                   candidate.botWaitPointUnitType().value == type;
        });
        if (!point) return false;
        building.ReplaceBotSpawnPointTargetPointForBot(point->botWaitPointGameObject().value);
        building.ReplaceBotSpawnPointTargetPointForBotIndex(point->botWaitPointIndexPoint().value);
        building.ReplaceBotSpawnPointSpawnTimer(building.botSpawnPointSpawnTime().value);
        point->ReplaceBotWaitPointPositionEmpty(false);
        return true;
    }

    GameGroup& _waitPoints;
};

/// Serves the golem buildings too, a frame after their purchase, when their wait point has opened.
class BotSpawnPointPurchaseReactiveSystems final : public InstantUnitSystem {
public:
    explicit BotSpawnPointPurchaseReactiveSystems(GameContext& game)
        : InstantUnitSystem(game, GameMatcher::BuildPurchase()) {}
};

class ForVideoCreateSecondBotReactiveSystem final : public InstantUnitSystem {
public:
    explicit ForVideoCreateSecondBotReactiveSystem(GameContext& game)
        : InstantUnitSystem(game, GameMatcher::ForVideoCreateSecondBot()) {}

private:
    bool Filter(const GameEntity& building) const override { return building.forVideoCreateSecondBot().value; }
};

}  // namespace

BotSpawnBuildingSystems::BotSpawnBuildingSystems(Contexts& contexts) {
    Add<BotSpawnPointLockShowReactiveSystem>(contexts.game);
    Add<PlayerInsideBotSpawnBuildReactiveSystem>(contexts.game);
    Add<CheckBotSpawnPointCurrentCurrencyReactiveSystem>(contexts.game);
    Add<BotSpawnPointPurchaseReactiveSystems>(contexts.game);
    Add<ForVideoCreateSecondBotReactiveSystem>(contexts.game);
}
