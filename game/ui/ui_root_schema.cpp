/*
 * Describes the lists of screens and elements, gives access to the interface camera, and hands the
 * canvas a camera.
 */
#include "game/ui/ui_root_schema.h"

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

const RegisterBehaviour<UIRootSchema> kUIRootSchema("UIRootSchema");
const RegisterBehaviour<UICamera> kUICamera("UICamera");
const RegisterBehaviour<CanvasView> kCanvasView("CanvasView");

void UIRootSchema::Describe(Fields& fields) {
    fields.Add("uiScreens", uiScreens);
    fields.Add("uiElements", uiElements);
}

Camera& UICamera::GetCamera() const {
    return Object().Get<Camera>();
}

void CanvasView::LateUpdate() {
    // The search repeats each frame until a camera turns up.
    if (_camera) return;
    _camera = FindObjectOfType<Camera>();
    Object().Get<Canvas>().worldCamera = _camera;
}
