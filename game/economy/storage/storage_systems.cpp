#include "game/economy/storage/storage_systems.h"

#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/economy/coins/coins.h"
#include "game/economy/spending/spend_tick.h"
#include "game/flow/user_data/progress_limits.h"

namespace {

bool IsShownStorage(const GameEntity& entity) {
    return entity.isStorage() && entity.setActive().value;
}

/// The storage appears with the second level.
class InitializeStorageSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit InitializeStorageSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::VillagerCounter())),
          _game(game),
          _storages(game.GetGroup(GameMatcher::Storage())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*stages*/) override {
        if (_game.userDataEntity()->userDataGameLevelNumber().value < 1) return;
        for (GameEntity& storage : _storages) {
            if (!storage.setActive().value) storage.ReplaceSetActive(true);
        }
    }

    GameContext& _game;
    GameGroup& _storages;
};

/// Notices the hero on the storage's two pads. The one that he steps on first decides the whole visit.
class StorageMoneySystem final : public ExecuteSystem {
public:
    explicit StorageMoneySystem(GameContext& game)
        : _heroes(game.GetGroup(GameMatcher::Player())), _storages(game.GetGroup(GameMatcher::Storage())) {}

    void Execute() override {
        for (const GameEntity& hero : _heroes) {
            for (GameEntity& storage : _storages) {
                if (storage.setActive().value) Notice(storage, PositionOf(hero));
            }
        }
    }

private:
    static void Notice(GameEntity& storage, Vector3 hero) {
        const bool isOnInput = GameTools::IsInFlatArea(hero, storage.inputAreaBounds().value);
        const bool isInside = isOnInput || GameTools::IsInFlatArea(hero, storage.outputAreaBounds().value);
        if (isInside && storage.isPlayerInsideDetectionArea()) return;
        storage.isStorageOutputProcess(isInside && !isOnInput);
        storage.isPlayerInsideDetectionArea(isInside);
    }

    GameGroup& _heroes;
    GameGroup& _storages;
};

/// Only a damaged or edited save holds a count beyond what the storage holds, and the storage would pay out coins that
/// were never put in: the count is brought into range, as the purse is, before any rule reads it.
class LimitLoadedStorageSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit LimitLoadedStorageSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::LoadingDataSuccessful())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isStorage(); }

    void React(GameEntity& storage) override {
        const int count = storage.storageItemCount().value;
        const int limited = Core::UserData::LimitSaved("storage count", count, 0, storage.storageMaxCount().value);
        if (limited != count) storage.ReplaceStorageItemCount(limited);
    }
};

class CheckStorageCapacitySystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckStorageCapacitySystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::StorageItemCount())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isStorage(); }

    void React(GameEntity& storage) override {
        const int count = storage.storageItemCount().value;
        storage.isStorageFull(count >= storage.storageMaxCount().value);
        storage.isStorageEmpty(count < 1);
    }
};

class PlayerInsideStorageInputAreaSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    bool Filter(const GameEntity& zone) const override { return IsShownStorage(zone) && !zone.isStorageFull(); }
};

class PlayerInsideOutputAreaSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    bool Filter(const GameEntity& zone) const override {
        return IsShownStorage(zone) && !zone.isStorageEmpty() && zone.isStorageOutputProcess();
    }
};

/// Hands out one loose coin, which counts when the hero picks it up.
class PickupStorageMoney final : public ReactiveSystem<GameEntity> {
public:
    explicit PickupStorageMoney(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::GivePlayerSilver())), _game(game) {}

private:
    static constexpr Vector3 kOutlet{-1, 1, 0};

    bool Filter(const GameEntity& zone) const override { return IsShownStorage(zone); }

    void React(GameEntity& storage) override {
        GameEntity& request = RequestCoin(_game, Metal::Silver);
        request.isStorageSilver(true);
        request.isUnStackedMoney(true);
        request.AddPosition(PositionOf(storage) + kOutlet);
        storage.ReplaceStorageItemCount(storage.storageItemCount().value - 1);
        storage.isTimerMoveCurrencyStart(true);
    }

    GameContext& _game;
};

/// Asks in every frame for the lid to be up while the hero is there and down while he is not, until it is so.
class StorageAnimationsReactSystem final : public ExecuteSystem {
public:
    explicit StorageAnimationsReactSystem(GameContext& game) : _storages(game.GetGroup(GameMatcher::Storage())) {}

    void Execute() override {
        for (GameEntity& storage : _storages) {
            const bool isVisited = storage.isPlayerInsideDetectionArea();
            if (isVisited && storage.isStorageChestClosed()) return storage.playStorageOpenAnimation(true);
            if (!isVisited && storage.isStorageChestOpen()) return storage.playStorageCloseAnimation(true);
        }
    }

private:
    GameGroup& _storages;
};

}  // namespace

StorageSystems::StorageSystems(Contexts& contexts) {
    Add<LimitLoadedStorageSystem>(contexts.game);  // first, so that no rule sees a count it cannot hold
    Add<InitializeStorageSystem>(contexts.game);
    Add<StorageMoneySystem>(contexts.game);
    Add<CheckStorageCapacitySystem>(contexts.game);
    Add<PlayerInsideStorageInputAreaSystem>(contexts.game);
    Add<PlayerInsideOutputAreaSystem>(contexts.game);
    Add<PickupStorageMoney>(contexts.game);
    Add<StorageAnimationsReactSystem>(contexts.game);
}
