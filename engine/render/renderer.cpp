#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "engine/app/screen.h"
#include "engine/app/time.h"
#include "engine/camera/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gl.h"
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

/// Makes a layer's context current for as long as it lives, and the world's after, however it is left: between
/// pictures the world's context is current, in which everything is made that is not the interface's own. Without
/// layers there is a single context, which stays current.
class InContext {
public:
    InContext(const std::optional<Renderer::Layers>& layers, Renderer::Layer layer, Screen worldSize)
        : _layers(layers ? &*layers : nullptr), _worldSize(worldSize) {
        if (!_layers) return;
        if (layer == Renderer::Layer::World) {
            _layers->world(worldSize);
        } else {
            _layers->interface();
        }
    }
    ~InContext() {
        if (_layers) _layers->world(_worldSize);
    }
    InContext(const InContext&) = delete;
    InContext& operator=(const InContext&) = delete;

private:
    const Renderer::Layers* _layers;
    Screen _worldSize;
};

/// What the renderer keeps in the world's context: everything, without layers.
struct WorldContext {
    explicit WorldContext(UiRenderer::Paints paints) : ui(paints) {}

    WorldRenderer world;
    UiRenderer ui;
    StretchPass stretch;
    /// The world is drawn here, at the scene's scale; with smooth edges at full scale, on a screen small enough.
    /// Below full scale it is stretched from here over the target, without a copy between. The interface smooths
    /// its own and is drawn over the world at the screen's size.
    std::optional<Gl::Framebuffer> samples;
    /// The picture that `Capture` reads. In a window it holds the smooth world on its way there: a window's
    /// framebuffer may differ from `samples` in format, and only framebuffers of one format resolve samples.
    std::optional<Gl::Framebuffer> picture;
};

}  // namespace

struct Renderer::Parts {
    /// Into a window whose world has a layer of its own: the world into it at its scale, then the interface over it.
    /// A layer that fails leaves the other to be drawn.
    RenderStats DrawLayers(Screen screen);
    /// The world's parts, made when first needed, in the world's context.
    WorldContext& InWorld();
    void FitTo(Screen screen, Into into);
    /// The world, or the sky alone without a camera, into the target.
    void DrawWorld(const Camera* camera, const Target& target, RenderStats& stats);
    void ShowWorld(const Target& target) const;
    Target TargetOf(Into into, Screen screen) const {
        return {into == Into::Window ? 0 : inWorld->picture->Id(), screen};
    }

    std::optional<WorldContext> inWorld;
    WorldSnapshot snapshot;
    float sceneScale = 1;
    /// Where a window's pictures go when its world has a layer of its own. The canvases on the screen are then painted
    /// and drawn by a renderer of their own, in the interface's context, and the world's paints those in the world.
    std::optional<Layers> layers;
    std::optional<UiRenderer> screenUi;
    /// The world layer's size in pixels: the world's at its scale.
    Screen layerSize{0, 0};
    bool worldLost = false;
    bool interfaceLost = false;
};

WorldContext& Renderer::Parts::InWorld() {
    if (!inWorld) inWorld.emplace(layers ? UiRenderer::Paints::World : UiRenderer::Paints::All);
    return *inWorld;
}

