/*
 * Drives the tutorial's step number, which is stored on the user data. A completion mark raises
 * the number by one, the changed number wakes ChangeTutorialStepReactSystem, and that points at
 * the step's target or completes the step in turn. Since a step is acted only during play, a
 * change of it also leaves a request entity, and when a game starts the waiting requests cause the
 * current step to be acted again.
 */
#pragma once

#include "game/flow/tutorial/tutorial_progress.h"

/// A step acts only during play, so every change of it leaves a request to act it again at the next start.
class TutorialSLoadingSuccessfulReactSystem final : public TutorialReactiveSystem {
public:
    explicit TutorialSLoadingSuccessfulReactSystem(GameContext& game)
        : TutorialReactiveSystem(game, GameMatcher::TutorialCurrentStep()) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUserData() && !_tutorial.HasEnded(); }
    // Changes during play leave a request as well, so the current step is acted again when a level
    // is restarted.
    void ReactToAll(EntityBatch<GameEntity> /*user*/) override {
        _game.CreateEntity().isTutorialFakeChangeStepRequest(true);
    }
};

class TutorialFakeRequestReactSystem final : public TutorialReactiveSystem {
public:
    explicit TutorialFakeRequestReactSystem(GameContext& game)
        : TutorialReactiveSystem(game, GameMatcher::GameStarted()),
          _requests(game.GetGroup(GameMatcher::TutorialFakeChangeStepRequest())) {}

private:
    bool Filter(const GameEntity& /*entity*/) const override { return !_tutorial.HasEnded(); }
    void ReactToAll(EntityBatch<GameEntity> /*currentGame*/) override {
        Dbg::LogGreen(fmt::format("was created {0} tutorials fake requset", _requests.count()));
        // Writing the step back unchanged still counts as a change, so
        // ChangeTutorialStepReactSystem acts it now. The same write wakes
        // TutorialSLoadingSuccessfulReactSystem, which leaves a new request for the start after
        // this one. Several waiting requests write the same number, and the step is acted once.
        for (GameEntity& request : _requests) {
            _tutorial.JumpTo(_tutorial.Step());
            request.Destroy();
        }
    }

    GameGroup& _requests;
};

class TutorialInitializeSystem final : public TutorialReactiveSystem {
public:
    explicit TutorialInitializeSystem(GameContext& game) : TutorialReactiveSystem(game, GameMatcher::TutorialEnded()) {}

private:
    // TutorialEnded is also replaced when the last step is acted; the HasEnded test keeps that
    // change from starting the tutorial anew.
    bool Filter(const GameEntity& entity) const override {
        return entity.isUserData() && !_tutorial.HasEnded() && entity.hasTutorialCurrentStep();
    }
    void ReactToAll(EntityBatch<GameEntity> /*user*/) override {
        Dbg::Log("Tutorial started");
        // The flag must be set first, because tutorialEntity() finds the entity by it.
        _game.isTutorial(true);
        _game.tutorialEntity()->isTutorialStarted(true);
    }
};

/// However many conditions were met in a frame, the tutorial moves on by one step.
class IncreaseTutorialStepReactSystem final : public TutorialReactiveSystem {
public:
    explicit IncreaseTutorialStepReactSystem(GameContext& game)
        : TutorialReactiveSystem(game, GameMatcher::MarkStepAsComplete()) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*marked*/) override {
        GameEntity& user = _tutorial.User();
        const int step = user.tutorialCurrentStep().value;
        // Adding one to the largest int would overflow, which is undefined, so such a step stays
        // where it is.
        if (step == std::numeric_limits<int>::max()) return;  // an edited save
        user.ReplaceTutorialCurrentStep(step + 1);
        // JumpTo asks for no save of its own, whereas a step raised here is stored.
        user.systemTriggerSaveData(true);
        Log::Info(fmt::format("CURRENT TUTORIAL STEP = {0}", step + 1));
    }
};

/// Does what a step does when it becomes the current one.
class ChangeTutorialStepReactSystem final : public TutorialReactiveSystem {
public:
    explicit ChangeTutorialStepReactSystem(GameContext& game)
        : TutorialReactiveSystem(game, GameMatcher::TutorialCurrentStep()),
          _starterMoney(game.GetGroup(GameMatcher::StarterMoney())),
          _firstBuildings(game.GetGroup(GameMatcher::FirstBuild())),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())),
          _launchers(game.GetGroup(GameMatcher::Launcher())),
          _unguardedVillagers(
              game.GetGroup(GameMatcher::AllOf(GameMatcher::Villager(), GameMatcher::AllEnemyAroundIsDown())
                                .NoneOf(GameMatcher::FreeVillager()))),
          _airports(game.GetGroup(GameMatcher::ElytraAirport())) {}

private:
    bool Filter(const GameEntity& /*entity*/) const override { return !_tutorial.HasEnded() && _tutorial.IsPlaying(); }

    void ReactToAll(EntityBatch<GameEntity> /*user*/) override {
        using enum TutorialStepNames;
        // Comes before the switch, whose cases return. A step acted again at a new start sets it
        // again.
        _tutorial.User().isUserDataSendAnalyticTutorialStepChanged(true);
        switch (_tutorial.Step()) {
            case initialization:
                return Mark(_starterMoney.First());
            case firstBuildingAvaliable:
                return Mark(_firstBuildings.First());
            case firstBuildingPurchased:
                return Mark(_firstBuildings.First(), false);
            case firstFlagAvaliable:
                return Mark(_flags.First());
            case launcherAvaliable:
                // Hidden launchers are passed over, and Mark accepts a null result when none is
                // shown.
                return Mark(_launchers.Find(IsShown));
            case technicalStep2:
                return _tutorial.RemoveTargetPointers();
            case firstVillagerAvaliable:
                return Mark(_unguardedVillagers.First());
            case elytraAvaliable:
                return Mark(_airports.Find(IsShown));
            // These four only pass through: they clear the pointers and complete themselves, so 4,
            // for example, becomes 5 without waiting for a condition.
            case firstFlagCaptured:
            case launcherStart:
            case firstVillagerSaved:
            case elytraStarted:
                _tutorial.RemoveTargetPointers();
                return _tutorial.CompleteStep();
            case tutorialEnded:
                Dbg::LogGreen("Tutorial is ended");
                return _tutorial.User().ReplaceTutorialEnded(true);
            // technicalStep1, technicalStep3 and technicalStep4 have no action and wait for their
            // conditions. A saved number outside the enum ends up here as well.
            default:
                return;
        }
    }

    static bool IsShown(const GameEntity& building) { return !building.buildHide().value; }

    /// A step's target may be missing after a restart; the step then points at nothing and waits as usual.
    static void Mark(GameEntity* target, bool isMarked = true) {
        if (target) target->isTargetPoint(isMarked);
    }

    GameGroup& _starterMoney;
    GameGroup& _firstBuildings;
    GameGroup& _flags;
    GameGroup& _launchers;
    /// Those whose cage is unlocked and who still wait in it.
    GameGroup& _unguardedVillagers;
    GameGroup& _airports;
};
