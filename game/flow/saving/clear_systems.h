#pragma once

#include "game/core/prelude.h"

/// The rules that empty the lists of the battlefield. None asks for a save: what ends a battle, a stage or a level
/// does.
namespace Saving {

class ClearsaveUnitsAfterBattleEndReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit ClearsaveUnitsAfterBattleEndReactiveSystem(Contexts& contexts)
        : BatchReactiveSystem(contexts.game, Added(GameMatcher::BattleEnd())), _game(contexts.game) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*ends*/) override { _game.userDataEntity()->ReplaceListOfAliveBot({}); }

    GameContext& _game;
};

/// Empties the lists that these setters write when the player leaves the victory screen.
template <auto... Replace>
class ClearOnCompleteLevelSystem final : public BatchReactiveSystem<StateEntity> {
public:
    explicit ClearOnCompleteLevelSystem(Contexts& contexts)
        : BatchReactiveSystem(contexts.state, Added(StateMatcher::CompleteLevel())), _game(contexts.game) {}

private:
    void ReactToAll(EntityBatch<StateEntity> /*transitions*/) override {
        ((_game.userDataEntity()->*Replace)({}), ...);
    }

    GameContext& _game;
};

using ClearListOfBotsReactiveSystem = ClearOnCompleteLevelSystem<&GameEntity::ReplaceListOfAliveBot>;
using ClearListOfEnemyReactiveSystem = ClearOnCompleteLevelSystem<&GameEntity::ReplaceListOfDeathEnemy>;
using ClearListOfVillagerReactiveSystem = ClearOnCompleteLevelSystem<&GameEntity::ReplaceListOfFreeVillagers>;
/// A new level starts without any coin, the carried-over ones included.
using ClearListOfMoneyReactiveSystem =
    ClearOnCompleteLevelSystem<&GameEntity::ReplaceListOfMoney, &GameEntity::ReplaceListOfTransferedMoney>;

/// A captured flag leaves nothing of its stage but the coins that are carried over.
class ClearAllSavableListReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit ClearAllSavableListReactiveSystem(Contexts& contexts)
        : BatchReactiveSystem(contexts.game, AddedOrRemoved(GameMatcher::CapturedWinnerFlag())),
          _game(contexts.game),
          _restoredUnits(contexts.game.GetGroup(GameMatcher::SavedUnit())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        GameEntity& user = *_game.userDataEntity();
        user.ReplaceListOfAliveBot({});
        user.ReplaceListOfDeathEnemy({});
        user.ReplaceListOfFreeVillagers({});
        user.ReplaceListOfEmptyChests({});
        user.ReplaceListOfMoney({});
        for (GameEntity& unit : _restoredUnits) unit.isGameLevelCleanup(true);
    }

    GameContext& _game;
    GameGroup& _restoredUnits;
};

}  // namespace Saving
