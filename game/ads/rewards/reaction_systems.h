/*
 * Listens to game entities and rewrites what it hears on the reward groups. Battles, enemy counts,
 * the player's level, buildings and the warden mode become flags that the show rules and offer
 * timers test, while a start of play or an unfolding base sets the global timers going. Zero
 * living enemies raises RewardNoEnemy, which in turn takes the timers away. A captured flag also
 * goes straight to the buttons. The group entities must exist before the events arrive.
 */
#pragma once

// Turns what happens in the game into flags on the four reward groups, which is all that their cycles read.

#include "game/ads/rewards/offers.h"
#include "game/core/queries.h"

namespace Offers {

class ReactionOnUnwrapBaseReactiveSystem final : public Rule<> {
public:
    explicit ReactionOnUnwrapBaseReactiveSystem(Contexts& contexts) : Rule(contexts, Added(GameMatcher::Unwrap())) {}

private:
    // Entities are gathered when the component is added and handled later, so it may be gone or
    // changed by then; it is read again here before it is used.
    bool Filter(const GameEntity& building) const override {
        return IsPlaying(game()) && building.hasUnwrap() && building.unwrap().value;
    }
    void React(GameEntity& /*building*/) override {
        for (GameEntity& group : Groups()) group.isUnwrapBase(true);
    }
};

class ReactionOnCombatModeReactiveSystem final : public Rule<> {
public:
    explicit ReactionOnCombatModeReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AnyOf(GameMatcher::BattleStart(), GameMatcher::BattleEnd(),
                                                  GameMatcher::CapturedWinnerFlag()))) {}

private:
    void React(GameEntity& event) override {
        // One expression serves all three triggers: an entity with BattleStart gives true, one
        // that brings only BattleEnd or CapturedWinnerFlag gives false.
        for (GameEntity& group : Groups()) group.isRewardCombatMode(event.isBattleStart());
    }
};

class ReactionOnWardenModeReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit ReactionOnWardenModeReactiveSystem(Contexts& contexts)
        : BatchReactiveSystem(contexts.game, Added(GameMatcher::WardenActive())),
          _groups(contexts.game.GetGroup(AnyGroup())) {}

private:
    bool Filter(const GameEntity& hero) const override { return hero.hasWardenActive(); }
    // Handles the batch in one go: the first hero's value is written to the groups, and any others
    // in the batch are not read.
    void ReactToAll(EntityBatch<GameEntity> heroes) override {
        for (GameEntity& group : _groups) group.isRewardWardenActive(heroes.front().wardenActive().value);
    }

    GameGroup& _groups;
};

class ReactionOnBattleEndReactivesystem final : public Rule<> {
public:
    explicit ReactionOnBattleEndReactivesystem(Contexts& contexts) : Rule(contexts, Added(GameMatcher::BattleEnd())) {}

private:
    void React(GameEntity& /*event*/) override {
        for (GameEntity& group : Groups()) group.isRewardBattleEnd(true);
    }
};

class ReactionOnDeathAllEnemyReactiveSystem final : public Rule<> {
public:
    explicit ReactionOnDeathAllEnemyReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AliveEnemiesCount())) {}

private:
    bool Filter(const GameEntity& current) const override { return current.hasAliveEnemiesCount(); }
    void React(GameEntity& current) override {
        // A count of 0 sets the flag, 1 or more lowers it. Lowering matters too:
        // RewardNoEnemeyReactiveSystem answers when the flag is raised, so the next fall to 0 must
        // find it down.
        for (GameEntity& group : Groups()) group.isRewardNoEnemy(current.aliveEnemiesCount().value < 1);
    }
};

class StartGlobalRewardTimerReactiveSystem final : public Rule<> {
public:
    explicit StartGlobalRewardTimerReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::AnyOf(GameMatcher::ButtonTapToStartPress(), GameMatcher::UnwrapBase()))) {}

private:
    bool Filter(const GameEntity& /*group*/) const override { return IsPlaying(game()); }
    // Replacing starts a running global timer again from its full time. Used flags and an offer
    // already up are not touched, so a round under way goes on beside the new countdown.
    void React(GameEntity& group) override {
        if (group.isTNTAndElitraRewardGroup()) group.ReplaceGlobalRewardTimer(config().TNTandElitraGlobalTime);
        if (group.isBattleRewardGroup()) group.ReplaceGlobalRewardTimer(config().BattleGlobalTime);
        if (group.isUniversalRewardGroup()) group.ReplaceGlobalRewardTimer(config().UniversalGlobalTime);
        if (group.isNoMoveRewardGroup()) group.ReplaceGlobalRewardTimer(config().NoMoveGlobalTime);
    }
};

class ReactionOnGameLevelNumberReactiveSystem final : public Rule<> {
public:
    explicit ReactionOnGameLevelNumberReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::UserDataGameLevelNumber())) {}

