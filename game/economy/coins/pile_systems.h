/*
 * Coins on the ground are kept in piles, each an entity with a mark that its coins share. The
 * initializers create these entities at startup, and when play starts StartLevelSilverPackSystem
 * requests coins with the right mark. The sorters notice marks that come or go and lay the whole
 * pile out again, so nobody else has to place a piled coin. The gathering systems move marked
 * coins onto the starter pile and give them TransferedMoney, which has a sorter of its own. A
 * pile's count is set separately from its coins, and pickups lower it.
 */
#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/economy/coins/coins.h"
#include "game/economy/coins/pile_views.h"

namespace Coins {

/// Makes the entity of the pile that stands at the scene's `View`.
template <class View, PileMark Mark>
class PileInitializeSystem final : public InitializeSystem {
public:
    explicit PileInitializeSystem(GameContext& game) : _game(game) {}

    void Initialize() override {
        // The scene must already hold a View when the systems are initialized.
        View& view = *FindObjectOfType<View>();
        GameEntity& pile = _game.CreateEntity();
        view.Init(pile);
        pile.isStack(true);
        // Stack, Count and the mark together are what Piles searches for; without one of them the
        // pile would not be found.
        pile.AddComponent(Mark);
        pile.AddCount(0);
        // Decided at compile time, so a View that does not listen for unwrapping needs nothing of
        // the kind.
        if constexpr (std::derived_from<View, IUnwrapListener>) {
            pile.AddUnwrap(true);
            pile.AddUnwrapListener(&view);
        }
    }

private:
    GameContext& _game;
};

using StarterStackMoneyInitializeSystem =
    PileInitializeSystem<StarterMoneyStackView, GameComponentsLookup::StarterMoney>;
using SecondStackMoneyInitializeSystem = PileInitializeSystem<SecondStackView, GameComponentsLookup::SecondMoney>;
using ThirdStackMoneyInitializeSystem = PileInitializeSystem<ThirdStackView, GameComponentsLookup::ThirdMoney>;
using FourthStackMoneyInitializeSystem = PileInitializeSystem<FourthStackView, GameComponentsLookup::FourthMoney>;
using FifthStackMoneyInitializeSystem = PileInitializeSystem<FifthStackView, GameComponentsLookup::FifthMoney>;

/// Fills the piles when play starts. The starter pile only makes up what the hero lacks for the first building.
class StartLevelSilverPackSystem final : public BatchReactiveSystem<GameEntity> {
public:
    StartLevelSilverPackSystem(GameContext& game, const GameConfig& config)
        : BatchReactiveSystem(game, Added(GameMatcher::GameStarted())),
          _game(game),
          _config(config),
          _firstBuildings(game.GetGroup(GameMatcher::AllOf(GameMatcher::Build(), GameMatcher::Active(),
                                                           GameMatcher::BuildPurchased(), GameMatcher::FirstBuild()))) {
    }

private:
    void ReactToAll(EntityBatch<GameEntity> /*games*/) override {
        for (const GameEntity& building : _firstBuildings) {
            // A first building that is already bought needs no silver, so the starter pile gets
            // none. The side piles below are still filled.
            if (building.buildPurchased().value) break;
            // What was paid comes from the save, and must not ask for coins without end.
            const int paid = std::clamp(building.currentCurrency().value, 0, _config.StarterMoneyStackAmount());
            // With an amount of 20, 5 paid and 3 silver owned, 12 coins are requested. With 15 or
            // more owned the result is 0 or less, and Fill does nothing.
            Fill(GameComponentsLookup::StarterMoney,
                 _config.StarterMoneyStackAmount() - paid - Owned(_game, Metal::Silver));
        }
        if (_config.DontSpawnAdditionalStacks) return;
        Fill(GameComponentsLookup::SecondMoney, _config.secondMoneyStackAmount);
        Fill(GameComponentsLookup::ThirdMoney, _config.thirdMoneyStackAmount);
        Fill(GameComponentsLookup::FourthMoney, _config.fourthMoneyStackAmount);
        Fill(GameComponentsLookup::FifthMoney, _config.fifthMoneyStackAmount);
    }

    void Fill(PileMark mark, int amount) const {
        // Returns before the count is touched, so a pile that gets no coins keeps the count it
        // had.
        if (amount < 1) return;
        // The requests carry no position, because the sorter of this mark gives the coins their
        // places.
        for (int i = 0; i < amount; ++i) RequestCoin(_game, Metal::Silver).AddComponent(mark);
        // The count is set at once to the full amount, though the coins themselves come later.
        for (GameEntity& pile : Piles(_game, mark)) pile.ReplaceCount(amount);
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _firstBuildings;
};

/// Stacks the coins that bear `CoinMark` on a pile, gold above silver, whenever one comes or goes.
template <PileMark CoinMark, PileMark Mark = CoinMark>
class PileSortSystem final : public BatchReactiveSystem<GameEntity> {
public:
    // Removal matters as much as arrival, since a coin taken away must not leave a gap. The coins'
    // mark and the pile's can differ: transfered coins are stacked on the starter pile.
    PileSortSystem(GameContext& game, const GameConfig& config)
        : BatchReactiveSystem(game, AddedOrRemoved(Matcher<GameEntity>(CoinMark))),
          _config(config),
          _piles(Piles(game, Mark)),
          _silver(game.GetGroup(Of(Metal::Silver).AllOf(CoinMark))),
          _gold(game.GetGroup(Of(Metal::Gold).AllOf(CoinMark))) {}

private:
    // Piles and requests bear the same marks as coins, and their changes are no reason to sort.
    bool Filter(const GameEntity& coin) const override { return coin.isMoney(); }

