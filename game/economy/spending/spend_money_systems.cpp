/*
 * Moves coins from the hero to the zone he stands in, one for each tick. A zone asks for a tick, a
 * system for that kind of zone puts a timer on the hero, the timer runs down and flags the zone
 * for a check, and the check picks the coin to move. The paying systems carry that out and ask for
 * the next tick, which closes the loop. It ends when he leaves, runs out of coins or the zone
 * wants no more.
 */
#include "game/economy/spending/spend_money_systems.h"

#include "game/economy/coins/coins.h"

namespace {

// Walks the whole group and gives null when it is empty, which callers read as no zone or no hero.
GameEntity* Last(const GameGroup& group) {
    GameEntity* last = nullptr;
    for (GameEntity& entity : group) last = &entity;
    return last;
}

/// Entering a zone asks for its first tick. Each kind of zone has a system of its own that grants or refuses it.
class PlayerInsideDetectedAreaReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideDetectedAreaReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::PlayerInsideDetectionArea())) {}

private:
    bool Filter(const GameEntity& zone) const override { return zone.isEnabled(); }
    void React(GameEntity& zone) override { zone.isTimerMoveCurrencyStart(true); }
};

/// Counts the hero's tick down, and drops it when he stands in no zone.
class TimerMoveCurrencyReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit TimerMoveCurrencyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::TimerMoveCurrency())),
          _enteredZones(game.GetGroup(GameMatcher::PlayerInsideDetectionArea())) {}

private:
    // The timer may be gone by the time its addition is handled, and React reads it.
    bool Filter(const GameEntity& hero) const override { return hero.hasTimerMoveCurrency(); }

    void React(GameEntity& hero) override {
        GameEntity* zone = Last(_enteredZones);
        if (!zone) return hero.RemoveTimerMoveCurrency();
        // Replacing the timer wakes this system again, so the countdown keeps itself going. From
        // 0.1 with frames of 0.04 seconds it goes to 0.06, 0.02 and -0.02, and the third run ends
        // the tick.
        hero.ReplaceTimerMoveCurrency(hero.timerMoveCurrency().vlaue - Time::DeltaTime());
        if (hero.timerMoveCurrency().vlaue > 0) return;
        // The timer goes before the check is made, since SpendTickStarter gives one only to a hero
        // who has none. A spent timer left on him would block the next tick.
        hero.RemoveTimerMoveCurrency();
        zone->toDoCheckSpendCurrency(true);
    }

    GameGroup& _enteredZones;
};

