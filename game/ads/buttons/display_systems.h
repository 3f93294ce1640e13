/*
 * Copies the state of mechanics, of the rewarded format, of the joystick and of the enemy count
 * onto the interface. Readiness is written to the buttons, and visibility to the `UIHideGrid`
 * value of the columns, where true means hidden. Several rules write that same value with no
 * priority among them, so the last one to run decides. A new reason to hide the columns has to
 * allow for the others.
 */
#pragma once

// Whether the reward buttons can be used, and whether their two columns are on the screen.

#include "game/ads/rewards/offers.h"
#include "game/core/queries.h"
#include "game/units/unit_queries.h"

namespace Offers {

/// A free mechanic's button shows whether the mechanic is charged.
template <Matcher<GameEntity> (*charged)(), bool (GameEntity::*isCharged)() const, const Offer& offer>
class MechanicReadyRule final : public Rule<> {
public:
    // Listens for removal as well, or the button would go on showing a charge that has been spent.
    explicit MechanicReadyRule(Contexts& contexts) : Rule(contexts, AddedOrRemoved(charged())) {}

private:
    void React(GameEntity& group) override { ElementOf(offer).ReplaceUIRewardMechanicReady((group.*isCharged)()); }
};

using UITNTMechanicReadyReactiveSystem =
    MechanicReadyRule<&GameMatcher::RewardTNTReady, &GameEntity::isRewardTNTReady, kLauncher>;
using UIElitraMechanicReadyReactiveSystem =
    MechanicReadyRule<&GameMatcher::RewardElitraReady, &GameEntity::isRewardElitraReady, kFlight>;

class RewardedStateRule : public Rule<AdvEntity> {
protected:
    // Both components are required, so changes of state in formats without `AdvRewarded` do not
    // wake the rules built on this.
    explicit RewardedStateRule(Contexts& contexts)
        : Rule(contexts, Added(AdvMatcher::AllOf(AdvMatcher::AdvRewarded(), AdvMatcher::AdvState()))) {}

    static bool IsReady(const AdvEntity& format) {
        return format.advState().value == Core::Advertisement::AdvState::Ready;
    }
};

class ReactionOnRewardReadyReactivesystem final : public RewardedStateRule {
public:
    explicit ReactionOnRewardReadyReactivesystem(Contexts& contexts) : RewardedStateRule(contexts) {}

private:
    void React(AdvEntity& format) override {
        // Runs on each change of state, not just on becoming ready. Going from `Ready` to `Live`
        // writes false and so takes the buttons out of use while the advertisement plays. Dungeon
        // buttons are game entities, so they need a loop of their own.
        for (UiEntity& element : ui().GetGroup(AnyElement())) element.ReplaceUIRewardReady(IsReady(format));
        for (GameEntity& dungeon : game().GetGroup(GameMatcher::WardenDungeonButton()))
            dungeon.isRewardReady(IsReady(format));
    }
};

/// In no group.
class UIViewRewardReadyReactiveSystem final : public Rule<UiEntity> {
public:
    explicit UIViewRewardReadyReactiveSystem(Contexts& contexts)
        : Rule(contexts, AddedOrRemoved(UiMatcher::RewardReady())) {}

private:
    void React(UiEntity& /*view*/) override {}
};

// --- The columns ---

inline void HideGrids(UiContext& ui, bool hide) {
    // Writes without comparing, so a column is told again even when its value stays the same.
    for (UiEntity& grid : ui.GetGroup(UiMatcher::UIHideGrid())) grid.ReplaceUIHideGrid(hide);
}

/// The columns stand aside while a mechanic plays.
template <Matcher<GameEntity> (*playing)(), bool (GameEntity::*isPlaying)() const>
class HideWhilePlayingRule final : public Rule<> {
public:
    // The end of the animation counts too: the flag then reads false, and the columns come back.
    explicit HideWhilePlayingRule(Contexts& contexts) : Rule(contexts, AddedOrRemoved(playing())) {}

private:
    void React(GameEntity& group) override { HideGrids(ui(), (group.*isPlaying)()); }
};

using HideAllRewardUILaunchAnimationPlayingReactiveSystem =
    HideWhilePlayingRule<&GameMatcher::LaunchAnimationPlaying, &GameEntity::isLaunchAnimationPlaying>;
using HideAllRewardUIElitraAnimationPlayingReactiveSystem =
    HideWhilePlayingRule<&GameMatcher::ElitraAnimationPlaying, &GameEntity::isElitraAnimationPlaying>;

class HideAllRewardUIJoysticActiveReactiveSystem final : public Rule<> {
public:
    explicit HideAllRewardUIJoysticActiveReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::JoystickActive())) {}

private:
    // The component may be gone by the time the rule runs, so it is checked before `React` reads
    // it.
    bool Filter(const GameEntity& joystick) const override { return joystick.hasJoystickActive() && IsPlaying(game()); }
    void React(GameEntity& joystick) override {
        // With enemies left, an active joystick gives false and shows the columns, and an inactive
        // one gives true and hides them. With no enemy left the first half is true, and the
        // joystick no longer matters.
        HideGrids(ui(), Units::NoEnemyIsLeft(*game().currentGameEntity()) || !joystick.joystickActive().value);
    }
};

/// Only repeats a column's present state to it: a loaded advertisement never moves one.
class HideAllRewardUIRewardReadyReactiveSystem final : public RewardedStateRule {
public:
    explicit HideAllRewardUIRewardReadyReactiveSystem(Contexts& contexts) : RewardedStateRule(contexts) {}

private:
    void React(AdvEntity& format) override {
        const bool isUsable = IsReady(format) && IsPlaying(game());
        for (UiEntity& grid : ui().GetGroup(UiMatcher::UIHideGrid())) {
            // The comparison is between opposites. If the format is usable and the column is
            // shown, false differs from true, and false is written again. If the column is hidden,
            // the two are equal and it is left hidden.
            if (grid.uIHideGrid().value != isUsable) grid.ReplaceUIHideGrid(!isUsable);
        }
    }
};

class HideAllRewardUIDeathAllEnemyReactiveSystem final : public Rule<> {
public:
    explicit HideAllRewardUIDeathAllEnemyReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AliveEnemiesCount())) {}

private:
    // The joystick rule tests the same condition, so moving the joystick after the last enemy has
    // fallen does not bring the columns back.
    bool Filter(const GameEntity& currentGame) const override { return Units::NoEnemyIsLeft(currentGame); }
    void React(GameEntity& /*currentGame*/) override { HideGrids(ui(), true); }
};

}  // namespace Offers
