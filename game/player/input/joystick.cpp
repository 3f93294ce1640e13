/*
 * Carries joystick state from the game entity to the two UI rectangles, and holds the geometry
 * helpers that the joystick systems call. The listener methods apply published values to the disc
 * and the knob and decide nothing themselves. JoystickTools turns a screen point into an anchored
 * position and an axis value into a whole step.
 */
#include "game/player/input/joystick.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Core::Input {
namespace {

const RegisterBehaviour<Joystick> kJoystick("Joystick");

}  // namespace

void Joystick::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("handleRange", handleRange).AtLeast(0);
    fields.Add("deadZone", deadZone).AtLeast(0);
    fields.Add("moveThreshold", moveThreshold).AtLeast(0);
    fields.Add("axisOptions", axisOptions);
    fields.Add("snapX", snapX);
    fields.Add("snapY", snapY);
    fields.Add("offsetAngle", offsetAngle);
    fields.Add("background", background).Required();
    fields.Add("handle", handle).Required();
    fields.Add("isDynamic", isDynamic);
    fields.Add("ImageBackGround", ImageBackGround).Required();
    fields.Add("ImageHandle", ImageHandle).Required();
    // The move system divides by half of this size on both axes, so neither may be zero.
    fields.Check([this] {
        const Vector2 size = background->SizeDelta();
        return size.x > 0 && size.y > 0 ? "" : "the background must have a size";
    });
}

void Joystick::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    // With centred pivots and handle anchors, an anchored position names the middle of the disc or
    // the knob, and zero puts the knob in the middle of its parent.
    constexpr Vector2 kCentre{0.5f, 0.5f};
    background->SetPivot(kCentre);
    handle->SetAnchors(kCentre, kCentre);
    handle->SetPivot(kCentre);
    entity.AddJoystickActiveListener(this);
}

void Joystick::OnJoystickHandleAnchoredPosition(GameEntity& /*entity*/, Vector2 value) {
    handle->SetAnchoredPosition(value);
}

void Joystick::OnJoystickBackgroundAnchoredPosition(GameEntity& /*entity*/, Vector2 value) {
    background->SetAnchoredPosition(value);
}

void Joystick::OnJoystickHandleSetActive(GameEntity& /*entity*/, bool value) {
    handle->Object().SetActive(value);
}

void Joystick::OnJoystickBackgroundSetActive(GameEntity& /*entity*/, bool value) {
    background->Object().SetActive(value);
}

// Updates the view's own copy only; the heading is computed from the entity's JoystickOffsetAngle
// component.
void Joystick::OnJoystickOffsetAngle(GameEntity& /*entity*/, float value) {
    offsetAngle = value;
}

// Only the images are disabled. The objects are still switched on, off and moved by the other
// listeners, so the disc's position stays usable for measuring.
void Joystick::OnJoystickActive(GameEntity& /*entity*/, bool /*value*/) {
    ImageBackGround->SetEnabled(false);
    ImageHandle->SetEnabled(false);
}

// The local point counts from the pivot of `baseRect`, an anchored position from the anchor, so
// the result shifts by pivot minus anchor, times the size. With a 1000 by 600 rectangle, pivot
// (0.5, 0.5) and anchor (0, 0), the local point (100, 50) becomes (600, 350).
Vector2 JoystickTools::ScreenPointToAnchoredPosition(const RectTransform& baseRect, const RectTransform& background,
                                                     Vector2 screenPosition) {
    const std::optional<Vector2> local = baseRect.ScreenPointToLocal(screenPosition);
    if (!local) return {};
    return *local - Scale(background.AnchorMax(), baseRect.SizeDelta()) + Scale(baseRect.Pivot(), baseRect.SizeDelta());
}

float JoystickTools::SnapFloat(float value, Vector2 input, AxisOptions axisOptions, AxisOptions snapAxis) {
    if (value == 0) return 0;
    const float step = value > 0 ? -1.0f : 1.0f;
    if (axisOptions != AxisOptions::Both) return step;

    // The angle ignores the side, so values near 0 and near 180 both lie close to the vertical
    // axis. Input (0.3, 0.9) is about 18 degrees from up: the horizontal axis gives 0, while the
    // vertical one still gives a full step.
    const float fromUp = Angle({input.x, input.y, 0}, Vector3::Up());
    if (snapAxis == AxisOptions::Horizontal) return fromUp < 22.5f || fromUp > 157.5f ? 0 : step;
    if (snapAxis == AxisOptions::Vertical) return fromUp > 67.5f && fromUp < 112.5f ? 0 : step;
    return value;
}

}  // namespace Core::Input
