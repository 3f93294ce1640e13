/*
 * Decides whether the player gets gold from chests, in three steps that wake one another through
 * components. A captured winner flag leads to a check, the check stores the unpaid share of the
 * upgrade cost as a percentage, and that percentage switches the help on or off. The chest systems
 * read the result from the user's entity. Where a step is skipped, the earlier decision stands.
 */
#include "game/economy/chests/help_with_gold_for_user_reactive_systems.h"

#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/flow/levels/game_levels_config.h"

namespace {

/// Asks for a check after the first stage of each level but the first two.
class StartCheckPlayerLevelAndGoldReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit StartCheckPlayerLevelAndGoldReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::CapturedWinnerFlag())),
          _game(game),
          _table(ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>()) {}

private:
    static constexpr int kFirstCheckedLevel = 2;

    // Looks at the user and not at the request, so the requests of a batch pass or fail together.
    bool Filter(const GameEntity& /*request*/) const override {
        const GameEntity& user = *_game.userDataEntity();
        return user.userDataGameLevelNumber().value >= kFirstCheckedLevel && user.userDataGameLevelStage().value == 0;
    }

    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        // One check is enough for the whole batch. With 10 rows in the table, the number 9 still
        // gets one and 10 does not.
        if (_game.userDataEntity()->userDataGameLevelNumberAnalytic().value < _table.RowCount())
            _game.CreateEntity().isCheckPlayerLevelAndGold(true);
    }

    GameContext& _game;
    const GameLevelsConfigData& _table;
};

/// Works out how much of the gold that the level's cap costs is still unpaid, in per cent.
class CheckPlayerLevelAndGoldReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit CheckPlayerLevelAndGoldReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::CheckPlayerLevelAndGold())),
          _game(game),
          _zones(game.GetGroup(GameMatcher::PlayerUpgradeZone())) {}

private:
    bool Filter(const GameEntity& /*request*/) const override {
        return !_game.userDataEntity()->userDataGameLoop().value;
    }

    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        const GameEntity* zone = _zones.First();
        // Without an upgrade zone there are no prices, and the stored percentage stays as it was.
        if (!zone) return;
        GameEntity& user = *_game.userDataEntity();
        const std::vector<int>& prices = zone->playerUpgradeZoneNextLevelMultiplyList().value;
        const float total = CostOfLevel(prices, user.userDataMaxPlayerLevelOnGameLevel().value);
        // What already lies in the zone counts as paid. With prices {0, 100, 200, 300} and a cap
        // of level 4 the total is 600. A player at level 3 with 60 in the zone has paid 360, so 40
        // per cent is lacking.
        const float paid =
            CostOfLevel(prices, user.userDataPlayerLevel().value) + static_cast<float>(zone->currentCurrency().value);
        // Where there is nothing to buy nothing is lacking, and the threshold is always above 0.
        user.ReplaceUserDataPercentOfLoosedGold(total > 0 ? (total - paid) / total * 100 : 0);
    }

    /// From level 1. Levels beyond the list cost its last price.
    static float CostOfLevel(const std::vector<int>& prices, int level) {
        // AtLevel must not be given an empty table.
        if (prices.empty()) return 0;
        float cost = 0;
        // The price at index `from` leads to the level after it, so entry 0 isn't used when there
        // are more. With {0, 100, 200}, level 5 costs 100 + 200 + 200 + 200 = 700.
        for (int from = 1; from < level; ++from) cost += static_cast<float>(AtLevel(prices, from));
        return cost;
    }

    GameContext& _game;
    GameGroup& _zones;
};

class CheckUserDataPercentOfLoosedGoldReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckUserDataPercentOfLoosedGoldReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::UserDataPercentOfLoosedGold())),
          _config(ConfigsCatalogsManager::GetConfig<GameConfig>()) {}

private:
    void React(GameEntity& user) override {
        // Reaching the threshold is enough: at a threshold of 40, exactly 40 turns the help on.
        // Anything lower turns it off again.
        user.ReplaceUserDataHelpToPlayerWithGold(user.userDataPercentOfLoosedGold().value >=
                                                 _config.percentOfLoosedGold);
    }

    const GameConfig& _config;
};

}  // namespace

// Listed in the order of the chain, each system reacting to what the one before it writes.
HelpWithGoldForUserReactiveSystems::HelpWithGoldForUserReactiveSystems(Contexts& contexts) {
    Add<StartCheckPlayerLevelAndGoldReactiveSystem>(contexts.game);
    Add<CheckPlayerLevelAndGoldReactiveSystem>(contexts.game);
    Add<CheckUserDataPercentOfLoosedGoldReactiveSystem>(contexts.game);
}