    void ReactToAll(EntityBatch<GameEntity> /*coins*/) override {
        for (const GameEntity& pile : _piles) {
            const float silverTop = Stack(_silver, pile, 0);
            // With a coin height of 0.1 and a range of 0.15, three silver coins lie at 0, 0.1 and
            // 0.2, and the first gold coin at 0.35. Without silver, gold starts at 0.15.
            Stack(_gold, pile, silverTop + _config.RangeBetweenStacks());
        }
    }

    /// Returns the height of the last coin, or `bottom` when there is none.
    float Stack(const GameGroup& coins, const GameEntity& pile, float bottom) const {
        float height = bottom;
        // Counting starts again for each metal, so a silver and a gold coin in one pile can have
        // the same index.
        int index = 0;
        for (GameEntity& coin : coins) {
            height = bottom + _config.MoneyHeight() * static_cast<float>(index);
            // Coins that are new to the pile have to be its children before the local height means
            // anything; for the others this does nothing.
            MoveUnder(coin, ObjectOf(pile));
            Place(coin, index++, height);
        }
        // This is where the last coin lies, not its upper side, so the range added for gold has to
        // cover that coin's thickness too.
        return height;
    }

    const GameConfig& _config;
    GameGroup& _piles;
    GameGroup& _silver;
    GameGroup& _gold;
};

using MoneyStarterStackSortSystem = PileSortSystem<GameComponentsLookup::StarterMoney>;
using MoneySecondStackSortSystem = PileSortSystem<GameComponentsLookup::SecondMoney>;
using MoneyThirdStackSortSystem = PileSortSystem<GameComponentsLookup::ThirdMoney>;
using MoneyFourthStackSortSystem = PileSortSystem<GameComponentsLookup::FourthMoney>;
using MoneyFifthStackSortSystem = PileSortSystem<GameComponentsLookup::FifthMoney>;
using TransferedMoneyStackSortSystem =
    PileSortSystem<GameComponentsLookup::TransferedMoney, GameComponentsLookup::StarterMoney>;

/// Gathers the coins that bear a mark into one column on the starter pile, silver first.
class GatherOnStarterPileSystem : public BatchReactiveSystem<GameEntity> {
protected:
    // The trigger and the mark are separate because the cause is an event elsewhere, such as a
    // captured flag, while the coins are found by their own mark.
    GatherOnStarterPileSystem(GameContext& game, const Matcher<GameEntity>& trigger, const Matcher<GameEntity>& mark)
        : BatchReactiveSystem(game, Added(trigger)),
          _piles(Piles(game, GameComponentsLookup::StarterMoney)),
          _silver(game.GetGroup(Of(Metal::Silver).AllOf(mark))),
          _gold(game.GetGroup(Of(Metal::Gold).AllOf(mark))) {}

    void ReactToAll(EntityBatch<GameEntity> /*causes*/) override {
        GameEntity* pile = _piles.First();
        // Without a starter pile the coins stay where they are and keep their marks.
        if (!pile) return;
        int count = 0;
        for (GameEntity& coin : _silver) Gather(coin, *pile, count++);
        // The index runs on from the silver: after three silver coins at 0, 1 and 2, the first
        // gold coin gets 3.
        for (GameEntity& coin : _gold) Gather(coin, *pile, count++);
        // The count is replaced by the number of coins gathered, not added to, and becomes 0 when
        // there are none.
        pile->ReplaceCount(count);
    }

private:
    static void Gather(GameEntity& coin, const GameEntity& pile, int index) {
        MoveUnder(coin, ObjectOf(pile));
        // The height follows from the coin's own size: at a size of 0.1, index 3 lies at 0.3, with
        // no gap between the metals.
        Place(coin, index, coin.moneySize().value * static_cast<float>(index));
        // From now on StackCollectedByPlayerSystem may take the coin, and
        // MoneyCollectedByPlayerSystem leaves it alone.
        coin.isTransferedMoney(true);
        // Otherwise taking the coin later would count against a chest instead of the starter pile.
        coin.isChestMoney(false);
        // A side mark left on would let that pile's sorter pull the coin back.
        for (const PileMark mark : kSidePileMarks) Unmark(coin, mark);
        // Coins that are visible already are not changed by this.
        ObjectOf(coin).SetActive(true);
    }

    GameGroup& _piles;
    GameGroup& _silver;
    GameGroup& _gold;
};

/// When the flag is captured, every loose coin is carried over to the next stage.
class MoneyTransformToNextLevelReactSystem final : public GatherOnStarterPileSystem {
public:
    explicit MoneyTransformToNextLevelReactSystem(GameContext& game)
        : GatherOnStarterPileSystem(game, GameMatcher::CapturedWinFlag(), GameMatcher::UnStackedMoney()) {}

private:
    // The batch is passed on for form; the base class works from its groups and does not look at
    // the flags.
    void ReactToAll(EntityBatch<GameEntity> flags) override {
        Dbg::Log("Money Transfered");
        GatherOnStarterPileSystem::ReactToAll(flags);
    }
};

/// Carried-over coins come out of the save hidden, and show when play starts.
class MoneyTransformToStarterStackFromTransferedPileReactSystem final : public GatherOnStarterPileSystem {
public:
    // These coins bear the mark already, so gathering leaves it as it is and serves to place them,
    // count them and show them.
    explicit MoneyTransformToStarterStackFromTransferedPileReactSystem(GameContext& game)
        : GatherOnStarterPileSystem(game, GameMatcher::GameStarted(), GameMatcher::TransferedMoney()) {}
};

}  // namespace Coins
