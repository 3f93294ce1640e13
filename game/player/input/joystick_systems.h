/*
 * Turns touches into a steering direction, with one joystick entity as the shared state between
 * the systems. JoystickInitializeSystem builds that entity from the scene's view; the systems for
 * touch-down, move and release then react to the touch entity and write JoystickInput. Each such
 * write makes JoystickRefreshAxisSystem derive the axes, direction and angle. Position and
 * visibility reach the screen through the view's listeners. Touch-down and move serve only
 * entities that have JoystickActive, which the start of the Game state requests through Control.
 */
#pragma once

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/player/control.h"
#include "game/player/input/joystick.h"
#include "game/ui/ui_root_schema.h"

namespace Core::Input {

// Needs JoystickCamera on the entity, which is why the groups of both callers ask for that
// component. The depth of the converted point is dropped.
inline void PublishViewpoint(GameEntity& joystick, Vector2 screenPoint) {
    const Vector3 viewpoint = joystick.joystickCamera().value->ScreenToViewportPoint({screenPoint.x, screenPoint.y, 0});
    joystick.ReplaceJoystickViewpoint({viewpoint.x, viewpoint.y});
}

/// Makes the joystick entity from the scene's stick. Without one nothing can be steered.
class JoystickInitializeSystem final : public InitializeSystem {
public:
    // The view is looked up when the system is built, so the stick must be in the scene by then,
    // not merely by Initialize.
    explicit JoystickInitializeSystem(GameContext& game) : _game(game), _view(FindObjectOfType<Joystick>()) {}

    void Initialize() override {
        if (!_view) return;
        GameEntity& joystick = _game.CreateEntity();
        // Init registers the view for JoystickActive; the other five listeners follow below, once
        // the components are in place.
        _view->Init(joystick);
        AddComponents(joystick, *_view);
        joystick.AddJoystickHandleAnchoredPositionListener(_view.Get());
        joystick.AddJoystickBackgroundAnchoredPositionListener(_view.Get());
        joystick.AddJoystickHandleSetActiveListener(_view.Get());
        joystick.AddJoystickBackgroundSetActiveListener(_view.Get());
        joystick.AddJoystickOffsetAngleListener(_view.Get());
    }

private:
    // JoystickActive is not added here. The groups for touch-down and move demand it, so those
    // systems pass this entity over until it has been added.
    static void AddComponents(GameEntity& joystick, const Joystick& view) {
        joystick.isJoystick(true);
        // Exactly one of the two type flags is set. The move system reads only the dynamic one.
        joystick.isJoystickFloatingType(!view.IsDynamic());
        joystick.isJoystickDynamicType(view.IsDynamic());
        joystick.AddJoystickHandleRange(view.HandleRange());
        joystick.AddJoystickDeadZone(view.DeadZone());
        joystick.AddJoystickMoveThreshold(view.MoveThreshold());
        joystick.AddJoystickBaseRect(view.Object().Get<RectTransform>());
        joystick.AddJoystickCanvas(view.Object().FindInParents<Canvas>());
        joystick.AddJoystickBackground(view.Background());
        joystick.AddJoystickHandle(view.Handle());
        joystick.AddJoystickInput({});
        joystick.AddJoystickHandleAnchoredPosition({1, 1});
        joystick.AddJoystickAxisOptions(view.AxisOptions());
        joystick.AddJoystickSnapX(view.SnapX());
        joystick.AddJoystickSnapY(view.SnapY());
        joystick.AddJoystickBackgroundSetActive(false);
        joystick.AddJoystickHandleSetActive(false);
        joystick.AddJoystickHorizontalAxis(0.5f);
        joystick.AddJoystickVerticalAxis(0.5f);
        joystick.AddJoystickDirection({});
        joystick.AddJoystickDirectionAngle(0);
        joystick.AddJoystickOffsetAngle(view.OffsetAngle());
        // A scene that holds a stick must hold a UICamera too.
        joystick.AddJoystickCamera(FindObjectOfType<UICamera>()->GetCamera());
    }

