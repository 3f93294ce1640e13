#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/app/screen.h"
#include "engine/app/time.h"
#include "engine/camera/camera.h"
#include "engine/render/environment.h"
#include "engine/render/model_renderer.h"
#include "engine/render/stretch_pass.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/roster.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/draw/ui_renderer.h"

namespace Engine {
namespace {

constexpr int kSamples = 4;
/// On a screen of more pixels than this, steps along an edge are too small to be worth smoothing.
constexpr int kMostSmoothedPixels = 2'200'000;

void AddModel(const ModelRenderer& renderer, WorldSnapshot& world) {
    const ModelMesh* mesh = renderer.Mesh();
    if (!mesh) return;
    ModelDraw model{.mesh = mesh,
                    .toWorld = renderer.ModelToWorld(),
                    .color = ToGlm(renderer.GetColor()),
                    .hit = renderer.GetFloat(Material::kHitColorIntensity),
                    .buff = renderer.GetFloat(Material::kBuffColorIntensity),
                    .castsShadow = renderer.shadow};
    const std::span<const Matrix4> joints = renderer.JointMatrices();
    if (!joints.empty()) model.firstJoint = static_cast<int>(world.joints.size());
    for (const Matrix4& joint : joints) world.joints.push_back(model.toWorld * joint);

    const bool plain = joints.empty() && !mesh->translucent && model.color.a >= 1 && model.hit == 0 && model.buff == 0;
    (renderer.still && plain ? world.scenery : world.models).push_back(model);
}

/// Refills `world`, whose lists keep their memory from picture to picture.
void TakeSnapshot(const Camera& camera, WorldSnapshot& world) {
    world.models.clear();
    world.scenery.clear();
    world.joints.clear();
    world.particles.clear();
    world.atmosphere = Environment::Current();
    for (const ModelRenderer* renderer : Service<Roster<ModelRenderer>>().Members()) AddModel(*renderer, world);
    CollectParticles(camera.Object().Rotation(), world.particles);
    world.lines = Service<DebugDraw>().Segments();
}

bool HasSize(const std::optional<Gl::Framebuffer>& target, Screen size) {
    return target && target->Width() == size.width && target->Height() == size.height;
}

/// The size of the world's picture on a screen of that size: at least a pixel along each side.
Screen Scaled(Screen screen, float share) {
    const auto side = [&](int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * share))); };
    return {side(screen.width), side(screen.height)};
}

/// Where a picture is composed: a framebuffer of the screen's size.
struct Target {
    GLuint id;
    Screen size;

    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, id);
        glViewport(0, 0, size.width, size.height);
    }
};

}  // namespace

struct Renderer::Parts {
    /// Into a window whose world has a layer of its own: the world into it at its scale, then the interface over it.
    RenderStats DrawLayers(Screen screen);
    void FitTo(Screen screen, Into into);
    void DrawWorld(const Camera& camera, const Target& target, RenderStats& stats);
    void ShowWorld(const Target& target) const;
    Target TargetOf(Into into, Screen screen) const { return {into == Into::Window ? 0 : picture->Id(), screen}; }

    WorldRenderer world;
    UiRenderer ui;
    StretchPass stretch;
    WorldSnapshot snapshot;
    float sceneScale = 1;
    /// The world is drawn here, at the scene's scale; with smooth edges at full scale, on a screen small enough.
    /// Below full scale it is stretched from here over the target, without a copy between. The interface smooths
    /// its own and is drawn over the world at the screen's size.
    std::optional<Gl::Framebuffer> samples;
    /// The picture that `Capture` reads. In a window it holds the smooth world on its way there: a window's
    /// framebuffer may differ from `samples` in format, and only framebuffers of one format resolve samples.
    std::optional<Gl::Framebuffer> picture;
    /// Where a window's pictures go when its world has a layer of its own. The canvases on the screen are then painted
    /// and drawn by a renderer of their own, in the interface's context, and `ui` paints those in the world.
    std::optional<Layers> layers;
    std::optional<UiRenderer> screenUi;
    /// The world layer's size in pixels: the world's at its scale.
    Screen layerSize{0, 0};
};

