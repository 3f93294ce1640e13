/*
 * Builds a scene out of the items to be shown and points a camera at it. Each item becomes a stand
 * holding either an instantiated template or a model with its gear; the stands are then laid out
 * in rows, and animation is run up to the wanted moment. Only after that are they measured, since
 * a pose can reach farther than the model at rest. The measured extents decide where the camera
 * stands, unless the display gives its target and distance.
 */
#include "tools/preview/display.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/app/screen.h"
#include "engine/app/time.h"
#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/environment.h"
#include "engine/render/model_renderer.h"
#include "engine/render/view_volume.h"
#include "engine/scene/scene.h"

namespace Preview {
namespace {

using namespace Engine;

constexpr float kFacingTheCamera = 160;
constexpr float kGap = 0.5f;
/// Rows are parted by this share of their height as well, so that one does not hide the next.
constexpr float kRowGapPerHeight = 1.1f;
constexpr float kFramePadding = 1.08f;

constexpr std::string_view kLawn = R"({"behaviours": {"ModelRenderer": {"still": true, "model": {"parts": {"root": [
    {"box": [600, 1, 600], "at": [0, -0.505, 0], "paint": "#7cc94a"}]}}}}})";

/// "figures/hero+gear/sword:weapon_2@handR+gear/helmet": a model, and the gear that it holds or wears.
void AddModels(const std::string& item, SceneObject& stand) {
    // Each match is one part between plus signs: group 1 is the model, group 2 the material after
    // a colon, group 3 the joint after an at sign. "gear/sword:weapon_2@handR" gives gear/sword,
    // weapon_2 and handR.
    const std::regex partForm(R"(([^+:@]+)(?::([^+:@]+))?(?:@([^+:@]+))?)");
    SceneObject* body = nullptr;
    for (std::sregex_iterator part(item.begin(), item.end(), partForm), end; part != end; ++part) {
        auto object = std::make_unique<SceneObject>(part->str(1));
        ModelRenderer& renderer = object->Add<ModelRenderer>();
        renderer.SetModel(LoadAsset<Model>(part->str(1)));
        if ((*part)[2].matched) renderer.SetMaterial(LoadAsset<Material>(part->str(2)));
        renderer.joint = part->str(3);
        // Gear without a joint is worn on the body; the first part never is, since there is no
        // body yet.
        renderer.worn = body && renderer.joint.empty();
        if (!body && !renderer.GetModel()->Clips().empty()) object->Add<Animator>();
        // The first part hangs from the stand and becomes the body, and all later parts hang from
        // it.
        SceneObject& added = Service<Scene>().Adopt(std::move(object), body ? body : &stand);
        if (!body) body = &added;
    }
}

/// Returns false if the item names no stage or template.
bool AddTrees(const std::string& item, SceneObject& stand) {
    ContentLibrary& library = Service<ContentLibrary>();
    const std::string file =
        item.starts_with("templates/") || item.starts_with("streaming/") ? item : "templates/" + item;
    // A model goes before a template of the same name: "coin" means templates/coin only if there
    // is no models/coin.
    if (!library.Exists(file) || library.Exists("models/" + item)) return false;
    Instantiate(library.Prototype(file), &stand).SetActive(true);
    return true;
}

void Reveal(SceneObject& object) {
    object.SetActive(true);
    // An object scaled to nothing would stay invisible even when active, so it gets its full size.
    if (object.LocalScale() == Vector3{}) object.SetLocalScale({1, 1, 1});
    for (SceneObject* child : object.Children()) Reveal(*child);
}

SceneObject& AddItem(const std::string& item, const Display& display) {
    SceneObject& stand = SceneObject::Create(item);
    const bool isTree = AddTrees(item, stand);
    if (!isTree) AddModels(item, stand);
    // Coins and the like rest far below the ground until the game places them.
    if (!display.inPlace && stand.ChildCount() == 1) stand.Child(0).SetLocalPosition({});
    if (display.showHidden) Reveal(stand);
    // Models are turned to face the camera, while templates keep their own heading; a turn given
    // in the display overrides both.
    stand.SetLocalEulerAngles({0, display.turn.value_or(isTree ? 0 : kFacingTheCamera), 0});
    return stand;
}

/// Only animators and particles move: no behaviour starts, so the game's rules stay out of it.
void Animate(const Display& display) {
    if (!display.clip.empty()) {
        std::vector<Animator*> animators = FindObjectsOfType<Animator>();
        // Animators without the clip are left as they are; it is an error only if none has it.
        std::erase_if(animators, [&](const Animator* animator) { return !animator->HasState(display.clip); });
        if (animators.empty()) throw std::invalid_argument("Nothing here has the clip \"" + display.clip + "\"");
        for (Animator* animator : animators) animator->Play(display.clip);
    }
    if (display.playEffects) {
        for (ParticleEffect* effect : FindObjectsOfType<ParticleEffect>()) effect->Play();
    }
    Clocks& clocks = Service<Clocks>();
    // The half step absorbs rounding in the summed time. From 0 with steps of 0.1, 0.3 seconds
    // take exactly three frames, and 0 seconds take none. The step must be above zero, or the loop
    // would not end.
    while (clocks.gameTime + clocks.deltaTime / 2 < display.seconds) {
        clocks.gameTime += clocks.deltaTime;
        ++clocks.frameCount;
        Service<Scene>().Run(Phase::Animate);
    }
}

