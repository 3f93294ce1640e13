#include "tools/playtest/walker.h"

#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/navigation/navigation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Playtest {
namespace {

/// A corner nearer than this has been passed.
constexpr float kCornerReach = 0.3f;
/// The hero runs the way he faces, so a turn sharper than this is taken on the spot, with the stick barely pushed.
constexpr float kSharpTurn = 40;
constexpr float kBarelyPushed = 0.01f;

const GameEntity& TheOne(const Matcher<GameEntity>& matcher, std::string_view what) {
    const GameEntity* entity = Contexts::sharedInstance().game.GetGroup(matcher).First();
    if (!entity) throw CommandError(fmt::format("there is no {} yet", what));
    return *entity;
}

const GameEntity& Hero() {
    return TheOne(GameMatcher::Player(), "hero");
}

bool IsFingerDown() {
    const std::span<const Touch> touches = Service<InputState>().Touches();
    return !touches.empty() && !touches.front().IsOver();
}

Vector3 NextCorner(const NavigationPath& path, Vector3 from) {
    for (const Vector3 corner : std::span(path.corners).subspan(1)) {
        if (Distance(corner, from) > kCornerReach) return corner;
    }
    return path.corners.back();
}

/// Moves the finger so that the stick points along `direction` in the world.
void PushStick(Vector3 direction, bool isSharp) {
    const GameEntity& stick = TheOne(GameMatcher::Joystick(), "stick");
    if (!stick.hasJoystickActive()) {
        // The stick wakes a frame after play has begun.
        const GameEntity* game = Contexts::sharedInstance().game.currentGameEntity();
        if (game && game->isGameStarted()) return;
        throw CommandError("there is no game to steer in yet");
    }
    InputState& input = Service<InputState>();
    // The middle of the screen has no buttons.
    if (!IsFingerDown()) return input.FingerDown(Service<Screen>().Size() / 2);

    const float deflection = isSharp ? stick.joystickDeadZone().value + kBarelyPushed : 1;
    const float angle = std::atan2(direction.x, direction.z) - stick.joystickOffsetAngle().value * kDegToRad;
    const RectTransform& disc = *stick.joystickBackground().value;
    const Vector2 radius = disc.SizeDelta() * (stick.joystickCanvas().value->ScaleFactor() / 2);
    input.FingerMove(disc.ScreenPosition() + Scale({std::sin(angle), std::cos(angle)}, radius) * deflection);
}

}  // namespace

bool Walker::WalkTo(Vector3 goal, float seconds) {
    bool hasArrived = false;
    for (float spent = 0; !hasArrived && spent < seconds; spent += Time::DeltaTime()) hasArrived = StepTowards(goal);
    Stop();
    return hasArrived && Service<Navigation>().FindPath(HeroPosition(), goal).complete;
}

bool Walker::StepTowards(Vector3 goal, float within) {
    const Vector3 position = HeroPosition();
    const NavigationPath path = Service<Navigation>().FindPath(position, goal);
    // At a low frame rate a single stride may be longer than `within`.
    const float stride = Hero().movementSpeed().value * Time::DeltaTime();
    if (Distance(position, path.corners.back()) <= std::max(within, stride)) return true;

    const Vector3 direction = NextCorner(path, position) - position;
    PushStick(direction, Angle(Hero().transform().value->Forward(), direction) > kSharpTurn);
    _game.Step();
    return false;
}

void Walker::StepPushing(Vector3 direction) {
    PushStick(direction, false);
    _game.Step();
}

void Walker::Stop() {
    if (!IsFingerDown()) return;
    InputState& input = Service<InputState>();
    input.FingerUp(input.PointerPosition());
    _game.Step();
}

Vector3 Walker::HeroPosition() {
    return Hero().transform().value->Position().WithY(0);
}

}  // namespace Playtest
