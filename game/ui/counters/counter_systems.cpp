/*
 * Feeds the on-screen counters and the level progress bar from game and state entities. The gold
 * and silver systems share three templates, and a small traits struct tells each which component
 * to watch and which counters to write. The progress systems share LevelProgressSystem, which
 * computes one value from the stage number and the fallen enemies. The bomb and villager counters
 * take turns: the airport's ElytraActive decides which is hidden, and the villager count is
 * refreshed only while its counter is shown.
 */
#include "game/ui/counters/counter_systems.h"

#include "game/core/queries.h"
#include "game/flow/levels/game_levels_config.h"

namespace UI {
namespace {

/// Above this the bar is full.
constexpr float kFullBar = 0.99f;

/// What tells the gold counter's systems from the silver counter's.
struct GoldCounter {
    // Counters selects the UI entities to write, and Source the component on the user's entity
    // whose change triggers the copy.
    static auto Counters() { return UiMatcher::UIPlayerGold(); }
    static auto Source() { return GameMatcher::UserDataGold(); }
    static void Copy(const GameEntity& user, UiEntity& counter) {
        counter.ReplaceUIPlayerGoldValue(user.userDataGold().value);
    }
    static void Show(UiEntity& counter) { counter.isUIPlayerGoldShow(true); }
    static void Hide(UiEntity& counter) { counter.isUIPlayerGoldHide(true); }
};

struct SilverCounter {
    static auto Counters() { return UiMatcher::UIPlayerSilver(); }
    static auto Source() { return GameMatcher::UserDataSilver(); }
    static void Copy(const GameEntity& user, UiEntity& counter) {
        counter.ReplaceUIPlayerSilverValue(user.userDataSilver().value);
    }
    static void Show(UiEntity& counter) { counter.isUIPlayerSilverShow(true); }
    static void Hide(UiEntity& counter) { counter.isUIPlayerSilverHide(true); }
};

// Copies the amount to all counters of its kind whenever the source component is added or
// replaced, so nothing has to poll it.
template <class Counter>
class CounterValueSystem final : public ReactiveSystem<GameEntity> {
public:
    CounterValueSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, Added(Counter::Source())), _counters(ui.GetGroup(Counter::Counters())) {}

private:
    // Only the entity flagged as user data counts; the same component on another entity is
    // ignored.
    bool Filter(const GameEntity& entity) const override { return entity.isUserData(); }

    void React(GameEntity& user) override {
        for (UiEntity& counter : _counters) Counter::Copy(user, counter);
    }

    UiGroup& _counters;
};

// Shows the counters when the Game state is added. Which transitions are in the batch doesn't
// matter, so they are marked once per batch.
template <class Counter>
class CounterShowSystem final : public BatchReactiveSystem<StateEntity> {
public:
    CounterShowSystem(StateContext& state, UiContext& ui)
        : BatchReactiveSystem(state, Added(StateMatcher::Game())), _counters(ui.GetGroup(Counter::Counters())) {}

private:
    void ReactToAll(EntityBatch<StateEntity> /*transitions*/) override {
        for (UiEntity& counter : _counters) Counter::Show(counter);
    }

    UiGroup& _counters;
};

// The counterpart of CounterShowSystem: any one of the four states is enough to hide the counters.
template <class Counter>
class CounterHideSystem final : public BatchReactiveSystem<StateEntity> {
public:
    CounterHideSystem(StateContext& state, UiContext& ui)
        : BatchReactiveSystem(state, {Added(StateMatcher::Defeat()), Added(StateMatcher::Victory()),
                                      Added(StateMatcher::Loading()), Added(StateMatcher::MainMenu())}),
          _counters(ui.GetGroup(Counter::Counters())) {}

private:
    void ReactToAll(EntityBatch<StateEntity> /*transitions*/) override {
        for (UiEntity& counter : _counters) Counter::Hide(counter);
    }

    UiGroup& _counters;
};

using UIPlayerGoldValueReactSystem = CounterValueSystem<GoldCounter>;
using UIPlayerGoldShowReactSystem = CounterShowSystem<GoldCounter>;
using UIPlayerGoldHideReactSystem = CounterHideSystem<GoldCounter>;
using UIPlayerSilverValueReactSystem = CounterValueSystem<SilverCounter>;
using UIPlayerSilverShowReactSystem = CounterShowSystem<SilverCounter>;
using UIPlayerSilverHideReactSystem = CounterHideSystem<SilverCounter>;

// Passes the number of bombs on to the bomb counters whenever the ElytraBombsCount component is
// set.
class UIPlayerElytraCountReactSystem final : public ReactiveSystem<GameEntity> {
public:
    UIPlayerElytraCountReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, Added(GameMatcher::ElytraBombsCount())),
          _counters(ui.GetGroup(UiMatcher::UIPLayerElytra())) {}

private:
    // The component can be gone again by the time the system runs, and React reads it unchecked.
    bool Filter(const GameEntity& entity) const override { return entity.hasElytraBombsCount(); }

    void React(GameEntity& entity) override {
        for (UiEntity& counter : _counters) counter.ReplaceUIPLayerElytraCount(entity.elytraBombsCount().value);
    }

    UiGroup& _counters;
};

// Swaps the bomb and villager counters as flight begins and ends. It watches only entities that
// have both ElytraActive and ElytraAirport.
class UIPlayerElytraHideShowReactSystem final : public ReactiveSystem<GameEntity> {
public:
    UIPlayerElytraHideShowReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, Added(GameMatcher::AllOf(GameMatcher::ElytraActive(), GameMatcher::ElytraAirport()))),
          _game(game),
          _bombCounters(ui.GetGroup(UiMatcher::UIPLayerElytra())),
          _villagerCounters(ui.GetGroup(UiMatcher::UIPlayerVillager())) {}