RenderStats Renderer::Parts::DrawLayers(Screen screen) {
    RenderStats stats;
    FitTo(screen, Into::Window);
    layerSize = {samples->Width(), samples->Height()};
    layers->world(layerSize);
    const Ref<Camera> camera = Camera::Main();
    ui.Prepare(camera.Get());
    const Target layer{0, layerSize};
    if (camera) {
        DrawWorld(*camera, layer, stats);
    } else {
        const Color horizon = Environment::Current().horizon;
        layer.Bind();
        Gl::Clear(horizon.r, horizon.g, horizon.b, 1);
    }
    layers->interface();
    try {
        screenUi->Prepare(camera.Get());
        Target{0, screen}.Bind();
        Gl::Clear(0, 0, 0, 0);
        screenUi->DrawScreen(stats);
    } catch (...) {
        // The world's context is current between pictures, after one that failed too: the next would otherwise
        // make the world's framebuffers in the interface's context.
        layers->world(layerSize);
        throw;
    }
    layers->world(layerSize);
    return stats;
}

void Renderer::Parts::FitTo(Screen screen, Into into) {
    const Screen scene = Scaled(screen, sceneScale);
    const bool full = scene.width == screen.width && scene.height == screen.height;
    // Only a picture of one sample can be stretched, and a screen that grows as the scale falls may ask for one of the
    // size that was smoothed before.
    const int wanted = full && scene.width * scene.height <= kMostSmoothedPixels ? kSamples : 1;
    if (!HasSize(samples, scene) || samples->Samples() != wanted) samples.emplace(scene.width, scene.height, wanted);
    const bool needsPicture = into == Into::Picture || (full && samples->Samples() > 1);
    if (needsPicture && !HasSize(picture, screen)) picture.emplace(screen.width, screen.height);
}

void Renderer::Parts::DrawWorld(const Camera& camera, const Target& target, RenderStats& stats) {
    TakeSnapshot(camera, snapshot);
    world.DrawSolids(snapshot, {camera.ViewMatrix(), camera.ProjectionMatrix()}, Time::Now(), *samples, stats);
    world.DrawEffects(snapshot, stats);
    ui.DrawWorld(stats);
    ShowWorld(target);
    target.Bind();
    world.DrawVeil(camera.overlay, stats);
}

void Renderer::Parts::ShowWorld(const Target& target) const {
    // Into a layer of its own the world is copied by the stretch too, which costs less than a copy between
    // framebuffers.
    if (!HasSize(samples, target.size) || (layers && samples->Samples() == 1)) {
        target.Bind();
        stretch.Draw(samples->Colors());
        return;
    }
    if (target.id != 0 || samples->Samples() == 1) return samples->CopyTo(target.id);
    samples->CopyTo(picture->Id());
    picture->CopyTo(0);
}

Renderer::Renderer() : _parts(std::make_unique<Parts>()) {}

Renderer::~Renderer() {
    if (!_parts->screenUi) return;
    // Each context's objects go with it current.
    _parts->layers->interface();
    _parts->screenUi.reset();
    _parts->layers->world(_parts->layerSize);
}

void Renderer::DrawInLayers(Layers layers) {
    Parts& parts = *_parts;
    parts.layers = std::move(layers);
    parts.ui.SetPaints(UiRenderer::Paints::World);
    // The screen's renderer lives in the interface's context, and draws its icons there: each icon's model is drawn by
    // a pass of its own, as a model's mesh is plain data that each pass sends to the graphics card itself.
    parts.layers->interface();
    parts.screenUi.emplace(UiRenderer::Paints::Screen);
    parts.layers->world(parts.layerSize);
}

void Renderer::SetSceneScale(float share) {
    _parts->sceneScale = std::clamp(share, 0.0f, 1.0f);
}

RenderStats Renderer::Draw(Into into) {
    if (into == Into::Window && _parts->layers) return _parts->DrawLayers(Service<Screen>());
    RenderStats stats;
    const Screen screen = Service<Screen>();
    _parts->FitTo(screen, into);
    const Target target = _parts->TargetOf(into, screen);
    const Ref<Camera> camera = Camera::Main();
    _parts->ui.Prepare(camera.Get());
    if (camera) {
        _parts->DrawWorld(*camera, target, stats);
    } else {
        const Color horizon = Environment::Current().horizon;
        target.Bind();
        Gl::Clear(horizon.r, horizon.g, horizon.b, 1);
    }
    _parts->ui.DrawScreen(stats);
    return stats;
}

Picture Renderer::Capture() const {
    const Gl::Framebuffer& source = _parts->picture.value();
    source.Bind();
    Picture picture = Picture::ReadFramebuffer(source.Width(), source.Height());
    for (Pixel& pixel : picture.pixels) pixel.a = 255;
    return picture;
}

void Renderer::Finish() const {
    glFinish();
}

}  // namespace Engine