private:
    bool Filter(const GameEntity& user) const override { return user.hasUserDataGameLevelNumber(); }
    void React(GameEntity& user) override {
        const int level = user.userDataGameLevelNumber().value;
        // Thresholds are inclusive, and false is written as well as true. With LevelForActiveTNT
        // at 5, level 4 clears the flag and level 5 sets it.
        MechanicsGroup().isLauncherRewardLevelReached(level >= config().LevelForActiveTNT);
        MechanicsGroup().isElitraRewardLevelReached(level >= config().LevelForActiveElitra);
        game().battleRewardGroupEntity()->isDragonRewardLevelReached(level >= config().LevelForActiveDragon);
        game().battleRewardGroupEntity()->isAuraRewardLevelReached(level >= config().LevelForActiveAura);
        game().universalRewardGroupEntity()->isSwordRewardLevelReached(level >= config().LevelForActiveSword);
        game().noMoveRewardGroupEntity()->isMagnetRewardLevelReached(level >= config().LevelForActiveMagnet);
    }
};

class ReactionSetActiveBuildReactiveSystem final : public Rule<> {
public:
    explicit ReactionSetActiveBuildReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::SetActive())) {}

private:
    bool Filter(const GameEntity& building) const override { return building.hasSetActive(); }
    void React(GameEntity& building) override {
        // Other buildings pass without effect. The flags hold the latest report, and CanLaunch and
        // CanFly test them together with the level.
        if (building.isLauncher()) MechanicsGroup().isRewardSetActiveLauncher(building.setActive().value);
        if (building.isElytraAirport()) MechanicsGroup().isRewardSetActiveElitra(building.setActive().value);
    }
};

class ReactionOnCapturedFlagReactiveSystem final : public Rule<> {
public:
    explicit ReactionOnCapturedFlagReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::CapturedWinnerFlag())) {}

private:
    void React(GameEntity& /*capture*/) override {
        // Only the buttons change; timers and offer flags are left. The same event takes the
        // groups out of combat mode, so a battle offer whose timer still runs is ended at its next
        // Review.
        for (UiEntity& element : ui().GetGroup(AnyElement())) element.ReplaceUIShowRewardElement(false);
    }
};

class ReactionWardenActiveReactiveSystem final : public Rule<> {
public:
    explicit ReactionWardenActiveReactiveSystem(Contexts& contexts)
        : Rule(contexts, Added(GameMatcher::WardenActive())) {}

private:
    bool Filter(const GameEntity& hero) const override { return hero.hasWardenActive(); }
    void React(GameEntity& hero) override {
        for (GameEntity& group : Groups()) {
            // Two flags are used because rules are triggered by a flag being raised:
            // WardenActiveTrue hides the flight's button, WardenActiveFalse makes
            // ElitraReadyReactiveSystem look for a charged airport again.
            if (hero.wardenActive().value) {
                group.isWardenActiveTrue(true);
            } else {
                group.isWardenActiveFalse(true);
            }
        }
    }
};

/// With the last enemy every cycle stops, until play is next started or the base unfolds.
class RewardNoEnemeyReactiveSystem final : public Rule<> {
public:
    explicit RewardNoEnemeyReactiveSystem(Contexts& contexts) : Rule(contexts, Added(GameMatcher::RewardNoEnemy())) {}

private:
    void React(GameEntity& group) override {
        if (group.hasGlobalRewardTimer()) group.RemoveGlobalRewardTimer();
        if (group.hasOfferRewardTimer()) group.RemoveOfferRewardTimer();
        if (group.hasRechargeRewardTimer()) group.RemoveRechargeRewardTimer();
        if (!group.isTNTAndElitraRewardGroup()) return;
        // Only the end of a round would clear these, and they would keep the next from beginning.
        group.isGlobalRewardTimerReady(false);
        // A launcher flag left up would hold the flight back in MustWait, even after the launcher
        // had been used up unseen. The used flags stay, so an offer already spent is passed over
        // when requests start again.
        group.isShowTNTRewardOffer(false);
        group.isShowElitraRewardOffer(false);
    }
};

class RewardGeneralSystems final : public Systems {
public:
    // Systems that raise a flag stand before those that answer it: UnwrapBase before the start of
    // the global timers, the enemy count before RewardNoEnemeyReactiveSystem. The answer can then
    // follow in the same pass.
    explicit RewardGeneralSystems(Contexts& contexts) {
        Add<ReactionOnUnwrapBaseReactiveSystem>(contexts);
        Add<ReactionOnCombatModeReactiveSystem>(contexts);
        Add<ReactionOnWardenModeReactiveSystem>(contexts);
        Add<ReactionOnBattleEndReactivesystem>(contexts);
        Add<ReactionOnDeathAllEnemyReactiveSystem>(contexts);
        Add<StartGlobalRewardTimerReactiveSystem>(contexts);
        Add<ReactionOnGameLevelNumberReactiveSystem>(contexts);
        Add<ReactionSetActiveBuildReactiveSystem>(contexts);
        Add<ReactionOnCapturedFlagReactiveSystem>(contexts);
        Add<ReactionWardenActiveReactiveSystem>(contexts);
        Add<RewardNoEnemeyReactiveSystem>(contexts);
    }
};

}  // namespace Offers
