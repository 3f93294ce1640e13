/*
 * Sells the buildings that train bots and gives a bought one its first unit without a wait.
 * Preview, coin tick and purchase check come from shared bases, to which this code adds the kind
 * of building and the condition for a sale. A purchase, or the request for a second bot, then
 * leads to InstantUnitSystem, which reserves the wait point.
 */
#include "game/buildings/spawning/bot_spawn_building_systems.h"

#include "game/buildings/general/building_rules.h"
#include "game/buildings/wait_areas/wait_points.h"

namespace {

class BotSpawnPointLockShowReactiveSystem final : public LockPreviewSystem {
public:
    explicit BotSpawnPointLockShowReactiveSystem(GameContext& game)
        : LockPreviewSystem(game), _spawnPoints(game.GetGroup(GameMatcher::BotSpawnPointIndex())) {}

private:
    void React(GameEntity& user) override {
        // On game level 0 no preview is shown. Each spawn point is rewritten on every run, so an
        // outdated preview goes off as well.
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
        : ReactiveSystem(game, Added(occasion)), _game(game) {}

private:
    // Final, so derived systems choose only the occasion and the filter. The building's whole
    // spawn time is passed as the time trained: with a setting of 8 seconds, 8 of 8 have gone by.
    void React(GameEntity& building) final {
        // A purchase can come from other kinds of building too, and those get no unit.
        if (building.isBotSpawnPoint() || building.isGolemSpawnBuilding())
            ReserveWaitPoint(_game, building, building.botSpawnPointSpawnTime().value);
    }

    GameContext& _game;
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
    // Writing false triggers the system as well, which happens whenever the default state is
    // applied, so the value decides.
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
