/*
 * Turns a tap into an immediate start or a request for an advertisement, and later turns the
 * advertisement's result into the reward. The click rules create a request on a fresh entity and
 * mark the building or the button that asked. The result rule finds the marked one, grants what it
 * stands for, clears the mark and reports that the result was received. The request carries no
 * link to its asker, so the mark has to be set with it and cleared with the result.
 */
#pragma once

// From a tap to its reward. A result does not say what it is for: that is whatever holds `WaitAdvResult`.

#include "game/ads/rewards/offers.h"
#include "game/core/configs/game_config.h"
#include "game/mechanics/air_strike.h"
#include "game/player/control.h"

namespace Offers {

/// Starts the launcher or the airport, and its recharge. With nothing to aim at, or while the other is at work,
/// it does neither.
inline void StartMechanic(GameContext& game, GameEntity& building) {
    if (!Mechanics::CanStartAirStrike(game)) return;
    const auto& config = ConfigsCatalogsManager::GetConfig<GameConfig>();
    // Whatever is not a launcher is treated as the airport, so callers must pass one of those two.
    // The recharge timer is set in the same step as the start, not when the mechanic has finished.
    if (building.isLauncher()) {
        building.isStartLaunch(true);
        building.ReplaceTimerReady(config._launchTimerSec);
    } else {
        building.isElytraNeedToActivate(true);
        building.ReplaceTimerReady(config.elytraTimerSec);
    }
}

/// A charged mechanic starts at once, and any other after an advertisement.
template <Matcher<GameEntity> (*kClick)(), Matcher<GameEntity> (*kBuilding)(), bool (GameEntity::*kIsCharged)() const>
class MechanicClickRule final : public Rule<> {
public:
    explicit MechanicClickRule(Contexts& contexts) : Rule(contexts, Added(kClick())) {}

private:
    void React(GameEntity& group) override {
        GameEntity* building = First(kBuilding());
        // With no such building the tap ends here, before an advertisement is requested for
        // nothing.
        if (!building) return;
        // Returns without setting the mark, so a later result cannot start the building a second
        // time.
        if ((group.*kIsCharged)()) return StartMechanic(game(), *building);
        adv().CreateEntity().requestAdvShowRewarded(true);
        building->isWaitAdvResult(true);
    }
};

template <Matcher<GameEntity> (*kClick)(), Matcher<UiEntity> (*kElement)()>
class ElementClickRule final : public Rule<> {
public:
    explicit ElementClickRule(Contexts& contexts) : Rule(contexts, Added(kClick())) {}

private:
    void React(GameEntity& /*group*/) override {
        // There is no charge to test here, so each tap handled asks for an advertisement.
        adv().CreateEntity().requestAdvShowRewarded(true);
        Element(ui(), kElement()).isWaitAdvResult(true);
    }
};

using StartElitraAfrterClickUIElementReactiveSystem =
    MechanicClickRule<&GameMatcher::ClickOnElitraReward, &GameMatcher::ElytraAirport, &GameEntity::isRewardElitraReady>;
using StartLaunchAfrterClickUIElementReactiveSystem =
    MechanicClickRule<&GameMatcher::ClickOnTNTReward, &GameMatcher::Launcher, &GameEntity::isRewardTNTReady>;
using StartDragonAfterClickUIElementReactiveSystem =
    ElementClickRule<&GameMatcher::ClickOnDragonReward, &UiMatcher::UIDragonMechanic>;
using StartAuraBuffAfterClickUIElementReactiveSystem =
    ElementClickRule<&GameMatcher::ClickOnAuraReward, &UiMatcher::UIAuraBuff>;
using StartMeleWeaponClickUIelementReactiveSystem =
    ElementClickRule<&GameMatcher::ClickOnSwordReward, &UiMatcher::UIMeleWeaponBuff>;
using StartMagneteClickUIElementReactiveSystem =
    ElementClickRule<&GameMatcher::ClickOnMagnetReward, &UiMatcher::UIMaghetBuff>;

class ChekResulRewardreactiveSystem final : public Rule<AdvEntity> {
public:
    explicit ChekResulRewardreactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(AdvMatcher::AdvReward())),
          _waitingBuildings(contexts.game.GetGroup(GameMatcher::WaitAdvResult())),
          _waitingElements(contexts.ui.GetGroup(UiMatcher::WaitAdvResult())) {}

private:
    bool Filter(const AdvEntity& result) const override { return result.isAdvReward(); }