RenderStats Renderer::Parts::DrawLayers(Screen screen) {
    RenderStats stats;
    const Ref<Camera> camera = Camera::Main();
    std::exception_ptr failure;
    const auto attempt = [&failure](const auto& draw) {
        try {
            draw();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    layerSize = Scaled(screen, sceneScale);
    if (!worldLost) {
        attempt([&] {
            const InContext current(layers, Layer::World, layerSize);
            FitTo(screen, Into::Window);
            inWorld->ui.Prepare(camera.Get());
            DrawWorld(camera.Get(), {0, layerSize}, stats);
        });
    }
    if (!interfaceLost) {
        attempt([&] {
            const InContext current(layers, Layer::Interface, layerSize);
            screenUi->Prepare(camera.Get());
            Target{0, screen}.Bind();
            Gl::Clear(0, 0, 0, 0);
            screenUi->DrawScreen(stats);
        });
    }
    if (failure) std::rethrow_exception(failure);
    return stats;
}

void Renderer::Parts::FitTo(Screen screen, Into into) {
    WorldContext& parts = InWorld();
    const Screen scene = Scaled(screen, sceneScale);
    const bool full = scene.width == screen.width && scene.height == screen.height;
    // Only a picture of one sample can be stretched, and a screen that grows as the scale falls may ask for one of the
    // size that was smoothed before.
    const int wanted = full && scene.width * scene.height <= kMostSmoothedPixels ? kSamples : 1;
    if (!HasSize(parts.samples, scene) || parts.samples->Samples() != wanted) {
        parts.samples.emplace(scene.width, scene.height, wanted);
    }
    const bool needsPicture = into == Into::Picture || (full && parts.samples->Samples() > 1);
    if (needsPicture && !HasSize(parts.picture, screen)) parts.picture.emplace(screen.width, screen.height);
}

void Renderer::Parts::DrawWorld(const Camera* camera, const Target& target, RenderStats& stats) {
    WorldContext& parts = *inWorld;
    if (!camera) {
        const Color horizon = Environment::Current().horizon;
        target.Bind();
        Gl::Clear(horizon.r, horizon.g, horizon.b, 1);
        return;
    }
    TakeSnapshot(*camera, snapshot);
    parts.world.DrawSolids(snapshot, {camera->ViewMatrix(), camera->ProjectionMatrix()}, Time::Now(), *parts.samples,
                           stats);
    parts.world.DrawEffects(snapshot, stats);
    parts.ui.DrawWorld(stats);
    ShowWorld(target);
    target.Bind();
    parts.world.DrawVeil(camera->overlay, stats);
}

void Renderer::Parts::ShowWorld(const Target& target) const {
    const WorldContext& parts = *inWorld;
    // Into a layer of its own the world is copied by the stretch too, which costs less than a copy between
    // framebuffers.
    if (!HasSize(parts.samples, target.size) || (layers && parts.samples->Samples() == 1)) {
        target.Bind();
        parts.stretch.Draw(parts.samples->Colors());
        return;
    }
    if (target.id != 0 || parts.samples->Samples() == 1) return parts.samples->CopyTo(target.id);
    parts.samples->CopyTo(parts.picture->Id());
    parts.picture->CopyTo(0);
}

Renderer::Renderer() : _parts(std::make_unique<Parts>()) {}

Renderer::~Renderer() {
    Parts& parts = *_parts;
    if (!parts.screenUi) return;
    // Each context's objects go with it current; the world's go last, as it is current between pictures.
    const InContext current(parts.layers, Layer::Interface, parts.layerSize);
    parts.screenUi.reset();
}

void Renderer::DrawInLayers(Layers layers) {
    Parts& parts = *_parts;
    parts.layers = std::move(layers);
    // The world's parts paint only the canvases in the world from now on, and are made again for that when next drawn.
    {
        const InContext current(parts.layers, Layer::World, parts.layerSize);
        parts.inWorld.reset();
    }
    // The screen's renderer lives in the interface's context, and draws its icons there: each icon's model is drawn by
    // a pass of its own, as a model's mesh is plain data that each pass sends to the graphics card itself.
    const InContext current(parts.layers, Layer::Interface, parts.layerSize);
    parts.screenUi.emplace(UiRenderer::Paints::Screen);
}

void Renderer::Lose(Layer layer) {
    Parts& parts = *_parts;
    const InContext current(parts.layers, layer, parts.layerSize);
    const Gl::ContextGone gone;
    if (layer == Layer::World || !parts.layers) {
        parts.worldLost = true;
        parts.inWorld.reset();
    } else {
        parts.interfaceLost = true;
        parts.screenUi.reset();
    }
}

void Renderer::Remake(Layer layer) {
    Parts& parts = *_parts;
    const InContext current(parts.layers, layer, parts.layerSize);
    if (layer == Layer::World || !parts.layers) {
        parts.inWorld.reset();
        parts.InWorld();
        parts.worldLost = false;
    } else {
        parts.screenUi.reset();
        parts.screenUi.emplace(UiRenderer::Paints::Screen);
        parts.interfaceLost = false;
    }
}

bool Renderer::IsLost(Layer layer) const {
    return layer == Layer::World || !_parts->layers ? _parts->worldLost : _parts->interfaceLost;
}

void Renderer::SetSceneScale(float share) {
    _parts->sceneScale = std::clamp(share, 0.0f, 1.0f);
}

RenderStats Renderer::Draw(Into into) {
    Parts& parts = *_parts;
    if (into == Into::Window && parts.layers) return parts.DrawLayers(Service<Screen>());
    RenderStats stats;
    if (parts.worldLost) return stats;
    const Screen screen = Service<Screen>();
    parts.FitTo(screen, into);
    const Ref<Camera> camera = Camera::Main();
    parts.inWorld->ui.Prepare(camera.Get());
    parts.DrawWorld(camera.Get(), parts.TargetOf(into, screen), stats);
    parts.inWorld->ui.DrawScreen(stats);
    return stats;
}

Picture Renderer::Capture() const {
    const Gl::Framebuffer& source = _parts->inWorld.value().picture.value();
    source.Bind();
    Picture picture = Picture::ReadFramebuffer(source.Width(), source.Height());
    for (Pixel& pixel : picture.pixels) pixel.a = 255;
    return picture;
}

void Renderer::Finish() const {
    glFinish();
}

}  // namespace Engine
