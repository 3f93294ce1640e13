/*
 * Decides when the flag can be taken, shows that on the game screen and places the marker that
 * leads the hero there. Freeing a villager causes a recount of the captives, the count sets the
 * all-free mark, and that mark or the level's end makes the flag available. The systems do not
 * call each other: each writes a component that wakes the next. The constructor at the end joins
 * them with the capture and level advance systems, in an order that matters.
 */
#include "game/mechanics/winner_flag/winner_flag_systems.h"

#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/mechanics/winner_flag/capture_systems.h"
#include "game/mechanics/winner_flag/level_advance_system.h"
#include "game/ui/screen_marker.h"
#include "game/units/unit_queries.h"

namespace {

/// The flag can be taken once every villager is free and every enemy dead, whichever comes last.
class AvailableWinnerFlagReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit AvailableWinnerFlagReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, {Added(GameMatcher::AllVillagerFree()), Added(GameMatcher::LevelEnd())}),
          _game(game),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*causes*/) override {
        // Which event woke the system does not matter: both conditions are read afresh. An event
        // that comes too early changes nothing, and the later one finds both met.
        if (!Units::NoEnemyIsLeft(*_game.currentGameEntity())) return;
        for (GameEntity& flag : _flags) {
            // This only turns the flag on. The view's default state takes it back.
            if (flag.isAllVillagerFree()) flag.ReplaceAvailableWinnerFlag(true);
        }
    }

    GameContext& _game;
    GameGroup& _flags;
};

class VillagerFreeOrLockReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit VillagerFreeOrLockReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::FreeVillager())),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())),
          _captives(game.GetGroup(GameMatcher::AllOf(GameMatcher::Villager()).NoneOf(GameMatcher::FreeVillager()))) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*villagers*/) override {
        // The captives are counted anew rather than counted down, so several villagers freed in
        // one frame cannot upset the number: of five, two freed together leave 3. Without a flag
        // there is nowhere to keep the count, and nothing happens.
        if (GameEntity* flag = _flags.First()) flag->ReplaceLockedVillagerCounter(_captives.count());
    }

    GameGroup& _flags;
    GameGroup& _captives;
};

class AllVillagerFreeReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit AllVillagerFreeReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::LockedVillagerCounter())) {}

private:
    // The counter may have been removed between its news and this reaction, and reading it would
    // then fail.
    bool Filter(const GameEntity& flag) const override { return flag.hasLockedVillagerCounter(); }
    // The mark follows the count both ways: 3 clears it and 0 sets it.
    void React(GameEntity& flag) override { flag.isAllVillagerFree(flag.lockedVillagerCounter().value == 0); }
};

class ConnectGameWithUIAvailableWinnerFlagReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    ConnectGameWithUIAvailableWinnerFlagReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, Added(GameMatcher::AvailableWinnerFlag())),
          _screens(ui.GetGroup(UiMatcher::UIGameScreen())) {}

private:
    bool Filter(const GameEntity& flag) const override { return flag.hasAvailableWinnerFlag(); }
    void React(GameEntity& flag) override {
        // False is copied too, so a flag that is reset also becomes unavailable on the screens.
        for (UiEntity& screen : _screens) screen.ReplaceAvailableWinnerFlag(flag.availableWinnerFlag().value);
    }

    UiGroup& _screens;
};

/// Leads the hero to a flag that he can take.
class WinnerFlagMarkerExecuteSystem final : public ExecuteSystem {
public:
    explicit WinnerFlagMarkerExecuteSystem(GameContext& game)
        : _game(game),
          _heroes(game.GetGroup(GameMatcher::Player())),
          _flags(game.GetGroup(GameMatcher::WinnerFlag())),
          _rigs(game.GetGroup(GameMatcher::GameCamera())) {}

    void Execute() override {
        if (!IsPlaying(_game)) return;
        for (const GameEntity& hero : _heroes) {
            for (GameEntity& flag : _flags) {
                // The value is read without asking whether it is there, which holds because the
                // view gives each flag its default state in Init.
                if (flag.availableWinnerFlag().value) PointAt(flag, PositionOf(hero));
            }
        }
    }

private:
    void PointAt(GameEntity& flag, Vector3 hero) const {
        const Vector3 target = PositionOf(flag);
        const bool wasNear = flag.playerInFlagDistance().value;
        // Both distances are squared, which spares a root: the view's default of 25 stands for
        // five units.
        const bool isNear = IsNearNow(wasNear, GameTools::GetFlatSqrDistance(hero, target), flag.flagDistance().value);
        // Written only on a change, so the marker is not told the same thing every frame.
        if (isNear != wasNear) flag.ReplacePlayerInFlagDistance(isNear);

        const std::optional<MarkerPlace> place = PlaceMarker(_rigs, hero, target);
        // With no place to show, the marker keeps its last position.
        if (!place) return;
        // The view moves the marker on news of the point and reads the side from the entity at
        // that time. The two are therefore written together; a new side alone would not move the
        // marker.
        flag.ReplaceWinnerFlagUIPointPosition(place->screenPoint);
        flag.ReplacePlaneCameraSide(place->side);
    }

    GameContext& _game;
    GameGroup& _heroes;
    GameGroup& _flags;
    GameGroup& _rigs;
};

}  // namespace

// Systems run in the order they are added. The area system comes before the three that answer its
// marks, and those before the countdown, so a capture can start and take its first step in one
// pass. The all-free mark is set after the availability system has run, so it takes effect in the
// next pass.
WinnerFlagSystems::WinnerFlagSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<AvailableWinnerFlagReactiveSystem>(game);
    Add<PlayerInWinnerFlagAreaReactiveSystem>(game);
    Add<StartCaptureWinnerFlagTimerReactiveSystem>(game);
    Add<StopCaptureWinnerFlagTimerReactiveSystem>(game);
    Add<ReplayCaptureWinnerFlagTimerReactiveSystem>(game);
    Add<TimerWinnerFlagReactiveSystem>(game);
    Add<CurrentTimeWinnerFlagIsZeroReactiveSystem>(game);
    Add<CapturedWinnerFlagReactiveSystem>(game, contexts.state);
    Add<VillagerFreeOrLockReactiveSystem>(game);
    Add<AllVillagerFreeReactiveSystem>(game);
    Add<ConnectGameWithUIAvailableWinnerFlagReactiveSystem>(game, contexts.ui);
    Add<WinnerFlagMarkerExecuteSystem>(game);
}