/// Decides, at the end of a tick, which coin changes hands. When none does no further tick starts, and the zone is
/// done with the hero until he enters it again.
class CheckSpendCurrencyReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit CheckSpendCurrencyReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::CheckSpendCurrency())),
          _game(game),
          _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    /// `Stop` leaves the remaining zones of the frame unasked too.
    enum class Decision { SpendGold, SpendSilver, PutSilver, GivePlayerSilver, Pass, Stop };

    void ReactToAll(EntityBatch<GameEntity> zones) override {
        const GameEntity* hero = Last(_heroes);
        if (!hero) return;
        // A moving hero pays nothing, but another tick is asked for so that the check comes round
        // again. One zone is enough to ask, as the timer sits on the hero.
        if (!hero->isStopped()) return zones.front().isTimerMoveCurrencyStart(true);
        for (GameEntity& zone : zones) {
            const Decision decision = Decide(zone);
            if (decision == Decision::Stop) return;
            if (decision == Decision::SpendGold) zone.isSpendGold(true);
            if (decision == Decision::SpendSilver) zone.isSpendSilver(true);
            if (decision == Decision::PutSilver) zone.isPutSilver(true);
            if (decision == Decision::GivePlayerSilver) zone.isGivePlayerSilver(true);
        }
    }

    // The first kind that matches wins, so the order matters for a zone of more than one kind. An
    // armoury takes silver towards its price until it is bought, and into its stock after that.
    Decision Decide(const GameEntity& zone) const {
        if (zone.isPlayerUpgradeZone()) return PayIf(CanLevelUp(), Decision::SpendGold);
        if (zone.isBotSpawnPoint()) return PayIf(!zone.buildPurchased().value, Decision::SpendSilver);
        if (zone.isBuildUpgradeZone()) return PayIf(zone.availableUpgrade().value, Decision::SpendSilver);
        if (zone.isConvertor()) return PayIf(zone.availableConvertor().value, Decision::SpendGold);
        if (zone.isStorage()) return DecideAtStorage(zone);
        if (zone.isArmoury() && zone.buildPurchased().value)
            return PayIf(!zone.armouryFullResource().value, Decision::PutSilver);
        if ((zone.isArmoury() || zone.isGolemSpawnBuilding()) && !zone.buildPurchased().value)
            return PayIf(true, Decision::SpendSilver);
        return Decision::Pass;
    }

    Decision DecideAtStorage(const GameEntity& storage) const {
        // Taking silver out needs no coin in the purse, so PayIf is not asked. An empty or full
        // storage passes, and the zones after it still get their turn.
        if (storage.isStorageOutputProcess())
            return storage.isStorageEmpty() ? Decision::Pass : Decision::GivePlayerSilver;
        return storage.isStorageFull() ? Decision::Pass : PayIf(true, Decision::PutSilver);
    }

    bool CanLevelUp() const {
        const GameEntity& user = *_game.userDataEntity();
        // No gold is taken at the level cap, nor while the level-up animation plays.
        return !user.userDataMaxPlayerLevelReached().value && !user.playerLevelUpPlayAnimation().value;
    }

    /// The payment, if the zone wants it and the player can afford it.
    Decision PayIf(bool isWanted, Decision payment) const {
        const Metal metal = payment == Decision::SpendGold ? Metal::Gold : Metal::Silver;
        // With 1 gold left, this check pays it and the next finds 0 and stops.
        return isWanted && Coins::Owned(_game, metal) >= 1 ? payment : Decision::Stop;
    }

    GameContext& _game;
    GameGroup& _heroes;
};

/// Puts one silver coin into the armoury's stock or the storage.
class PutSilverToArmoryReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PutSilverToArmoryReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::PutSilver())), _game(game) {}

private:
    void React(GameEntity& zone) override {
        if (zone.isArmoury() && zone.buildPurchased().value)
            zone.ReplaceCurrentQuantityResource(zone.currentQuantityResource().value + 1);
        if (zone.isStorage()) zone.ReplaceStorageItemCount(zone.storageItemCount().value + 1);
        // The purse is not tested here, because PayIf has found at least one silver coin before
        // the flag is set.
        Coins::ChangeOwned(_game, Metal::Silver, -1);
        zone.isTimerMoveCurrencyStart(true);
    }

    GameContext& _game;
};

/// Pays one coin towards the price of the zone that asked for it.
template <int Payment, Metal PaidMetal>
class SpendCoinSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit SpendCoinSystem(GameContext& game)
        : ReactiveSystem(game, Added(Matcher<GameEntity>(Payment))), _game(game) {}

private:
    void React(GameEntity& zone) override {
        // Adds to what has been paid so far. At the convertor this is the change that sets off the
        // conversion, which brings the count back to 0.
        zone.ReplaceCurrentCurrency(zone.currentCurrency().value + 1);
        Coins::ChangeOwned(_game, PaidMetal, -1);
        zone.isTimerMoveCurrencyStart(true);
    }

    GameContext& _game;
};

using SpendGoldReactiveSystem = SpendCoinSystem<GameComponentsLookup::SpendGold, Metal::Gold>;
using SpendSilverReactiveSystem = SpendCoinSystem<GameComponentsLookup::SpendSilver, Metal::Silver>;

}  // namespace

// The order follows a tick from entry through countdown and check to payment, so that a flag set
// by one system is met by a later one in the same pass.
SpendMoneySystems::SpendMoneySystems(Contexts& contexts) {
    Add<PlayerInsideDetectedAreaReactiveSystem>(contexts.game);
    Add<TimerMoveCurrencyReactiveSystem>(contexts.game);
    Add<CheckSpendCurrencyReactiveSystem>(contexts.game);
    Add<PutSilverToArmoryReactiveSystem>(contexts.game);
    Add<SpendGoldReactiveSystem>(contexts.game);
    Add<SpendSilverReactiveSystem>(contexts.game);
}
