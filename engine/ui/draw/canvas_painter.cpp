#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/app/screen.h"
#include "engine/app/service.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw/painters.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_dispatcher.h"

namespace Engine {
namespace {

/// What a finger is down on is drawn darker.
constexpr Color kPressedTint{0.84f, 0.84f, 0.88f};
/// A canvas of the world is skipped when its origin lies further from the picture's middle than this many half screens.
constexpr float kCullingReach = 2;
/// Pixels in a unit below which a sheet counts as scaled to nothing.
constexpr float kTinyScale = 1e-3f;

/// The mean over both axes, at the sheet's origin.
float PixelsPerUnit(const Matrix4& toClip) {
    const glm::vec4 origin = toClip[3];
    if (origin.w <= 0) return 0;
    const Vector2 halfScreen = Service<Screen>().Size() / 2;
    const auto pixelsAlong = [&](glm::vec4 axis) {
        const glm::vec4 change = (axis - origin * (axis.w / origin.w)) / origin.w;
        return Scale(Vector2{change.x, change.y}, halfScreen).Magnitude();
    };
    return std::sqrt(pixelsAlong(toClip[0]) * pixelsAlong(toClip[1]));
}

void PaintTree(const SceneObject& object, const Matrix4& toClip, Color tint, Easel easel) {
    tint.a *= GroupAlphaOf(object);
    if (Service<PointerDispatcher>().IsPressed(object)) tint = tint * kPressedTint;
    const Sheet sheet{toClip, PixelsPerUnit(toClip), tint};
    if (tint.a <= 0 || sheet.pixelsPerUnit < kTinyScale) return;

    if (const auto* image = object.Find<Image>(); image && image->IsEnabled()) {
        PaintImage(*image, LocalRectOf(object), sheet, easel);
    }
    if (const auto* label = object.Find<Label>(); label && label->IsEnabled()) {
        PaintLabel(*label, LocalRectOf(object), sheet, easel);
    }
    for (const SceneObject* child : object.Children()) {
        if (!child->IsActiveSelf() || child->Find<Canvas>()) continue;
        PaintTree(*child, toClip * ToMatrix(child->LocalPose()), tint, easel);
    }
}

Matrix4 CanvasToWorld(const Canvas& canvas, const Camera& camera) {
    Pose pose = canvas.Object().WorldPose();
    if (canvas.Mode() == CanvasMode::Billboard) pose.rotation = camera.Object().Rotation();
    if (canvas.Mode() != CanvasMode::Flat) return ToMatrix(pose);
    return ToMatrix(pose) * ToMatrix({{}, Quaternion::Euler(90, 0, 0)});
}

struct CanvasInView {
    /// What the scene can hide comes first, then what lies on the ground, then the rest from far to near.
    auto DrawingOrder() const {
        return std::tuple(canvas->alwaysOnTop, canvas->sortingOrder, canvas->Mode() != CanvasMode::Flat, -toClip[3].w);
    }

    const Canvas* canvas;
    Matrix4 toClip;
};

}  // namespace

Sheet ScreenSheet() {
    const Vector2 size = Service<Screen>().Size();
    return {Matrix4({2 / size.x, 0, 0, 0}, {0, 2 / size.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1})};
}

void PaintScreenCanvases(Easel easel) {
    const Matrix4 pixelsToClip = ScreenSheet().toClip;
    for (const Canvas* canvas : ScreenCanvases()) {
        SceneObject& root = canvas->Object();
        LayOut(root);
        PaintTree(root, pixelsToClip * ToMatrix(root.WorldPose()), Color::White(), easel);
    }
}

void PaintWorldCanvases(const Camera& camera, Easel easel) {
    const Matrix4 worldToClip = camera.ViewProjectionMatrix();
    std::vector<CanvasInView> inView;
    for (const Canvas* canvas : WorldCanvases()) {
        const Matrix4 toClip = worldToClip * CanvasToWorld(*canvas, camera);
        const glm::vec4 origin = toClip[3];
        if (std::max(std::abs(origin.x), std::abs(origin.y)) < origin.w * kCullingReach)
            inView.push_back({canvas, toClip});
    }
    std::stable_sort(inView.begin(), inView.end(),
                     [](const CanvasInView& a, const CanvasInView& b) { return a.DrawingOrder() < b.DrawingOrder(); });

    for (const auto& [canvas, toClip] : inView) {
        LayOut(canvas->Object());
        easel.list.SetBehindScene(!canvas->alwaysOnTop);
        PaintTree(canvas->Object(), toClip, Color::White(), easel);
    }
}

}  // namespace Engine
