/*
 * Shows the player where to go with two markers, an arrow beside the hero that turns towards the
 * target and a pointer that stands at the target itself. Both follow entities marked as
 * TargetPoint, and both are switched through the same ArrowPointerEnabled component. The arrow's
 * view is looked up in the scene when the hero appears, while the vertical pointer is instantiated
 * for the first target and moved for later ones. The execute systems then decide in every frame
 * what is shown.
 */
#pragma once

#include "game/core/queries.h"
#include "game/flow/tutorial/pointer_views.h"
#include "game/flow/tutorial/tutorial_config.h"
#include "game/flow/tutorial/tutorial_progress.h"

/// False once the target, or its object, has been destroyed.
inline bool CanBePointedAt(const GameEntity& target) {
    // The component is tested first, so that transform() is read only where there is one.
    return target.hasTransform() && target.transform().value;
}

class ArrowPointerInitializeSystem final : public TutorialReactiveSystem {
public:
    explicit ArrowPointerInitializeSystem(GameContext& game) : TutorialReactiveSystem(game, GameMatcher::Player()) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer(); }
    void ReactToAll(EntityBatch<GameEntity> /*hero*/) override {
        if (_tutorial.HasEnded()) return;
        // Inactive objects are searched too, so an arrow that is switched off in the scene is
        // found. Without a view no arrow entity is made, and the steering below has nothing to
        // loop over.
        const Ref<ArrowPointerView> view = FindObjectOfType<ArrowPointerView>(Search::IncludeInactive);
        if (!view) return;
        GameEntity& arrow = _game.CreateEntity();
        // The view gets its entity before the flag puts that entity into the arrows' group, so
        // whoever finds the arrow there finds it bound.
        view->Init(arrow);
        arrow.isArrowPointer(true);
        view->Show(view->Object().Position(), view->Object().Rotation());
    }
};

/// The arrow shows the way while the target is far.
class ArrowPointerLookAtTargetExecuteSystem final : public ExecuteSystem {
public:
    explicit ArrowPointerLookAtTargetExecuteSystem(GameContext& game)
        : _tutorial(game),
          _arrows(game.GetGroup(GameMatcher::ArrowPointer())),
          _heroes(game.GetGroup(GameMatcher::Player())),
          _targets(game.GetGroup(GameMatcher::TargetPoint())) {}

    void Execute() override {
        // Outside the playing tutorial nothing is written, so the arrow keeps the state it had
        // last.
        if (!_tutorial.IsPlaying()) return;
        for (GameEntity& arrow : _arrows) {
            if (const GameEntity* target = _targets.Find(CanBePointedAt)) {
                if (!Steer(arrow, *target)) return;  // near the target, the frame's steering ends
            } else {
                arrow.ReplaceArrowPointerEnabled(false);
            }
        }
    }

private:
    // Compared with a squared length to spare the root; the distance is about 11.4 units. A target
    // 7 and 9 units away along two axes gives 49 + 81 = 130 and still counts as far, while 7 and 8
    // give 113 and hide the arrow.
    static constexpr float kNearSquared = 130.0f;

    /// False when the hero is near enough to see the target himself.
    bool Steer(GameEntity& arrow, const GameEntity& target) const {
        const Vector3 source = PositionOf(_heroes.empty() ? arrow : *_heroes.First());
        const Vector3 way = PositionOf(target) - source;
        const bool isFar = way.SqrMagnitude() >= kNearSquared;
        // Written only on a change, so that whatever reacts to the component is not triggered in
        // every frame.
        if (arrow.arrowPointerEnabled().value != isFar) arrow.ReplaceArrowPointerEnabled(isFar);
        if (!isFar) return false;
        arrow.ReplacePosition(source + Vector3::Up());
        // The arguments are x before z because the angle is measured from the forward axis: a way
        // of (10, 0, 10) gives 45 degrees. Height is left out, so the arrow stays level.
        arrow.ReplaceRotation(Quaternion::AngleAxis(std::atan2(way.x, way.z) * kRadToDeg, Vector3::Up()));
        return true;
    }

    TutorialProgress _tutorial;
    GameGroup& _arrows;
    GameGroup& _heroes;
    GameGroup& _targets;
};

/// Only the newest target stays marked, and the bouncing pointer moves to it.
class VerticalPointerSetOnTargetReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit VerticalPointerSetOnTargetReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::TargetPoint())),
          _game(game),
          _template(ConfigsCatalogsManager::GetConfig<TutorialConfig>().VerticalPointer()),
          _targets(game.GetGroup(GameMatcher::AllOf(GameMatcher::TargetPoint(), GameMatcher::HashCode()))),
          _pointers(game.GetGroup(GameMatcher::VerticalPointer())) {}

private:
    bool Filter(const GameEntity& target) const override { return CanBePointedAt(target); }

    void React(GameEntity& target) override {
        // Clears the mark on the other targets that carry a hash code. The new target's own code
        // is read as well, so it must have one.
        for (GameEntity& other : _targets) {
            if (other.hashCode().value != target.hashCode().value) other.isTargetPoint(false);
        }
        const Vector3 place = PositionOf(target);
        if (!_pointers.empty()) return _pointers.First()->ReplacePosition(place);
        // Without a template no pointer appears, but the older marks have been cleared by then and
        // the arrow still follows the new target.
        if (!_template) return;

        // The view is created far above the scene and comes down only with Show, once it is bound
        // to its entity.
        constexpr Vector3 kOutOfSight{0.0f, 100.0f, 0.0f};
        GameEntity& pointer = _game.CreateEntity();
        VerticalPointerView& view = _template.Instantiate(kOutOfSight, {});
        view.Init(pointer);
        pointer.isVerticalPointer(true);
        view.Show(place, {});
    }

    GameContext& _game;
    Template<VerticalPointerView> _template;
    GameGroup& _targets;
    GameGroup& _pointers;
};

// Hides the pointer when no usable target is left and shows it again with the next one. The entity
// stays, so the system above can move it instead of building another. Unlike the arrow, it depends
// on the targets alone and not on the tutorial's progress.
class VerticalPointersEnableDisableExecuteSystem final : public ExecuteSystem {
public:
    explicit VerticalPointersEnableDisableExecuteSystem(GameContext& game)
        : _pointers(game.GetGroup(GameMatcher::VerticalPointer())),
          _targets(game.GetGroup(GameMatcher::TargetPoint())) {}

    void Execute() override {
        const bool hasTarget = _targets.Find(CanBePointedAt) != nullptr;
        for (GameEntity& pointer : _pointers) {
            if (pointer.arrowPointerEnabled().value != hasTarget) pointer.ReplaceArrowPointerEnabled(hasTarget);
        }
    }

private:
    GameGroup& _pointers;
    GameGroup& _targets;
};
