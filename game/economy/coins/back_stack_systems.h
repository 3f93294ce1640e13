/*
 * Makes coins from requests and runs the two columns of silver and gold on the hero's back. A coin
 * picked up flies to its column and gains StackedMoney when it lands, while one restored from the
 * save is made with that mark and skips the flight. Gaining or losing the mark lays both columns
 * out anew and updates their counts. A coin that is paid out flies to its target and is destroyed
 * there.
 */
#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/economy/coins/coins.h"
#include "game/economy/coins/money_view.h"

namespace Coins {

/// Turns each request into a coin with the same marks.
class RequestMoneyReactSystem final : public ReactiveSystem<GameEntity> {
public:
    RequestMoneyReactSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game, Added(GameMatcher::RequestMoney())), _game(game), _config(config) {}

private:
    bool Filter(const GameEntity& request) const override { return request.isRequestMoney(); }

    void React(GameEntity& request) override {
        // Whatever isn't marked silver gets the gold prefab, though the coin is marked as gold
        // only if the request was.
        const auto& original = request.isSilver() ? _config.SilverMoneyPrefab() : _config.GoldMoneyPrefab();
        MoneyView& view = original.Instantiate(&Ground());
        GameEntity& coin = _game.CreateEntity();
        view.Init(coin);
        coin.isMoney(true);
        CopyMarks(request, coin);
        coin.AddMoneyView(view);
        // A request without a position leaves the coin without one, so those who need the
        // component must add it to the request.
        if (request.hasPosition()) coin.AddPosition(request.position().value);
        if (request.isTransferedMoney()) view.Object().SetActive(false);
        coin.AddMoneySize(_config.MoneyHeight());
        coin.AddTweenJumpPower(view.jumpPower);
        coin.AddTweenJumpQuantity(view.jumpQuantity);
        coin.AddTweenJumpAnimationDuration(view.jumpAnimationDuration);
        view.Listen();
        // Comes last, since the marks and the position are read from the request until here.
        request.Destroy();
    }

    // A mark not copied here is lost, as the request is destroyed straight afterwards. A new kind
    // of mark on requests therefore needs a line of its own, unless it is one of kSidePileMarks.
    static void CopyMarks(const GameEntity& request, GameEntity& coin) {
        coin.isSilver(request.isSilver());
        coin.isGold(request.isGold());
        coin.isStarterMoney(request.isStarterMoney());
        for (const PileMark mark : kSidePileMarks) {
            if (request.HasComponent(mark)) coin.AddComponent(mark);
        }
        coin.isTransferedMoney(request.isTransferedMoney());
        coin.isStorageSilver(request.isStorageSilver());
        coin.isChestMoney(request.isChestMoney());
        coin.isSilverForConvertor(request.isSilverForConvertor());
        coin.isStackedMoney(request.isStackedMoney());
        // Derived and not copied, so that a new coin has exactly one of the two marks.
        coin.isUnStackedMoney(!request.isStackedMoney());
        coin.isDroppedSilverMoney(request.isDroppedSilverMoney());
        coin.isDroppedGoldMoney(request.isDroppedGoldMoney());
    }

    GameContext& _game;
    const GameConfig& _config;
};

/// Puts as many coins on the hero's back as the save says he owns.
class MoneySpawnOnBackOfPlayerAfterLoadingReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit MoneySpawnOnBackOfPlayerAfterLoadingReactSystem(GameContext& game)
        : BatchReactiveSystem(game, {Added(GameMatcher::LoadingDataSuccessful()),
                                     Added(GameMatcher::UpdateMoneyStackOnBackOfPlayer())}),
          _game(game) {}

private:
    // Either trigger counts only on an entity that holds the user's silver or gold.
    bool Filter(const GameEntity& entity) const override {
        return entity.hasUserDataSilver() || entity.hasUserDataGold();
    }

    void ReactToAll(EntityBatch<GameEntity> /*users*/) override {
        for (const Metal metal : {Metal::Gold, Metal::Silver}) {
            for (const GameEntity& stack : BackStacks(_game, metal)) {
                // Adds only the difference: with 3 on the back and 8 owned it requests 5. If the
                // back holds as many as are owned, or more, nothing happens. MoneyStackSortSystem
                // keeps the count up to date.
                for (int i = stack.count().value; i < Owned(_game, metal); ++i)
                    RequestCoin(_game, metal).isStackedMoney(true);
            }
        }
    }

    GameContext& _game;
};

/// A coin that was paid flies to its target and is gone.
class RelocateMoneyFromStackSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit RelocateMoneyFromStackSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::TargetPosition())), _game(game) {}

