/*
 * Reacts to the state that the application has entered and asks for the one that follows. Loading
 * puts a timer into the game context, and when that runs out the main menu is requested; a
 * completed level asks for the next level and goes back to loading. Game, Victory and Defeat only
 * switch the flag that says whether play is on. The systems share no fields: flags on the
 * application state's entity and entities in the game context carry control between them.
 */
#include "game/flow/states/application_state_transition_systems.h"

#include "game/core/configs/game_config.h"
#include "game/flow/start_type.h"

namespace Core::ApplicationStates {
namespace {

// Sets the two static flags at initialisation. The systems below dereference appStateEntity() and
// currentGameEntity() without a test, so both entities must exist before the first state is
// entered.
class ApplicationInitializeSystem final : public InitializeSystem {
public:
    ApplicationInitializeSystem(GameContext& game, StateContext& state) : _game(game), _state(state) {}

    void Initialize() override {
        _game.isStaticCurrentGame(true);
        _state.isStaticAppState(true);
    }

private:
    GameContext& _game;
    StateContext& _state;
};

/// Loading lasts as long as its timer.
class TransitionLoadingReactiveSystem final : public ReactiveSystem<StateEntity> {
public:
    TransitionLoadingReactiveSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, Added(StateMatcher::Loading())),
          _game(game),
          _config(ConfigsCatalogsManager::GetConfig<GameConfig>()) {}

private:
    void React(StateEntity& /*appState*/) override {
        _game.CreateEntity().AddLoadTransitionTimer(_config.screenTimeDuration);
    }

    GameContext& _game;
    const GameConfig& _config;
};

// Keeps itself running: replacing the timer's value counts as a fresh addition, so the system is
// triggered again in the next frame until the timer is taken away.
class LoadTransitionTimerReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    LoadTransitionTimerReactiveSystem(GameContext& game, StateContext& state)
        : ReactiveSystem(game, Added(GameMatcher::LoadTransitionTimer())), _state(state) {}

private:
    // The timer may have been removed between the trigger and this run, and React reads its value
    // at once.
    bool Filter(const GameEntity& entity) const override { return entity.hasLoadTransitionTimer(); }
    void React(GameEntity& timer) override {
        timer.ReplaceLoadTransitionTimer(timer.loadTransitionTimer().value - Time::DeltaTime());
        // Zero counts as run out. From 1.0 with frames of 0.25 the values are 0.75, 0.5, 0.25 and
        // 0, so the fourth run ends the loading; a duration of zero ends it in the first.
        if (timer.loadTransitionTimer().value > 0) return;
        _state.appStateEntity()->transitionMainMenu(true);
        timer.destroyLoadTransitionTimerEnd(true);
    }

    StateContext& _state;
};

/// Entering the state begins or ends play.
template <auto State, bool Started>
class GameStartedSystem final : public ReactiveSystem<StateEntity> {
public:
    // State is the matcher function itself, called here, so each alias below listens to a single
    // state.
    GameStartedSystem(StateContext& state, GameContext& game) : ReactiveSystem(state, Added(State())), _game(game) {}

private:
    void React(StateEntity& /*appState*/) override { _game.currentGameEntity()->isGameStarted(Started); }

    GameContext& _game;
};

using StartGameTransitionListenerSystem = GameStartedSystem<StateMatcher::Game, true>;
using VictoryTransitionListenerSystem = GameStartedSystem<StateMatcher::Victory, false>;
using DefeatTransitionListenerSystem = GameStartedSystem<StateMatcher::Defeat, false>;

// Goes straight to the main menu: no loading timer is started and no next level is requested here.
class RestartLevelTransitionListenerSystem final : public ReactiveSystem<StateEntity> {
public:
    explicit RestartLevelTransitionListenerSystem(StateContext& state)
        : ReactiveSystem(state, Added(StateMatcher::Restart())) {}

private:
    void React(StateEntity& appState) override { appState.transitionMainMenu(true); }
};

/// The next level loads behind the loading screen.
class CompleteLevelTransitionListenerSystem final : public ReactiveSystem<StateEntity> {
public:
    CompleteLevelTransitionListenerSystem(GameContext& game, StateContext& state)
        : ReactiveSystem(state, Added(StateMatcher::CompleteLevel())), _game(game) {}

private:
    void React(StateEntity& appState) override {
        _game.CreateEntity().eventLoadNextGameLevel(true);
        appState.transitionLoading(true);
        GameEntity& user = *_game.userDataEntity();
        // The type follows the loop flag as it stands now: "new_game" while it is false,
        // "new_game_random" once it is true.
        user.ReplaceUserDataGameLevelStartType(StartType::NewGame(user));
    }

    GameContext& _game;
};

}  // namespace

ApplicationStateTransitionSystems::ApplicationStateTransitionSystems(GameContext& game, LevelContext& /*level*/,
                                                                     StateContext& state) {
    Add<ApplicationInitializeSystem>(game, state);
    // Stands before the timer's system, so a new timer is already counted down in the pass that
    // creates it.
    Add<TransitionLoadingReactiveSystem>(state, game);
    Add<LoadTransitionTimerReactiveSystem>(game, state);
    Add<StartGameTransitionListenerSystem>(state, game);
    Add<VictoryTransitionListenerSystem>(state, game);
    Add<DefeatTransitionListenerSystem>(state, game);
    Add<RestartLevelTransitionListenerSystem>(state);
    Add<CompleteLevelTransitionListenerSystem>(game, state);
}

}  // namespace Core::ApplicationStates