    void React(AdvEntity& result) override {
        // Each of the three grants looks for its own kind of waiting holder and returns if there
        // is none, so the result need not say which reward it is for.
        if (result.isAdvRewardOk()) {
            GrantBuilding();
            GrantBuff();
            GrantDragon();
        } else {
            ForgetWaits();
        }
        // Sent for a refused reward as well as for a paid one, since both have been dealt with.
        result.requestAdvRewardReceived(true);
    }

    void GrantBuilding() const {
        GameEntity* building = _waitingBuildings.First();
        if (!building) return;
        if (building->isLauncher() || building->isElytraAirport()) {
            StartMechanic(game(), *building);
            // Asked for after the start, because the launcher and the airport have just had their
            // timers set.
            MechanicsGroup().requestTryShowTNTAndElitraReward(true);
        } else if (building->isWardenDungeonButton()) {
            EnterDungeon(*building);
        }
        // The mark goes whichever branch ran, so this building is paid once for one result.
        building->isWaitAdvResult(false);
    }

    void EnterDungeon(GameEntity& dungeon) const {
        dungeon.isWardenDungeonStartMovePlayerAnimation(true);
        dungeon.isWardenDungeonPlayAnimation(true);
        dungeon.ReplaceWardenDungeonActive(false);
        Control::LockJoystick(game());
    }

    void GrantBuff() const {
        // The dragon's button shares the same mark but is no timed buff, so it is passed over here
        // and left to `GrantDragon`.
        UiEntity* element = _waitingElements.Find([](const UiEntity& each) { return !each.isUIDragonMechanic(); });
        if (!element) return;
        // The start rule reads the full time without testing for it, so an element that has none
        // must not get this request. Its mark is cleared all the same.
        if (element->hasUIBuffTime()) element->requestStartBuff(true);
        element->isWaitAdvResult(false);
    }

    void GrantDragon() const {
        UiEntity* element = _waitingElements.Find([](const UiEntity& each) { return each.isUIDragonMechanic(); });
        if (!element) return;
        // The dragon is ordered through a new entity, so its button carries nothing but the wait.
        game().CreateEntity().isSpawnDragon(true);
        element->isWaitAdvResult(false);
    }

    /// Or the next advertisement that is watched would pay for this one too.
    void ForgetWaits() const {
        // Clearing the mark takes the entity out of the very group being walked, so the loop
        // counts on a group that allows this.
        for (GameEntity& building : _waitingBuildings) building.isWaitAdvResult(false);
        for (UiEntity& element : _waitingElements) element.isWaitAdvResult(false);
    }

    GameGroup& _waitingBuildings;
    UiGroup& _waitingElements;
};

/// In no group.
class CheckAdvRewardAnswerReactiveSystem final : public Rule<AdvEntity> {
public:
    explicit CheckAdvRewardAnswerReactiveSystem(Contexts& contexts) : Rule(contexts, Added(AdvMatcher::AdvReward())) {}

private:
    void React(AdvEntity& /*result*/) override {
        // `WaitRewardOk` is a different mark from `WaitAdvResult`, so this rule and the one above
        // do not clear each other's waits.
        for (GameEntity& waiting : game().GetGroup(GameMatcher::WaitRewardOk())) {
            waiting.isWaitRewardOk(false);
            waiting.isGiveReward(true);
        }
    }
};

}  // namespace Offers