Extent ExtentOf(const SceneObject& stand) {
    Extent extent;
    for (const ModelRenderer* renderer : stand.FindAllInChildren<ModelRenderer>()) {
        if (!renderer->Mesh()) continue;
        const Matrix4 toWorld = renderer->ModelToWorld();
        const std::span<const Matrix4> joints = renderer->JointMatrices();
        for (const ModelVertex& vertex : renderer->Mesh()->vertices) {
            const glm::vec4 atRest(ToGlm(vertex.position), 1);
            // Each vertex follows its one joint, so the extent is that of the present pose; a
            // model without joints is measured at rest.
            extent.Include(toWorld * (joints.empty() ? atRest : joints[vertex.joint] * atRest));
        }
    }
    if (extent.Empty()) extent = Extent{{-3, 0, -3}, {3, 4, 3}}.Transformed(ToMatrix(stand.WorldPose()));  // an effect
    return extent;
}

/// In reading order: left to right, the farthest row first.
void Arrange(const std::vector<SceneObject*>& stands, int columns) {
    const int count = static_cast<int>(stands.size());
    // Up to four items share one row; ten give the root of 18, about 4.24, and so five columns.
    if (columns == 0) columns = count <= 4 ? count : static_cast<int>(std::ceil(std::sqrt(count * 1.8)));
    float rowBack = 0;
    for (int first = 0; first < count; first += columns) {
        const std::span row = std::span(stands).subspan(first, std::min(columns, count - first));
        Extent all;
        float width = 0;
        for (const SceneObject* stand : row) {
            const Extent extent = ExtentOf(*stand);
            all.Include(extent);
            width += extent.max.x - extent.min.x + kGap;
        }
        // Rows go back along negative z, and a taller row is set farther back.
        rowBack -= all.max.y * kRowGapPerHeight;
        float left = -width / 2;
        for (SceneObject* stand : row) {
            const Extent extent = ExtentOf(*stand);
            // Subtracting the extent's own edges puts its left side at `left` and its front at
            // `rowBack`, wherever the model's origin lies. This relies on the stand still being at
            // the origin when it is measured.
            stand->SetPosition({left - extent.min.x, 0, rowBack - all.max.z});
            left += extent.max.x - extent.min.x + kGap;
        }
        rowBack -= all.max.z - all.min.z + kGap;
    }
}

/// How far from `target` a camera must stand to see all the extents.
float FramingDistance(const std::vector<Extent>& extents, Vector3 target, const Camera& camera) {
    // The tangent of half the field of view is how much height fits at distance 1; dividing it by
    // the padding leaves a margin around the picture.
    const float up = std::tan(glm::radians(camera.VerticalFieldOfView()) / 2) / kFramePadding;
    const float across = up * Service<Screen>().Aspect();
    float distance = 0;
    for (const Extent& extent : extents) {
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number choose between min and max on x, y and z: corner 5
            // takes the greatest x, the least y and the greatest z.
            const glm::vec3 point = glm::mix(extent.min, extent.max, glm::bvec3(corner & 1, corner & 2, corner & 4));
            const Vector3 seen = camera.Object().Rotation().Inverse() * (FromGlm(point) - target);
            // A corner beyond the target needs less distance, one in front of it more. With `up`
            // at 0.5, a corner 2 high and 1 in front of the target needs 2 / 0.5 + 1 = 5.
            distance = std::max(distance, std::max(std::abs(seen.x) / across, std::abs(seen.y) / up) - seen.z);
        }
    }
    return distance;
}

void AddCamera(const std::vector<Extent>& extents, const Extent& all, const Display& display) {
    // Done before the new camera is added, or it would be switched off too. Templates may have
    // brought cameras of their own.
    for (Camera* other : FindObjectsOfType<Camera>()) other->SetEnabled(false);
    SceneObject& object = SceneObject::Create("PreviewCamera");
    Camera& camera = object.Add<Camera>();
    // Must come before the framing, which reads the camera's rotation.
    object.SetEulerAngles({display.pitch, display.yaw, 0});
    const Vector3 target = display.target.value_or(FromGlm(all.Centre()));
    const float distance = display.distance.value_or(FramingDistance(extents, target, camera));
    object.SetPosition(target - object.Forward() * distance);
    // The clip planes follow the distance, so small and large subjects both fit: at 20 the near
    // plane is at 1 and the far one at 60 or more.
    camera.nearClip = distance / 20;
    camera.farClip = std::max(camera.farClip, distance * 3);
}

}  // namespace

void SetUp(const Display& display) {
    std::vector<SceneObject*> stands;
    for (const std::string& item : display.items) stands.push_back(&AddItem(item, display));
    if (!display.inPlace && stands.size() > 1) Arrange(stands, display.columns);
    Animate(display);

    std::vector<Extent> extents;
    Extent all;
    // The extents are also kept one by one, because framing their own corners is tighter than
    // framing the corners of the joined box.
    for (const SceneObject* stand : stands) all.Include(extents.emplace_back(ExtentOf(*stand)));
    if (display.ground && !Environment::Current().sea) {
        Service<ContentLibrary>().Supply("templates/preview_lawn", kLawn);
        LoadTemplate("preview_lawn").Instantiate();
    }
    AddCamera(extents, all, display);
}

}  // namespace Preview
