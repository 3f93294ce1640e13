/*
 * Takes the payment for the hero's next level and runs the lock that follows it. When the paid
 * amount reaches the price, the level on the user data entity goes up; that change sets a new
 * price on the zone and asks for a check against the level cap. The same step locks the joystick
 * and creates a timer entity, whose end releases it. The systems call each other nowhere: they
 * meet only through components on the user data, the zone, the hero and the timer.
 */
#include "game/buildings/hero_upgrade/player_upgrade_building_systems.h"

#include "game/core/queries.h"
#include "game/player/control.h"

namespace {

/// Seconds for which a new level is celebrated, with steering and spending locked.
constexpr float kLevelUpLock = 2.0f;
/// Seconds between two coins; quicker than elsewhere, since levels cost many.
constexpr float kGoldTick = 0.05f;

class ChangePriceForNextLevelReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ChangePriceForNextLevelReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::UserDataPlayerLevel())),
          _zones(game.GetGroup(GameMatcher::PlayerUpgradeZone())) {}

private:
    void React(GameEntity& user) override {
        for (GameEntity& zone : _zones) {
            // The first level of a run is the restored one, and what was paid towards the next still counts.
            if (std::exchange(_isFirstLevel, false)) {
                zone.systemTriggerLoadData(true);
            } else {
                zone.ReplaceCurrentCurrency(0);
            }
            const std::vector<int>& prices = zone.playerUpgradeZoneNextLevelMultiplyList().value;
            // Looked up by the level just reached, so this is the price of the one after it.
            zone.ReplaceBuildPrice(AtLevel(prices, user.userDataPlayerLevel().value));
            // Has StatePlayerUpgradeZoneReactiveSystem compare the new level with the cap.
            zone.toDoCheckPlayerMaxLevelReached(true);
        }
    }

    GameGroup& _zones;
    bool _isFirstLevel = true;
};

class CheckPlayerUpgradeZoneCurrentCurrencyReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckPlayerUpgradeZoneCurrentCurrencyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::CurrentCurrency())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isPlayerUpgradeZone(); }

    // With a price of 100, 99 paid stops at the first test and 100 goes on. The amount is not
    // reset here: the raised level makes ChangePriceForNextLevelReactiveSystem do that along with
    // the new price.
    void React(GameEntity& zone) override {
        GameEntity& user = *_game.userDataEntity();
        // A saved amount may lie above a price that has since been lowered. It buys a level, but none past the cap.
        if (zone.currentCurrency().value < zone.buildPrice().value) return;
        if (user.userDataMaxPlayerLevelReached().value) return;

        user.ReplaceUserDataPlayerLevel(user.userDataPlayerLevel().value + 1);
        user.isPlayerLevelUp(true);
        user.ReplacePlayerLevelUpPlayAnimation(true);
        Control::LockJoystick(_game);
        // The countdown gets an entity of its own, which PlayerLevelUpAnimationTimerReactiveSystem
        // picks up.
        _game.CreateEntity().AddPlayerLevelUpAnimationTimer(kLevelUpLock);
    }

    GameContext& _game;
};

/// Unlike the other zones, this one replaces a tick that is running.
class PlayerInsideUpgradePlayerBuildReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideUpgradePlayerBuildReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::TimerMoveCurrencyStart())),
          _game(game),
          _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isPlayerUpgradeZone(); }

    // The zone only gives the occasion; the tick itself is put on the hero. At the level cap none
    // is started.
    void React(GameEntity& /*zone*/) override {
        if (_game.userDataEntity()->userDataMaxPlayerLevelReached().value) return;
        for (GameEntity& hero : _heroes) hero.ReplaceTimerMoveCurrency(kGoldTick);
    }

    GameContext& _game;
    GameGroup& _heroes;
};

class StatePlayerUpgradeZoneReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit StatePlayerUpgradeZoneReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::CheckPlayerMaxLevelReached())), _game(game) {}

private:
    // The cap belongs to the user and not to a zone, so one comparison serves the whole batch. The
    // request flags are cleared first, so that raising one again counts as a new addition.
    void ReactToAll(EntityBatch<GameEntity> zones) override {
        for (GameEntity& zone : zones) zone.toDoCheckPlayerMaxLevelReached(false);
        GameEntity& user = *_game.userDataEntity();
        const bool atCap = user.userDataPlayerLevel().value >= user.userDataMaxPlayerLevelOnGameLevel().value;
        // Written only when the answer changes, so that listeners are not called for nothing. At
        // level 5 with a cap of 5 it turns true; if the cap has become 8 by the next check, it
        // turns false again.
        if (atCap != user.userDataMaxPlayerLevelReached().value) user.ReplaceUserDataMaxPlayerLevelReached(atCap);
    }

    GameContext& _game;
};

class PlayerLevelUpAnimationTimerReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerLevelUpAnimationTimerReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::PlayerLevelUpAnimationTimer())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasPlayerLevelUpAnimationTimer(); }

    // Replacing the component triggers this system anew, and that is what keeps the countdown
    // going. With frames of 0.02 seconds the lock of 2 seconds takes about 100 runs.
    void React(GameEntity& lock) override {
        const float left = lock.playerLevelUpAnimationTimer().value - Time::DeltaTime();
        lock.ReplacePlayerLevelUpAnimationTimer(left);
        if (left > 0) return;
        _game.userDataEntity()->ReplacePlayerLevelUpPlayAnimation(false);
        Control::ReleaseJoystick(_game);
        // Set after the joystick is released, because the showcase that waits for this end may
        // lock it again.
        lock.destroyPlayerLevelUpAnimationTimerEnd(true);
    }

    GameContext& _game;
};

}  // namespace

PlayerUpgradeBuildingSystems::PlayerUpgradeBuildingSystems(Contexts& contexts) {
    Add<ChangePriceForNextLevelReactiveSystem>(contexts.game);
    Add<CheckPlayerUpgradeZoneCurrentCurrencyReactiveSystem>(contexts.game);
    Add<PlayerInsideUpgradePlayerBuildReactiveSystem>(contexts.game);
    Add<StatePlayerUpgradeZoneReactiveSystem>(contexts.game);
    Add<PlayerLevelUpAnimationTimerReactiveSystem>(contexts.game);
}