    GameContext& _game;
    Ref<Joystick> _view;
};

/// Puts the disc under a finger that comes down. Like the next system, it serves a stick that has ever been unlocked,
/// whatever the lock says now.
class JoystickTouchBeganReactSystem final : public ReactiveSystem<InputEntity> {
public:
    JoystickTouchBeganReactSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, Added(InputMatcher::TouchPhase())),
          _joysticks(game.GetGroup(GameMatcher::AllOf(GameMatcher::Joystick(), GameMatcher::JoystickBaseRect(),
                                                      GameMatcher::JoystickCamera(), GameMatcher::JoystickBackground(),
                                                      GameMatcher::JoystickActive()))) {}

private:
    // The down position is tested for as well, because React reads it without a further check.
    bool Filter(const InputEntity& touch) const override {
        return touch.touchPhase().value == TouchPhase::Began && touch.hasTouchDownPosition();
    }

    void React(InputEntity& touch) override {
        const Vector2 finger = touch.touchDownPosition().value;
        for (GameEntity& joystick : _joysticks) {
            // The input of the previous drag is dropped first, so the heading doesn't carry over
            // into the new touch.
            joystick.ReplaceJoystickInput({});
            joystick.ReplaceJoystickBackgroundAnchoredPosition(JoystickTools::ScreenPointToAnchoredPosition(
                *joystick.joystickBaseRect().value, *joystick.joystickBackground().value, finger));
            // The move system measures the finger from the real rectangle, so this position counts
            // for it only once the view's listener has moved the disc.
            joystick.ReplaceJoystickBackgroundSetActive(true);
            joystick.ReplaceJoystickHandleSetActive(true);
            joystick.ReplaceJoystickHandleAnchoredPosition({});
            PublishViewpoint(joystick, finger);
        }
    }

    GameGroup& _joysticks;
};

/// Turns the finger's offset from the disc into an input of length 0 to 1.
class JoystickTouchMovedReactSystem final : public ReactiveSystem<InputEntity> {
public:
    JoystickTouchMovedReactSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, Added(InputMatcher::TouchMovePosition())),
          _joysticks(game.GetGroup(GameMatcher::AllOf(
              GameMatcher::Joystick(), GameMatcher::JoystickBackground(), GameMatcher::JoystickCanvas(),
              GameMatcher::JoystickAxisOptions(), GameMatcher::JoystickHandleRange(), GameMatcher::JoystickDeadZone(),
              GameMatcher::JoystickCamera(), GameMatcher::JoystickMoveThreshold(), GameMatcher::JoystickActive()))) {}

private:
    // TouchSystem gives the touch entity a move position when it is constructed, before there is
    // any phase, so the phase must be tested for before it is read. A finger that rests is also
    // published as Moved and passes.
    bool Filter(const InputEntity& touch) const override {
        return touch.hasTouchPhase() && touch.touchPhase().value == TouchPhase::Moved;
    }

    void React(InputEntity& touch) override {
        for (GameEntity& joystick : _joysticks) Follow(joystick, touch.touchMovePosition().value);
    }

    // Works in radii of the disc. With a disc of 200 by 200 units and a canvas scale of 2, one
    // radius is 200 pixels, so a finger 100 pixels to the right gives the input (0.5, 0), and a
    // handle range of 1 puts the knob at (50, 0).
    static void Follow(GameEntity& joystick, Vector2 finger) {
        RectTransform& disc = *joystick.joystickBackground().value;
        const Vector2 radius = disc.SizeDelta() / 2;
        const float scale = joystick.joystickCanvas().value->ScaleFactor();
        const Vector2 offset = finger - disc.ScreenPosition();

        Vector2 input{offset.x / (scale * radius.x), offset.y / (scale * radius.y)};
        // The unused axis is cleared before the length is taken, so movement along it counts
        // neither towards the dead zone nor towards dragging the disc.
        if (joystick.joystickAxisOptions().value == AxisOptions::Vertical) input.x = 0;
        if (joystick.joystickAxisOptions().value == AxisOptions::Horizontal) input.y = 0;

        const float length = input.Magnitude();
        const float threshold = joystick.joystickMoveThreshold().value;
        // This needs the length before clamping. With the numbers above and a threshold of 1, a
        // finger 600 pixels to the right has length 3, so the disc moves 200 units, or 400 pixels,
        // and ends exactly one radius from the finger.
        if (joystick.isJoystickDynamicType() && length > threshold) {
            // The rectangle is moved directly; the JoystickBackgroundAnchoredPosition component
            // keeps the place of the touch-down.
            disc.SetAnchoredPosition(disc.AnchoredPosition() +
                                     Scale(radius, input.Normalized()) * (length - threshold));
        }
        // A length equal to the dead zone still gives zero. Beyond it the input is not rescaled:
        // with a dead zone of 0.2 it jumps from 0 to just over 0.2. Anything longer than 1 is cut
        // to 1 and keeps its direction.
        input = length <= joystick.joystickDeadZone().value ? Vector2{} : ClampMagnitude(input, 1);

        joystick.ReplaceJoystickInput(input);
        // In units of the canvas, not pixels, so the canvas scale doesn't enter here.
        joystick.ReplaceJoystickHandleAnchoredPosition(Scale(joystick.joystickHandleRange().value * radius, input));
        PublishViewpoint(joystick, finger);
    }

    GameGroup& _joysticks;
};

