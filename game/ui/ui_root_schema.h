#pragma once

#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_element.h"

/// Lists the screens and elements that are bound to entities at the start, in their order.
class UIRootSchema final : public Behaviour {
public:
    std::span<const Ref<UIScreen>> UIScreens() const { return uiScreens; }
    std::span<const Ref<UIElement>> UIElements() const { return uiElements; }

    void Describe(Fields& fields) override;

private:
    std::vector<Ref<UIScreen>> uiScreens;
    std::vector<Ref<UIElement>> uiElements;
};

/// Marks the camera that the screen interface counts as seen through.
class UICamera final : public Behaviour {
public:
    Camera& GetCamera() const;
};

/// Gives the canvas on its object the first camera of the scene.
class CanvasView final : public Behaviour {
public:
    void LateUpdate() override;

private:
    Ref<Camera> _camera;
};
