/*
 * Decides when a tutorial step is finished. A matcher wakes a system when a component is set,
 * Filter keeps the entities that meet the condition, and StepSystem lets Complete run only on its
 * own step and level. Completing usually just sets MarkStepAsComplete, and the number rises later,
 * in IncreaseTutorialStepReactSystem. The systems that do not derive from StepSystem make their
 * own checks, and some write the step at once with JumpTo to pass over several.
 */
#pragma once

#include "game/flow/levels/level_numbers.h"
#include "game/flow/tutorial/tutorial_progress.h"

/// Completes one step on one level when an entity passes the filter.
class StepSystem : public TutorialReactiveSystem {
protected:
    StepSystem(GameContext& game, const Matcher<GameEntity>& added, TutorialStepNames step, int levelNumber)
        : TutorialReactiveSystem(game, added), _step(step), _levelNumber(levelNumber) {}

    // One mark is enough, whatever the size of the batch, because the step machine does not count
    // marks. The batch must not be empty, since front() needs an element.
    virtual void Complete(EntityBatch<GameEntity> collected) { collected.front().isMarkStepAsComplete(true); }

    static bool IsShownLauncher(const GameEntity& entity) { return entity.isLauncher() && !entity.buildHide().value; }

private:
    // Final, so a derived system can change the condition or the effect but not slip past this
    // check. An event that arrives during another step leaves no trace here: it must come again
    // once its step is current.
    void ReactToAll(EntityBatch<GameEntity> collected) final {
        if (_tutorial.IsAt(_step, _levelNumber)) Complete(collected);
    }

    TutorialStepNames _step;
    int _levelNumber;
};

class MoneyWasPickedUpStepSystem final : public StepSystem {
public:
    explicit MoneyWasPickedUpStepSystem(GameContext& game)
        : StepSystem(game, GameMatcher::UserDataSilver(), TutorialStepNames::initialization, LevelNumber::kBasics) {}

private:
    static constexpr int kStarterSilver = 10;

    // The amount must match exactly: 10 passes, 9 and 11 do not. The zero is a row of the level
    // table, while StepSystem compares the level number, so both have to fit.
    bool Filter(const GameEntity& user) const override {
        return user.userDataSilver().value == kStarterSilver && user.userDataGameLevel().value == 0;
    }
};

class FirsBuildingWasBuildStepSystem final : public StepSystem {
public:
    explicit FirsBuildingWasBuildStepSystem(GameContext& game)
        : StepSystem(game, GameMatcher::BuildPurchased(), TutorialStepNames::firstBuildingAvaliable,
                     LevelNumber::kBasics) {}

private:
    // BuildPurchased can be present with a false value, so the value is tested too. The play check
    // leaves out a purchase that is set while the game is not being played.
    bool Filter(const GameEntity& entity) const override {
        return entity.isFirstBuild() && entity.buildPurchased().value && _tutorial.IsPlaying();
    }
    // Takes the pointer mark off along with the completion. Several buildings still advance the
    // tutorial by one, since their marks are handled as one batch.
    void Complete(EntityBatch<GameEntity> buildings) override {
        for (GameEntity& building : buildings) {
            building.isTargetPoint(false);
            building.isMarkStepAsComplete(true);
        }
    }
};

class PlayerKillAllEnemyStepSystem final : public StepSystem {
public:
    explicit PlayerKillAllEnemyStepSystem(GameContext& game)
        : StepSystem(game, GameMatcher::AvailableWinnerFlag(), TutorialStepNames::firstBuildingPurchased,
                     LevelNumber::kBasics) {}

private:
    bool Filter(const GameEntity& flag) const override {
        return flag.hasAvailableWinnerFlag() && flag.availableWinnerFlag().value;
    }
};

/// A player who takes the first flag without following the steps is not held back.
class PlayerCapturedFlagStepSystem final : public TutorialReactiveSystem {
public:
    explicit PlayerCapturedFlagStepSystem(GameContext& game)
        : TutorialReactiveSystem(game, GameMatcher::TutorialFlagCaptured()) {}

private:
    // Pointers go first, since the step being left may have marked a target. Steps 0 to 2 are too
    // far back for a single completion, so step 1, for example, is set straight to 4. Step 3 needs
    // only the usual mark to become 4.
    void ReactToAll(EntityBatch<GameEntity> /*notices*/) override {
        if (!_tutorial.IsOnLevel(LevelNumber::kBasics)) return;
        _tutorial.RemoveTargetPointers();
        if (_tutorial.Step() <= TutorialStepNames::firstBuildingPurchased)
            return _tutorial.JumpTo(TutorialStepNames::firstFlagCaptured);
        _tutorial.CompleteStep();
    }
};

class LauncherIsReadyStepSystem final : public StepSystem {
public:
    explicit LauncherIsReadyStepSystem(GameContext& game)
        : StepSystem(game, GameMatcher::BuildHide(), TutorialStepNames::technicalStep1, LevelNumber::kLauncher) {}

private:
    bool Filter(const GameEntity& entity) const override { return IsShownLauncher(entity); }
};

