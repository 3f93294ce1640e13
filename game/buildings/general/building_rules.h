#pragma once

#include "game/core/prelude.h"
#include "game/economy/spending/spend_tick.h"

// Rules that several kinds of building share.

inline bool IsOnSale(const GameEntity& building) {
    return !building.buildPurchased().value && !building.buildHide().value;
}

/// Completes the purchase of one kind of building once its price is paid.
class PurchaseCheck : public ReactiveSystem<GameEntity> {
protected:
    PurchaseCheck(GameContext& game, const Matcher<GameEntity>& kind)
        : ReactiveSystem(game, Added(GameMatcher::CurrentCurrency())), _kind(game.GetGroup(kind)) {}

private:
    bool Filter(const GameEntity& entity) const final {
        return _kind.Contains(entity) && !entity.buildPurchased().value;
    }

    void React(GameEntity& building) final {
        // A saved amount may lie above a price that has since been lowered.
        if (building.currentCurrency().value < building.buildPrice().value) return;
        building.ReplaceBuildPurchased(true);
        building.isBuildPurchase(true);
    }

    GameGroup& _kind;
};

inline bool IsFirstBuildingBought(GameContext& game) {
    const GameEntity* first = game.GetGroup(GameMatcher::AllOf(GameMatcher::Build(), GameMatcher::FirstBuild(),
                                                               GameMatcher::BuildPurchased()))
                                  .First();
    return first && first->buildPurchased().value;
}

/// Whether the hero's next level unlocks the zone, and the cap lets him reach it.
inline bool OpensAtNextLevel(const GameEntity& zone, const GameEntity& user) {
    const int level = user.userDataPlayerLevel().value;
    return level != user.userDataMaxPlayerLevelOnGameLevel().value && zone.playerLevelForActive().value - 1 == level;
}

/// The base of the systems that put a lock sign on the building that the next hero level opens.
class LockPreviewSystem : public ReactiveSystem<GameEntity> {
public:
    explicit LockPreviewSystem(GameContext& game)
        : ReactiveSystem(game,
                         {Added(GameMatcher::UserDataPlayerLevel()), Added(GameMatcher::UserDataGameLevelNumber())}),
          _game(game) {}

protected:
    bool IsComingNext(const GameEntity& building, const GameEntity& user) const {
        return OpensAtNextLevel(building, user) && IsFirstBuildingBought(_game);
    }

private:
    bool Filter(const GameEntity& entity) const final { return entity.isUserData(); }

    GameContext& _game;
};
