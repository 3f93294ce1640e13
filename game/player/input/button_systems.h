/*
 * Translates button commands from the input context into changes of game state. Each command has a
 * small system whose base class gathers a frame's presses into one call of OnPressed. Most of them
 * raise a transition flag on the app state entity and leave the change of screen to whatever reads
 * it; leaving, restarting or completing also clears the started flag. The shared helpers expect
 * the app state and current game entities to exist.
 */
#pragma once

#include "game/ads/service/i_adv_service.h"
#include "game/core/prelude.h"

namespace Core::Input {

/// Carries out one button's command, once a frame however often it was pressed and in whatever state the game is.
class ButtonSystem : public BatchReactiveSystem<InputEntity> {
protected:
    ButtonSystem(Contexts& contexts, const Matcher<InputEntity>& command)
        : BatchReactiveSystem(contexts.input, Added(command)), _contexts(contexts) {}

    virtual void OnPressed() = 0;

    Contexts& contexts() const { return _contexts; }
    GameContext& game() const { return _contexts.game; }
    // Dereferenced without a test, so the app state entity must exist before a button is handled.
    StateEntity& appState() const { return *_contexts.state.appStateEntity(); }
    void StopPlay() const { game().currentGameEntity()->isGameStarted(false); }

    // Reaches every entity in at least one of the four reward groups. Starting passes true and
    // completing a level passes false, so the mark follows the run.
    void MarkRewardGroups(bool playHasBegun) const {
        const auto groups = GameMatcher::AnyOf(GameMatcher::TNTAndElitraRewardGroup(), GameMatcher::BattleRewardGroup(),
                                               GameMatcher::UniversalRewardGroup(), GameMatcher::NoMoveRewardGroup());
        for (GameEntity& group : game().GetGroup(groups)) group.isButtonTapToStartPress(playHasBegun);
    }

private:
    // The command entities are dropped, so OnPressed cannot tell who pressed or how often. Being
    // final, this keeps the once-a-frame rule for all buttons.
    void ReactToAll(EntityBatch<InputEntity> /*commands*/) final { OnPressed(); }

    Contexts& _contexts;
};

class ButtonOpenMainMenuReactSystem final : public ButtonSystem {
public:
    explicit ButtonOpenMainMenuReactSystem(Contexts& contexts)
        : ButtonSystem(contexts, InputMatcher::ButtonOpenMainMenu()) {}

private:
    void OnPressed() override {
        appState().transitionMainMenu(true);
        StopPlay();
    }
};

class ButtonStartGameReactSystem final : public ButtonSystem {
public:
    explicit ButtonStartGameReactSystem(Contexts& contexts) : ButtonSystem(contexts, InputMatcher::ButtonStartGame()) {}

private:
    void OnPressed() override {
        appState().transitionGame(true);
        for (GameEntity& button : game().GetGroup(GameMatcher::WardenDungeonButton()))
            button.isWardenDungeonPressTapToStart(true);
        MarkRewardGroups(true);
        // Unlike the app state, this entity may be absent, and then the request is simply not
        // made.
        if (GameEntity* interstitial = game().interstitialEntity()) interstitial->requestInterstitialTapToStart(true);
    }
};

class ButtonRestartGameReactSystem final : public ButtonSystem {
public:
    explicit ButtonRestartGameReactSystem(Contexts& contexts)
        : ButtonSystem(contexts, InputMatcher::ButtonRestartGame()) {}

private:
    void OnPressed() override {
        // The load request is an event on a fresh entity, separate from the transition flag, so
        // the two can be picked up by different systems.
        game().CreateEntity().eventLoadNextGameLevel(true);
        appState().transitionRestart(true);
        StopPlay();
    }
};

class ButtonCompleteGameReactSystem final : public ButtonSystem {
public:
    explicit ButtonCompleteGameReactSystem(Contexts& contexts)
        : ButtonSystem(contexts, InputMatcher::ButtonCompleteGame()) {}

private:
    // The same command is heard by PlayerDownGradeDamageOnArmouryHiddenReactSystem, which sets the
    // hero's weapon back to level 0.
    void OnPressed() override {
        appState().transitionCompleteLevel(true);
        StopPlay();
        MarkRewardGroups(false);
    }
};

class ButtonAdvDebugReactiveSystem final : public ButtonSystem {
public:
    explicit ButtonAdvDebugReactiveSystem(Contexts& contexts)
        : ButtonSystem(contexts, InputMatcher::ButtonAdvDebug()) {}

private:
    // Needs the ad service to be registered in the adv context already; it is used without a test.
    void OnPressed() override { contexts().adv.advService().value->ShowMediationDebuger(); }
};

/// A developer's aid that clears the field of both armies and opens every cage.
class ButtonKillEnemyAndSaveVillagersReactiveSystem final : public ButtonSystem {
public:
    explicit ButtonKillEnemyAndSaveVillagersReactiveSystem(Contexts& contexts)
        : ButtonSystem(contexts, InputMatcher::ButtonKillEnemyAndSaveVillagers()) {}

private:
    void OnPressed() override {
        // Units are brought to zero health instead of being removed, so their end is left to the
        // systems that watch health. Villagers are flagged as free in the same way.
        for (GameEntity& enemy : game().GetGroup(GameMatcher::Enemy())) enemy.ReplaceHealth(0);
        for (GameEntity& bot : game().GetGroup(GameMatcher::Bot())) bot.ReplaceHealth(0);
        for (GameEntity& villager : game().GetGroup(GameMatcher::Villager())) villager.isFreeVillager(true);
    }
};

// A button system does its work only as part of this group, so a new one has to be added here as
// well. Each receives the same contexts and keeps a reference to them.
class UIButtonsInputSystems final : public Systems {
public:
    explicit UIButtonsInputSystems(Contexts& contexts) {
        Add<ButtonOpenMainMenuReactSystem>(contexts);
        Add<ButtonStartGameReactSystem>(contexts);
        Add<ButtonRestartGameReactSystem>(contexts);
        Add<ButtonCompleteGameReactSystem>(contexts);
        Add<ButtonAdvDebugReactiveSystem>(contexts);
        Add<ButtonKillEnemyAndSaveVillagersReactiveSystem>(contexts);
    }
};

}  // namespace Core::Input
