#pragma once

#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/flow/tutorial/tutorial_step_names.h"

/// The tutorial's state, which lives on the user data, as its systems speak of it.
class TutorialProgress {
public:
    explicit TutorialProgress(GameContext& game) : _game(game), _targets(game.GetGroup(GameMatcher::TargetPoint())) {}

    GameEntity& User() const { return *_game.userDataEntity(); }
    bool HasEnded() const { return User().tutorialEnded().value; }
    bool IsPlaying() const { return ::IsPlaying(_game); }
    /// A stored number may be none of the named steps.
    TutorialStepNames Step() const { return static_cast<TutorialStepNames>(User().tutorialCurrentStep().value); }
    bool IsOnLevel(int levelNumber) const {
        return !HasEnded() && User().userDataGameLevelNumber().value == levelNumber;
    }
    bool IsAt(TutorialStepNames step, int levelNumber) const { return IsOnLevel(levelNumber) && Step() == step; }

    void JumpTo(TutorialStepNames step) const { User().ReplaceTutorialCurrentStep(static_cast<int>(step)); }
    void CompleteStep() const { User().isMarkStepAsComplete(true); }
    void RemoveTargetPointers() const {
        for (GameEntity& target : _targets) target.isTargetPoint(false);
    }

private:
    GameContext& _game;
    GameGroup& _targets;
};

/// The base of the tutorial's reactions.
class TutorialReactiveSystem : public BatchReactiveSystem<GameEntity> {
protected:
    TutorialReactiveSystem(GameContext& game, const Matcher<GameEntity>& added)
        : BatchReactiveSystem(game, Added(added)), _game(game), _tutorial(game) {}

    GameContext& _game;
    TutorialProgress _tutorial;
};
