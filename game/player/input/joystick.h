#pragma once

#include "game/core/prelude.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Core::Input {

/// The on-screen stick: a disc that lands where the finger comes down, and a knob on it. Its own rectangle is the
/// area in which the disc is placed. Lengths are in radii of the disc.
class Joystick final : public MonoBehAdvGame,
                       public IJoystickHandleAnchoredPositionListener,
                       public IJoystickBackgroundAnchoredPositionListener,
                       public IJoystickHandleSetActiveListener,
                       public IJoystickBackgroundSetActiveListener,
                       public IJoystickOffsetAngleListener,
                       public IJoystickActiveListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnJoystickHandleAnchoredPosition(GameEntity& entity, Vector2 value) override;
    void OnJoystickBackgroundAnchoredPosition(GameEntity& entity, Vector2 value) override;
    void OnJoystickHandleSetActive(GameEntity& entity, bool value) override;
    void OnJoystickBackgroundSetActive(GameEntity& entity, bool value) override;
    void OnJoystickOffsetAngle(GameEntity& entity, float value) override;
    /// Once play has begun the stick works unseen, so that it hides nothing of the field.
    void OnJoystickActive(GameEntity& entity, bool value) override;

    float HandleRange() const { return handleRange; }
    float DeadZone() const { return deadZone; }
    float MoveThreshold() const { return moveThreshold; }
    void MoveThreshold(float value) { moveThreshold = std::abs(value); }
    Input::AxisOptions AxisOptions() const { return axisOptions; }
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }
    float OffsetAngle() const { return offsetAngle; }
    Ref<RectTransform> Background() const { return background; }
    Ref<RectTransform> Handle() const { return handle; }
    /// Whether the disc trails after a finger that is further than `MoveThreshold` from it.
    bool IsDynamic() const { return isDynamic; }

private:
    float handleRange = 1;
    float deadZone = 0;
    float moveThreshold = 1;
    Input::AxisOptions axisOptions = Input::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    float offsetAngle = 0;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    bool isDynamic = false;
    Ref<Image> ImageBackGround;
    Ref<Image> ImageHandle;
};

namespace JoystickTools {

/// The anchored position at which `background` lies under a pixel; zero when `baseRect` has no such point.
Vector2 ScreenPointToAnchoredPosition(const RectTransform& baseRect, const RectTransform& background,
                                      Vector2 screenPosition);

/// Rounds `value`, the `snapAxis` of `input`, to a whole step against its sign. With both axes in use it is 0 within
/// 22.5 degrees of the other axis.
float SnapFloat(float value, Vector2 input, AxisOptions axisOptions, AxisOptions snapAxis);

}  // namespace JoystickTools
}  // namespace Core::Input