private:
    bool Filter(const GameEntity& coin) const override {
        // A new coin is either stacked or unstacked, so whoever pays with it has to take both
        // marks off before it will fly.
        return coin.isMoney() && !coin.isUnStackedMoney() && !coin.isStackedMoney();
    }

    void React(GameEntity& coin) override {
        // Power, number of jumps and duration were copied from the coin's view when it was made.
        Tweens::Jump(ObjectOf(coin), coin.targetPosition().value, coin.tweenJumpPower().value,
                     coin.tweenJumpQuantity().value, coin.tweenJumpAnimationDuration().value)
            .OnComplete([landed = EntityRef<GameEntity>(coin)] {
                // The coin may have been destroyed by other means during the flight.
                if (landed->isEnabled()) landed->Destroy();
            });
        ClearSurplus(Metal::Silver);
        ClearSurplus(Metal::Gold);
    }

    /// A coin that was spent while it still flew to the back has stayed there. It goes when the count runs out.
    void ClearSurplus(Metal metal) const {
        if (Owned(_game, metal) != 0) return;
        for (GameEntity& coin : OnBack(_game, metal)) coin.Destroy();
    }

    GameContext& _game;
};

/// A coin that was picked up flies to its column.
class RelocateMoneyToStackSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit RelocateMoneyToStackSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::RelocatingMoney())), _game(game) {}

private:
    bool Filter(const GameEntity& coin) const override { return _freeCoin.Matches(coin); }

    void React(GameEntity& coin) override {
        for (const GameEntity& stack : BackStacks(_game, MetalOf(coin))) {
            // Comes before the jump, because the local target {} then means the origin of the
            // column, and the coin follows the hero while he moves. Its height among the others is
            // set after landing.
            MoveUnder(coin, ObjectOf(stack));
            const float duration = coin.tweenJumpAnimationDuration().value;
            Tweens::LocalJump(ObjectOf(coin), {}, coin.tweenJumpPower().value, coin.tweenJumpQuantity().value, duration)
                .OnComplete([landed = EntityRef<GameEntity>(coin)] {
                    // Wakes both the system that hangs the coin under its column and the one that
                    // sorts the columns.
                    if (landed->isEnabled()) landed->isStackedMoney(true);
                });
            coin.moneyView().value->BeginFlight(duration);
        }
    }

    GameContext& _game;
    // Leaves out coins that aren't free to be taken. One that leaps from a chest stays
    // uncollectable until it lands, and is refused as long as it carries ChestMoney.
    const Matcher<GameEntity> _freeCoin = OffSidePiles(
        GameMatcher::AllOf(GameMatcher::Money())
            .NoneOf(GameMatcher::MoneyUncollectable(), GameMatcher::ChestMoney(), GameMatcher::StarterMoney()));
};

/// Hangs a coin under its column, which those made on the back never flew to.
class MoneyGetOnPositionBehindSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit MoneyGetOnPositionBehindSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::StackedMoney())), _game(game) {}

private:
    // In the frame after it landed, a coin may already have been paid or scattered.
    bool Filter(const GameEntity& coin) const override { return coin.isMoney() && coin.isStackedMoney(); }

    void React(GameEntity& coin) override {
        // Settles only the parent. MoneyStackSortSystem gives the coin its height, and for a coin
        // that flew here the parent is already the right one.
        for (const GameEntity& stack : BackStacks(_game, MetalOf(coin))) MoveUnder(coin, ObjectOf(stack));
    }

    GameContext& _game;
};

/// Lays the back out, the gold starting from the top of the silver.
class MoneyStackSortSystem final : public BatchReactiveSystem<GameEntity> {
public:
    MoneyStackSortSystem(GameContext& game, const GameConfig& config)
        : BatchReactiveSystem(game, AddedOrRemoved(GameMatcher::StackedMoney())),
          _game(game),
          _config(config),
          _silver(OnBack(game, Metal::Silver)),
          _gold(OnBack(game, Metal::Gold)) {}

private:
    bool Filter(const GameEntity& coin) const override { return coin.isMoney(); }

    void ReactToAll(EntityBatch<GameEntity> /*coins*/) override {
        const float step = _config.MoneyHeight();
        float silverTop = 0;
        int index = 0;
        for (GameEntity& coin : _silver) {
            // Ends as the height of the last silver coin, and stays 0 when there is one coin or
            // none.
            silverTop = step * static_cast<float>(index);
            Place(coin, index++, silverTop);
        }
        index = 0;
        for (GameEntity& coin : _gold) {
            // The first gold coin lies one step less than the gap above silverTop. With a step of
            // 0.1, a gap of 0.3 and three silver coins at 0, 0.1 and 0.2, gold starts at 0.2 + 0.3
            // - 0.1 = 0.4 and goes on at 0.5.
            Place(coin, index, silverTop + _config.RangeBetweenStacks() + step * static_cast<float>(index - 1));
            ++index;
        }
        // Taken from the groups and not counted up or down, so the counts match the coins just
        // laid out. The refill after loading starts from them.
        for (GameEntity& stack : BackStacks(_game, Metal::Silver)) stack.ReplaceCount(_silver.count());
        for (GameEntity& stack : BackStacks(_game, Metal::Gold)) stack.ReplaceCount(_gold.count());
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _silver;
    GameGroup& _gold;
};

}  // namespace Coins
