/*
 * Decides when the attack pad is offered and turns a press into a battle. The pad is offered when
 * the player steps onto the start point, and put away when the player leaves, when no enemy is
 * left, or while a throw or flight is being animated. The systems do not draw anything: they set
 * show and hide flags on the pad entities. In the other direction, the pad's action becomes a
 * `BattleStart` entity in the game context.
 */
#include "game/ui/hud/hud_systems.h"
#include "game/units/unit_queries.h"

namespace UI {
namespace {

class UIAttackPadActionReactSystem final : public BatchReactiveSystem<UiEntity> {
public:
    UIAttackPadActionReactSystem(GameContext& game, UiContext& ui)
        : BatchReactiveSystem(ui, Added(UiMatcher::UIAttackPadAction())), _game(game) {}

private:
    bool Filter(const UiEntity& entity) const override { return entity.isUIAttackPad(); }
    // One entity for the whole batch, so several pads acting at once still start one battle.
    void ReactToAll(EntityBatch<UiEntity> /*pads*/) override { _game.CreateEntity().isBattleStart(true); }

    GameContext& _game;
};

/// A battle is offered only when there is someone on either side.
class UIAttackPadShowReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    UIAttackPadShowReactSystem(GameContext& game, UiContext& ui)
        : BatchReactiveSystem(game, Added(GameMatcher::PlayerInsideStartAttackPoint())),
          _game(game),
          _idlePads(ui.GetGroup(UiMatcher::AllOf(UiMatcher::UIAttackPad())
                                    .NoneOf(UiMatcher::CombatMode(), UiMatcher::UIAttackPadShowBlock()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isStartAttackPoint(); }

    void ReactToAll(EntityBatch<GameEntity> /*points*/) override {
        const GameEntity& current = *_game.currentGameEntity();
        // Until the enemies have been counted there is nothing to judge by, so the pads stay as
        // they are.
        if (!current.hasAliveEnemiesCount()) return;
        // The flag is written either way: with an army of 3 and no enemies it is set to false, not
        // merely left alone.
        for (UiEntity& pad : _idlePads) pad.isUIAttackPadShow(Units::HasArmy(current) && Units::HasEnemies(current));
    }

    GameContext& _game;
    UiGroup& _idlePads;
};

/// Puts every pad away when an entity passes the filter.
class HidePadSystem : public BatchReactiveSystem<GameEntity> {
protected:
    HidePadSystem(GameContext& game, UiContext& ui, const Matcher<GameEntity>& trigger)
        : BatchReactiveSystem(game, Added(trigger)), _pads(ui.GetGroup(UiMatcher::UIAttackPad())) {}

private:
    // Final, so a subclass can choose only the trigger and the filter, and hiding works the same
    // for each.
    void ReactToAll(EntityBatch<GameEntity> /*causes*/) final {
        for (UiEntity& pad : _pads) pad.isUIAttackPadHide(true);
    }

    UiGroup& _pads;
};

class UIAttackPadHideReactSystem final : public HidePadSystem {
public:
    UIAttackPadHideReactSystem(GameContext& game, UiContext& ui)
        : HidePadSystem(game, ui, GameMatcher::PlayerLeftStartAttackPoint()) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isStartAttackPoint(); }
};

class UIAttackPadEnemyAliveCountReactiveSystem final : public HidePadSystem {
public:
    UIAttackPadEnemyAliveCountReactiveSystem(GameContext& game, UiContext& ui)
        : HidePadSystem(game, ui, GameMatcher::AliveEnemiesCount()) {}

private:
    // Runs when the count is set, and lets it through only when it shows that no enemy remains.
    bool Filter(const GameEntity& entity) const override { return Units::NoEnemyIsLeft(entity); }
};

/// The pad makes way for a throw or a flight, and comes back afterwards if enemies are left.
class UIAttackPadAnimationTntAndElitraReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    UIAttackPadAnimationTntAndElitraReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {AddedOrRemoved(GameMatcher::LaunchAnimationPlaying()),
                                AddedOrRemoved(GameMatcher::ElitraAnimationPlaying())}),
          _game(game),
          _startPoints(game.GetGroup(GameMatcher::StartAttackPoint())),
          _pads(ui.GetGroup(UiMatcher::UIAttackPad())) {}

private:
    void React(GameEntity& mechanic) override {
        const GameEntity* point = _startPoints.First();
        // Away from the start point the pad is not on offer, so an animation must neither hide it
        // nor bring it back. Only the first start point is consulted.
        if (!point || !point->isPlayerInsideDetectionArea()) return;
        const GameEntity& current = *_game.currentGameEntity();
        for (UiEntity& pad : _pads) {
            // Reads the present state, not the event: if a launch ends while the other animation
            // is still playing, the pad stays hidden.
            if (mechanic.isLaunchAnimationPlaying() || mechanic.isElitraAnimationPlaying()) {
                pad.isUIAttackPadHide(true);
            } else if (Units::HasEnemies(current)) {
                pad.isUIAttackPadShow(true);
            }
        }
    }

    GameContext& _game;
    GameGroup& _startPoints;
    UiGroup& _pads;
};

}  // namespace

UIAttackPadSystems::UIAttackPadSystems(GameContext& game, UiContext& ui) {
    Add<UIAttackPadActionReactSystem>(game, ui);
    Add<UIAttackPadShowReactSystem>(game, ui);
    Add<UIAttackPadHideReactSystem>(game, ui);
    Add<UIAttackPadEnemyAliveCountReactiveSystem>(game, ui);
    Add<UIAttackPadAnimationTntAndElitraReactiveSystem>(game, ui);
}

}  // namespace UI
