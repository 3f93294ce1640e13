/*
 * Runs a buff from its start to its end through the timer on its button. `StartBuff` switches the
 * buff on and writes the timer; the countdown rule reacts to that write, takes off the frame's
 * time and writes again, which wakes it for the next step. At zero it asks for the end, and the
 * last switch turns the buff off. Anything that stops the writing therefore stops the clock, and a
 * new write is needed to set it going.
 */
#pragma once

// The aura, the sword and the magnet run on their buttons' timers; the hero only knows whether each is on.

#include "game/ads/rewards/offers.h"

namespace Offers {

class BuffSwitchRule : public Rule<UiEntity> {
protected:
    BuffSwitchRule(Contexts& contexts, const Matcher<UiEntity>& request) : Rule(contexts, Added(request)) {}

    void Switch(UiEntity& element, bool isOn) const {
        // A hero must exist whenever a buff is switched.
        GameEntity& hero = *First(GameMatcher::Player());
        // The three animation flags live on three different reward groups, so a new buff needs its
        // own branch here. An element that matches none changes only its own active flag.
        if (element.isUIAuraBuff()) {
            hero.ReplaceAuraBuffActive(isOn);
            game().battleRewardGroupEntity()->isAuraAnimationPlaying(isOn);
        } else if (element.isUIMeleWeaponBuff()) {
            hero.ReplaceMeleWeaponBuffActive(isOn);
            game().universalRewardGroupEntity()->isSwordAnimationPlaying(isOn);
        } else if (element.isUIMaghetBuff()) {
            hero.ReplaceMagnetBuffActive(isOn);
            game().noMoveRewardGroupEntity()->isMagnetAnimationPlaying(isOn);
        }
        element.ReplaceUIBuffActive(isOn);
    }
};

/// Despite its name, this holds the magnet's time during a flight.
class InterstitialStopTimerReactiveSystem final : public Rule<> {
public:
    explicit InterstitialStopTimerReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::ElytraActive())),
          _runningMagnets(contexts.ui.GetGroup(UiMatcher::AllOf(UiMatcher::UIMaghetBuff(), UiMatcher::UIBuffTimer()))) {
    }

private:
    bool Filter(const GameEntity& flight) const override { return flight.hasElytraActive(); }
    void React(GameEntity& flight) override {
        // The start of a flight sets the stop flag, and its end clears it, which wakes the restart
        // rule below. The flag is not part of the group's matcher, so setting it does not disturb
        // the loop.
        for (UiEntity& magnet : _runningMagnets) magnet.isStopUIBuffTimer(flight.elytraActive().value);
    }

    UiGroup& _runningMagnets;
};

/// And this lets it run on.
class InterstitialRestartTimerReactiveSystem final : public Rule<UiEntity> {
public:
    explicit InterstitialRestartTimerReactiveSystem(Contexts& contexts)
        : Rule(contexts, Removed(UiMatcher::StopUIBuffTimer())) {}

private:
    bool Filter(const UiEntity& element) const override { return element.hasUIBuffTimer(); }
    // Writes the value it already has. The write itself is the point: the countdown refused to run
    // while stopped, so nothing else would wake it.
    void React(UiEntity& element) override { element.ReplaceUIBuffTimer(element.uIBuffTimer().value); }
};

class StartRewardBuffReactiveSystem final : public BuffSwitchRule {
public:
    explicit StartRewardBuffReactiveSystem(Contexts& contexts) : BuffSwitchRule(contexts, UiMatcher::StartBuff()) {}

private:
    void React(UiEntity& element) override {
        Switch(element, true);
        // Sets the full time and does not add to what is left: with 30 seconds full and 12 left, a
        // second start gives 30, not 42.
        element.ReplaceUIBuffTimer(element.uIBuffTime().value);
    }
};

class RewardBuffTimerReactivesystem final : public Rule<UiEntity> {
public:
    explicit RewardBuffTimerReactivesystem(Contexts& contexts) : Rule(contexts, Added(UiMatcher::UIBuffTimer())) {}

private:
    bool Filter(const UiEntity& element) const override {
        return element.hasUIBuffTimer() && !element.isStopUIBuffTimer();
    }

    void React(UiEntity& element) override {
        const float left = element.uIBuffTimer().value - Time::DeltaTime();
        // The write comes before the test because it keeps the countdown going. With 0.01 left and
        // a frame of 0.02, the timer becomes -0.01, the end is requested, and removing the timer
        // breaks the chain.
        element.ReplaceUIBuffTimer(left);
        if (left > 0) return;
        element.requestEndRewardBuffTimer(true);
        element.RemoveUIBuffTimer();
    }
};

class OffRewardBuffReactiveSystem final : public BuffSwitchRule {
public:
    explicit OffRewardBuffReactiveSystem(Contexts& contexts)
        : BuffSwitchRule(contexts, UiMatcher::EndRewardBuffTimer()) {}

private:
    void React(UiEntity& element) override {
        Switch(element, false);
        // The magnet's button keeps its show flag when the time is up; the others lose theirs.
        if (element.uIShowRewardElement().value && !element.isUIMaghetBuff()) element.ReplaceUIShowRewardElement(false);
    }
};

class OffAllTimersReactiveSystem final : public Rule<> {
public:
    explicit OffAllTimersReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::CapturedWinnerFlag())) {}

private:
    void React(GameEntity& /*capture*/) override {
        // Zero, not removal, so that the countdown ends the buff in the usual way and it is
        // switched off. A stopped magnet gets there once its stop flag is cleared.
        for (UiEntity& element : ui().GetGroup(UiMatcher::UIBuffTimer())) element.ReplaceUIBuffTimer(0);
    }
};

}  // namespace Offers
