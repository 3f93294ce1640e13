/*
 * Once a frame these systems look for coins around the living hero and send them to his back. The
 * base class supplies the hero's position and radius, and each subclass decides which coins
 * qualify and how many go at once: loose coins all together, piled coins one by one. For piled
 * coins the pile or chest is counted down as well. Take then swaps the coin's marks and raises the
 * owned count, so a coin is counted when it sets out and not when it arrives.
 */
#pragma once

#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/economy/coins/coins.h"

namespace Coins {

/// A way in which the living hero picks coins up.
class PickupSystem : public ExecuteSystem {
public:
    void Execute() final {
        // The group holds living heroes with a radius, so nothing is collected after his death.
        for (const GameEntity& hero : _heroes) Collect({PositionOf(hero), hero.playerCollectMoneyRadius().value});
    }

protected:
    struct Reach {
        bool Holds(const GameEntity& coin) const { return GameTools::IsInRange(center, PositionOf(coin), radius); }

        Vector3 center;
        float radius = 0;
    };

    explicit PickupSystem(GameContext& game)
        : _game(game),
          _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Alive(),
                                                   GameMatcher::PlayerCollectMoneyRadius()))) {}

    virtual void Collect(const Reach& reach) = 0;

    /// Sends the coin to the back and counts it. No mark stays on it by which a pickup could find it again.
    void Take(GameEntity& coin) const {
        // This mark hands the coin on for its way to the back, and also takes it out of the pile
        // candidates below. The side pile marks are not cleared here; SidePilePickupSystem removes
        // its own.
        coin.isRelocatingMoney(true);
        coin.isUnStackedMoney(false);
        coin.isStarterMoney(false);
        coin.isTransferedMoney(false);
        coin.isSilverForConvertor(false);
        coin.isChestMoney(false);
        coin.isMoneyInsideChest(false);
        ChangeOwned(_game, MetalOf(coin), 1);
    }

    static bool IsAnyWithin(const Reach& reach, const GameGroup& coins) {
        // One coin within reach opens the whole pile, so its top can be taken even when it is
        // higher than the radius.
        return coins.Find([&reach](const GameEntity& coin) { return reach.Holds(coin); }) != nullptr;
    }

    /// The last coin that has been given a place, which is usually the top one; it need not be within reach.
    static GameEntity* LastLaidOut(const GameGroup& coins) {
        GameEntity* last = nullptr;
        for (GameEntity& coin : coins) {
            // The order of the group decides, not the index: if coins come with indexes 0, 2 and
            // 1, the one with 1 is returned. A coin without an index has not been sorted into a
            // pile yet and is skipped.
            if (coin.hasIndex() && coin.index().value >= 0) last = &coin;
        }
        return last;
    }

private:
    GameContext& _game;
    GameGroup& _heroes;
};

/// Takes every loose coin within reach at once, when its hop is over.
class MoneyCollectedByPlayerSystem final : public PickupSystem {
public:
    // Gold must be unstacked, while silver may instead come from the convertor. The dropped marks
    // keep out coins that are still in the air.
    explicit MoneyCollectedByPlayerSystem(GameContext& game)
        : PickupSystem(game),
          _gold(game.GetGroup(
              Loose(Metal::Gold).AllOf(GameMatcher::UnStackedMoney()).NoneOf(GameMatcher::DroppedGoldMoney()))),
          _silver(game.GetGroup(Loose(Metal::Silver)
                                    .AnyOf(GameMatcher::SilverForConvertor(), GameMatcher::UnStackedMoney())
                                    .NoneOf(GameMatcher::DroppedSilverMoney()))) {}

private:
    static Matcher<GameEntity> Loose(Metal metal) {
        // Starter, transfered, chest and side pile coins belong to the systems below, which also
        // lower a count. Taken here, they would leave that count too high.
        return OffSidePiles(Of(metal).NoneOf(GameMatcher::StarterMoney(), GameMatcher::ChestMoney(),
                                             GameMatcher::MoneyUncollectable(), GameMatcher::PlayerMoneyDrop(),
                                             GameMatcher::TransferedMoney()));
    }

    void Collect(const Reach& reach) override {
        for (const GameGroup* coins : {&_gold, &_silver}) {
            for (GameEntity& coin : *coins) {
                // Take clears both UnStackedMoney and SilverForConvertor, so a silver coin with
                // both marks still counts once.
                if (reach.Holds(coin)) Take(coin);
            }
        }
    }

    GameGroup& _gold;
    GameGroup& _silver;
};