/// A capture on the launcher's level skips whatever is left of its lesson.
class NextLevelLauncherToElytraBypassStepSystem final : public TutorialReactiveSystem {
public:
    explicit NextLevelLauncherToElytraBypassStepSystem(GameContext& game)
        : TutorialReactiveSystem(game, GameMatcher::CapturedWinnerFlag()) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*captures*/) override {
        // After step 11 there is nothing left to skip. From step 8 the jump writes 11 and the mark
        // then raises it to 12; with the mark alone the lesson would go on at 9.
        if (!_tutorial.IsOnLevel(LevelNumber::kLauncher) || _tutorial.Step() > TutorialStepNames::technicalStep3)
            return;
        _tutorial.JumpTo(TutorialStepNames::technicalStep3);
        _tutorial.CompleteStep();
        Dbg::LogGreen("current step is 13. skip works");
        _tutorial.RemoveTargetPointers();
    }
};

class LauncherStartStepSystem final : public StepSystem {
public:
    explicit LauncherStartStepSystem(GameContext& game)
        : StepSystem(game, GameMatcher::LauncherStartAnimation(), TutorialStepNames::launcherAvaliable,
                     LevelNumber::kLauncher) {}

private:
    bool Filter(const GameEntity& entity) const override { return IsShownLauncher(entity); }
};

class VillagerIsAvailableStepSystem final : public StepSystem {
public:
    explicit VillagerIsAvailableStepSystem(GameContext& game)
        : StepSystem(game, GameMatcher::AllEnemyAroundIsDown(), TutorialStepNames::technicalStep2,
                     LevelNumber::kLauncher) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isVillager() && !entity.isFreeVillager(); }
    // The mark sits on the user data here, not on a villager. The step machine does not ask who
    // carries it, so the effect is the same.
    void Complete(EntityBatch<GameEntity> /*villagers*/) override { _tutorial.CompleteStep(); }
};

class VillagerIsFreeStepSystem final : public StepSystem {
public:
    explicit VillagerIsFreeStepSystem(GameContext& game)
        : StepSystem(game, GameMatcher::AllOf(GameMatcher::Villager(), GameMatcher::FreeVillager()),
                     TutorialStepNames::firstVillagerAvaliable, LevelNumber::kLauncher) {}

private:
    // A villager destroyed between the event and this check is no longer enabled and is left out.
    bool Filter(const GameEntity& villager) const override { return villager.isEnabled(); }
    void Complete(EntityBatch<GameEntity> villagers) override {
        // Completes the step only while the TNT reward is not ready. Otherwise the step stays at
        // firstVillagerAvaliable and just the pointer marks are removed.
        if (!CheckLauncherReady()) return StepSystem::Complete(villagers);
        // The step goes on, but there is nothing left to do at an empty cage.
        for (GameEntity& villager : villagers) villager.isTargetPoint(false);
    }

    bool CheckLauncherReady() const { return _game.tNTAndElitraRewardGroupEntity()->isRewardTNTReady(); }
};

/// The base of the two steps that count only on the level that opens the airport.
class AirportStepSystem : public TutorialReactiveSystem {
protected:
    AirportStepSystem(GameContext& game, const Matcher<GameEntity>& added)
        : TutorialReactiveSystem(game, added), _airports(game.GetGroup(GameMatcher::ElytraAirport())) {}

    // The level is read from the first airport, so without an airport the answer is no. It is also
    // no once the tutorial has ended, through IsOnLevel.
    bool IsOnUnlockLevel() const {
        return !_airports.empty() && _tutorial.IsOnLevel(_airports.First()->elytraUnlockLevelNumber().value);
    }

private:
    GameGroup& _airports;
};

class ElytraIsActiveStepSystem final : public AirportStepSystem {
public:
    explicit ElytraIsActiveStepSystem(GameContext& game) : AirportStepSystem(game, GameMatcher::BuildHide()) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isElytraAirport() && !entity.buildHide().value;
    }
    // The level is known only at run time, so StepSystem's fixed number does not fit and the step
    // is compared here.
    void ReactToAll(EntityBatch<GameEntity> airports) override {
        if (_tutorial.Step() != TutorialStepNames::technicalStep4 || !IsOnUnlockLevel()) return;
        for (GameEntity& airport : airports) {
            Dbg::LogGreen("Elytra is ready");
            airport.isMarkStepAsComplete(true);
        }
    }
};

/// A flight completes whichever step is current.
class ElytraIsUsedByPlayerStepSystem final : public AirportStepSystem {
public:
    explicit ElytraIsUsedByPlayerStepSystem(GameContext& game) : AirportStepSystem(game, GameMatcher::ElytraActive()) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.hasElytraActive() && entity.elytraActive().value;
    }
    void ReactToAll(EntityBatch<GameEntity> /*flying*/) override {
        if (IsOnUnlockLevel()) _tutorial.CompleteStep();
    }
};

/// A capture on the flight's level ends the tutorial.
class ElytraBypassStepSystem final : public TutorialReactiveSystem {
public:
    explicit ElytraBypassStepSystem(GameContext& game)
        : TutorialReactiveSystem(game, GameMatcher::CapturedWinnerFlag()) {}

private:
    // Works from whatever step is current: 14 is written at once, and acting that step completes
    // it, which leads to 15, where TutorialEnded is set.
    void ReactToAll(EntityBatch<GameEntity> /*captures*/) override {
        if (_tutorial.IsOnLevel(LevelNumber::kFlight)) _tutorial.JumpTo(TutorialStepNames::elytraStarted);
    }
};
