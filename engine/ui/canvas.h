#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class Camera;

enum class CanvasMode {
    Screen,     ///< Covers the window. World positions of its objects are pixels from the bottom left.
    Flat,       ///< Lies in its object's x-z plane, with its top towards +z.
    Upright,    ///< Stands in its object's x-y plane, read looking along +z.
    Billboard,  ///< Stands at its object and faces the camera, whatever the object's rotation.
};

constexpr auto EnumNames(CanvasMode /*mode*/) {
    return std::to_array<std::string_view>({"Screen", "Flat", "Upright", "Billboard"});
}

/// The root of a piece of interface, drawn parents first and children in order. On the screen it measures in the units
/// of the reference resolution, and grows in whichever direction the window has room to spare. In the world it
/// measures in world units.
class Canvas final : public Behaviour {
public:
    static constexpr Vector2 kReferenceResolution{540, 960};

    void Describe(Fields& fields) override;
    void Awake() override;
    void OnDestroy() override;

    bool IsOnScreen() const { return _mode == CanvasMode::Screen; }
    CanvasMode Mode() const { return _mode; }
    /// Pixels in one unit of a screen canvas; 1 for a canvas in the world.
    float ScaleFactor() const;
    /// The whole window in the space of a screen canvas, whose origin is the middle.
    Rect ScreenArea() const;
    /// Poses a screen canvas over the window, wherever its parent stands.
    void FitScreen();

    /// Higher is drawn later, and touched first.
    int sortingOrder = 0;
    /// In the world: nothing of the scene hides it.
    bool alwaysOnTop = false;
    /// The camera that scripts take this canvas to be seen through. Drawing always uses the main camera.
    Ref<Camera> worldCamera;

private:
    CanvasMode _mode = CanvasMode::Screen;
};

/// Fades its object and everything below it. Nested groups multiply.
class CanvasGroup final : public Behaviour {
public:
    void Describe(Fields& fields) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

private:
    float _alpha = 1;
};

/// The alpha of the object's own group, or 1.
float GroupAlphaOf(const SceneObject& object);

/// The active canvases, in drawing order.
std::vector<Canvas*> ScreenCanvases();
std::vector<Canvas*> WorldCanvases();

/// Lays the screen canvases out again if the window has changed its size. Called at the start of a frame.
void FollowScreenSize();

}  // namespace Engine