// Hides the stick and returns input and knob to zero when the finger lifts. The group asks only
// for Joystick, so the reset doesn't depend on JoystickActive.
class JoystickTouchEndedReactSystem final : public ReactiveSystem<InputEntity> {
public:
    JoystickTouchEndedReactSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, Added(InputMatcher::TouchPhase())),
          _joysticks(game.GetGroup(GameMatcher::Joystick())) {}

private:
    bool Filter(const InputEntity& touch) const override { return touch.touchPhase().value == TouchPhase::Ended; }

    void React(InputEntity& /*touch*/) override {
        for (GameEntity& joystick : _joysticks) {
            joystick.ReplaceJoystickBackgroundSetActive(false);
            joystick.ReplaceJoystickHandleSetActive(false);
            joystick.ReplaceJoystickInput({});
            joystick.ReplaceJoystickHandleAnchoredPosition({});
        }
    }

    GameGroup& _joysticks;
};

/// Derives the axes and the heading in the world from the input.
class JoystickRefreshAxisSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit JoystickRefreshAxisSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::JoystickInput())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isJoystick() && entity.hasJoystickInput() && entity.hasJoystickAxisOptions() &&
               entity.hasJoystickSnapX() && entity.hasJoystickSnapY();
    }

    void React(GameEntity& joystick) override {
        const Vector2 input = joystick.joystickInput().value;
        const AxisOptions options = joystick.joystickAxisOptions().value;
        Vector2 axes = input;
        // Both snaps get the raw input, not `axes`; otherwise a snapped x would change the angle
        // by which y is judged.
        if (joystick.joystickSnapX().value)
            axes.x = JoystickTools::SnapFloat(input.x, input, options, AxisOptions::Horizontal);
        if (joystick.joystickSnapY().value)
            axes.y = JoystickTools::SnapFloat(input.y, input, options, AxisOptions::Vertical);

        joystick.ReplaceJoystickHorizontalAxis(axes.x);
        joystick.ReplaceJoystickVerticalAxis(axes.y);
        joystick.ReplaceJoystickDirection(axes);
        // The arguments are x then y, so the angle starts at up and grows towards the right: (0,
        // 1) gives 0, (1, 0) gives 90 and (-1, 0) gives -90. The offset is added afterwards
        // without wrapping. Zero input gives the offset alone, so check the direction to tell rest
        // from heading up.
        joystick.ReplaceJoystickDirectionAngle(std::atan2(axes.x, axes.y) * kRadToDeg +
                                               joystick.joystickOffsetAngle().value);
    }
};

// Asks Control to activate the joystick whenever the Game state is added. The states themselves
// are not read, so one call serves a whole batch.
class JoystickActivateOnGameStartReactSystem final : public BatchReactiveSystem<StateEntity> {
public:
    JoystickActivateOnGameStartReactSystem(StateContext& state, GameContext& game)
        : BatchReactiveSystem(state, Added(StateMatcher::Game())), _game(game) {}

private:
    void ReactToAll(EntityBatch<StateEntity> /*states*/) override { Control::SetJoystickActive(_game, true); }

    GameContext& _game;
};

/// In this order a touch reaches the heading within its own frame.
class JoystickSystems final : public Feature {
public:
    JoystickSystems(GameContext& game, InputContext& input, StateContext& state) {
        Add<JoystickInitializeSystem>(game);
        Add<JoystickTouchBeganReactSystem>(input, game);
        Add<JoystickTouchMovedReactSystem>(input, game);
        Add<JoystickTouchEndedReactSystem>(input, game);
        // Stays behind the three touch systems, since each of them writes the JoystickInput it
        // reacts to.
        Add<JoystickRefreshAxisSystem>(game);
        Add<JoystickActivateOnGameStartReactSystem>(state, game);
    }
};

}  // namespace Core::Input