/// Takes one silver and one gold coin a frame from the starter pile and the chests together.
class StackCollectedByPlayerSystem final : public PickupSystem {
public:
    // Only the silver is kept off the side piles, since their own systems take silver alone.
    explicit StackCollectedByPlayerSystem(GameContext& game)
        : PickupSystem(game),
          _silver(game.GetGroup(OffSidePiles(Candidates(Metal::Silver)))),
          _gold(game.GetGroup(Candidates(Metal::Gold))),
          _starterPiles(Piles(game, GameComponentsLookup::StarterMoney)),
          _openChests(game.GetGroup(GameMatcher::AllOf(
              GameMatcher::Stack(), GameMatcher::ChestMoney(), GameMatcher::Count(), GameMatcher::Open(),
              GameMatcher::ChestSilverCount(), GameMatcher::ChestGoldCount()))) {}

private:
    static Matcher<GameEntity> Candidates(Metal metal) {
        return Of(metal)
            .AnyOf(GameMatcher::ChestMoney(), GameMatcher::StarterMoney(), GameMatcher::TransferedMoney())
            .NoneOf(GameMatcher::RelocatingMoney(), GameMatcher::MoneyUncollectable());
    }

    void Collect(const Reach& reach) override {
        // TakeOne also returns true when no silver is within reach, so a pile of nothing but gold
        // still yields a coin. Gold waits only while there is silver in reach that has not been
        // laid out.
        if (TakeOne(reach, _silver)) TakeOne(reach, _gold);
    }

    /// False if coins are within reach but none is laid out yet.
    bool TakeOne(const Reach& reach, const GameGroup& candidates) const {
        // The candidate merely proves that the hero is close enough. The coin that leaves is the
        // last one laid out in the whole group.
        for (const GameEntity& candidate : candidates) {
            if (!reach.Holds(candidate)) continue;
            GameEntity* coin = LastLaidOut(candidates);
            if (!coin) return false;
            // With no open chest there is no count from which this coin could be taken.
            if (coin->isChestMoney() && _openChests.empty()) {
                // It stays where it is, and is no candidate for the rest of the frame.
                coin->isRelocatingMoney(true);
                coin->isUnStackedMoney(false);
                continue;
            }
            // This has to come before Take, which clears ChestMoney, the mark that tells CountOut
            // whether a chest or the starter pile gave the coin.
            CountOut(*coin);
            Take(*coin);
            break;
        }
        return true;
    }

    void CountOut(const GameEntity& coin) const {
        if (!coin.isChestMoney()) {
            // Transfered coins lie on the starter pile too, so they are counted there.
            for (GameEntity& pile : _starterPiles) pile.ReplaceCount(pile.count().value - 1);
            return;
        }
        for (GameEntity& chest : _openChests) {
            chest.ReplaceCount(chest.count().value - 1);
            if (coin.isGold()) chest.ReplaceChestGoldCount(chest.chestGoldCount().value - 1);
            if (coin.isSilver()) chest.ReplaceChestSilverCount(chest.chestSilverCount().value - 1);
            // A chest at 2 drops to 1 and stays as it is; at 1 it drops to 0 and turns from full
            // to empty.
            if (chest.count().value > 0) continue;
            chest.isChestIsEmpty(true);
            chest.isChestIsFull(false);
        }
    }

    GameGroup& _silver;
    GameGroup& _gold;
    GameGroup& _starterPiles;
    GameGroup& _openChests;
};

/// Takes one coin a frame from a side pile.
template <PileMark Mark>
class SidePilePickupSystem final : public PickupSystem {
public:
    // Mark is passed as the exception as well, because a matcher that both required and excluded
    // it would find nothing.
    explicit SidePilePickupSystem(GameContext& game)
        : PickupSystem(game),
          _coins(game.GetGroup(OffSidePiles(Of(Metal::Silver)
                                                .AllOf(Mark)
                                                .NoneOf(GameMatcher::RelocatingMoney(),
                                                        GameMatcher::MoneyUncollectable(), GameMatcher::StarterMoney()),
                                            Mark))),
          _piles(Piles(game, Mark)) {}

private:
    void Collect(const Reach& reach) override {
        // A null result covers two cases, a hero too far away and coins not laid out yet, and both
        // leave the count alone.
        GameEntity* coin = IsAnyWithin(reach, _coins) ? LastLaidOut(_coins) : nullptr;
        if (!coin) return;
        for (GameEntity& pile : _piles) {
            if (Mark == GameComponentsLookup::SecondMoney) Dbg::Log(fmt::format("{0}", _piles.count()));
            pile.ReplaceCount(pile.count().value - 1);
        }
        Take(*coin);
        // Besides hiding the coin from this system, losing the mark makes PileSortSystem restack
        // the rest.
        Unmark(*coin, Mark);
    }

    GameGroup& _coins;
    GameGroup& _piles;
};

using SecondStackCollectedByPlayerSystem = SidePilePickupSystem<GameComponentsLookup::SecondMoney>;
using ThirdStackCollectedByPlayerSystem = SidePilePickupSystem<GameComponentsLookup::ThirdMoney>;
using FourthStackCollectedByPlayerSystem = SidePilePickupSystem<GameComponentsLookup::FourthMoney>;
using FifthStackCollectedByPlayerSystem = SidePilePickupSystem<GameComponentsLookup::FifthMoney>;

}  // namespace Coins