private:
    // Changes that arrive while no game is being played are dropped, not kept for later.
    bool Filter(const GameEntity& airport) const override { return airport.hasElytraActive() && IsPlaying(_game); }

    void React(GameEntity& airport) override {
        // The two flags are always opposite: in flight the bombs are shown and the villagers
        // hidden, on the ground the reverse.
        const bool isFlying = airport.elytraActive().value;
        for (UiEntity& bombs : _bombCounters) {
            for (UiEntity& villagers : _villagerCounters) {
                bombs.ReplaceUIPLayerElytraHide(!isFlying);
                villagers.ReplaceUIPlayerVillagerHide(isFlying);
            }
        }
    }

    GameContext& _game;
    UiGroup& _bombCounters;
    UiGroup& _villagerCounters;
};

}  // namespace

UIPlayerMoneySystems::UIPlayerMoneySystems(GameContext& game, StateContext& state, UiContext& ui) {
    Add<UIPlayerGoldValueReactSystem>(game, ui);
    Add<UIPlayerGoldShowReactSystem>(state, ui);
    Add<UIPlayerGoldHideReactSystem>(state, ui);
    Add<UIPlayerSilverValueReactSystem>(game, ui);
    Add<UIPlayerSilverShowReactSystem>(state, ui);
    Add<UIPlayerSilverHideReactSystem>(state, ui);
}

// The derived systems differ in the trigger they pass and in what they write to the bars. The
// groups are fetched once here and are read afresh on each reaction.
LevelProgressSystem::LevelProgressSystem(GameContext& game, UiContext& ui, const Matcher<GameEntity>& trigger)
    : BatchReactiveSystem(game, Added(trigger)),
      _game(game),
      _table(ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>()),
      _enemies(game.GetGroup(GameMatcher::Enemy())),
      _fallenEnemies(game.GetGroup(GameMatcher::AllOf(GameMatcher::Enemy()).NoneOf(GameMatcher::Alive()))),
      _bars(ui.GetGroup(UiMatcher::UIProgressBar())) {}

// Counts from zero, so it is also the number of stages already won; Progress relies on that.
int LevelProgressSystem::Stage() const {
    return _game.userDataEntity()->userDataLevelNumberOfCurrentStage().value;
}

// Looks up the row of the user's current level, so the result follows a change of level without
// any cached value.
int LevelProgressSystem::StageCount() const {
    return _table.Row(_game.userDataEntity()->userDataGameLevel().value).CountStageOfLevel;
}

float LevelProgressSystem::Progress() const {
    const float share = 1.0f / static_cast<float>(StageCount());
    const float won = share * static_cast<float>(Stage());
    // Without enemies the division below would be by zero, so only the stages won count.
    if (_enemies.empty()) return won;
    // The fallen are a subset of `_enemies`, so this part can't exceed one share. An enemy must
    // therefore keep its Enemy component after losing Alive, or it drops out of both counts.
    return won + share / static_cast<float>(_enemies.count()) * static_cast<float>(_fallenEnemies.count());
}

// Updates only the value; the flags depend on the number of stages and are left to the system for
// loading and stage changes.
void UILevelProgressOnEnemyDeathReactSystem::ReactToAll(EntityBatch<GameEntity> /*enemies*/) {
    for (UiEntity& bar : Bars()) bar.ReplaceUIProgressBarValue(Progress());
}

void UILevelProgressOnLoadAndStageChangingReactSystem::ReactToAll(EntityBatch<GameEntity> /*games*/) {
    float progress = Progress();
    for (UiEntity& bar : Bars()) {
        // The number of flags is set together with the value, since the level, and with it the
        // number of stages, may have changed.
        bar.ReplaceUIProgressReplaceFlags(StageCount());
        // A bar that the previous level left full starts over.
        if (Stage() == 0 && StageCount() > 1 && bar.uIProgressBarValue().value > kFullBar) progress = 0;
        bar.ReplaceUIProgressBarValue(progress);
    }
}

UIPlayerVillagerExecuteSystem::UIPlayerVillagerExecuteSystem(GameContext& game, UiContext& ui)
    : _game(game),
      _flags(game.GetGroup(GameMatcher::AllOf(GameMatcher::WinnerFlag(), GameMatcher::LockedVillagerCounter()))),
      _counters(ui.GetGroup(UiMatcher::UIPlayerVillager())) {}

// Polls the locked villager count while a game is played, instead of reacting to its changes. With
// several matching flags the last one in the group sets the value.
void UIPlayerVillagerExecuteSystem::Execute() {
    if (!IsPlaying(_game)) return;
    for (UiEntity& counter : _counters) {
        // UIPlayerElytraHideShowReactSystem publishes this component. Until it has done so the
        // counter is treated as hidden, and the count isn't written.
        if (!counter.hasUIPlayerVillagerHide() || counter.uIPlayerVillagerHide().hide) return;
        for (const GameEntity& flag : _flags) counter.ReplaceUIPlayerVillagerValue(flag.lockedVillagerCounter().value);
    }
}

UIPlayerElytraSystems::UIPlayerElytraSystems(GameContext& game, UiContext& ui) {
    Add<UIPlayerElytraCountReactSystem>(game, ui);
    Add<UIPlayerElytraHideShowReactSystem>(game, ui);
}

}  // namespace UI
