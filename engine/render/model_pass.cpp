/*
 * Sorts a frame's models into lists and draws each run of equal meshes with one instanced call.
 * Prepare must come before the drawing: it culls, sorts, and writes colours, hit and buff values
 * and joint matrices into a float texture, one record an item. Draw hands over only the first
 * record of a run, so a list must keep its order once WriteRecords has numbered it. Items point
 * into the snapshot and the mesh cache. Small shadow casters need no records, since they go to the
 * shadow map as blobs.
 */
#include "engine/render/model_pass.h"

#include <algorithm>
#include <tuple>

namespace Engine {
namespace {

/// A model none of whose joints reaches farther than this from its middle casts blobs; a larger one its true outline.
constexpr float kLargestBlob = 0.8f;
/// What has shrunk to this size is not drawn.
constexpr float kSmallestSize = 1e-4f;
/// Fainter things cast no shadow.
constexpr float kFaintestCaster = 0.5f;
/// A figure that reaches down to this height stands on the ground.
constexpr float kHighestFoot = 0.25f;

float Greatest(glm::vec3 vector) {
    return std::max({vector.x, vector.y, vector.z});
}

float ScaleOf(const glm::mat3& matrix) {
    // The columns are what the three axes turn into, so a scale of 1, 3 and 2 gives 3, whatever
    // the rotation.
    return Greatest({glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])});
}

/// Thin legs cast too little to hold a figure to the ground, so it gets a round patch of shade under its feet.
Extent FootprintOf(const Extent& figure, glm::vec3 origin) {
    // The narrower side decides, so the patch stays within the figure: half sizes of 0.5 and 0.3
    // give a radius of 0.21.
    const float radius = std::min(figure.HalfSize().x, figure.HalfSize().z) * 0.7f;
    return {{origin.x - radius, 0, origin.z - radius}, {origin.x + radius, 0, origin.z + radius}};
}

// Must agree with what WriteRecords appends for an item: two texels, then three for each joint.
int RecordLength(std::size_t joints) {
    return SurfaceShaders::kRecordHeader + SurfaceShaders::kTexelsPerJoint * static_cast<int>(joints);
}

}  // namespace

ModelPass::Mesh::Mesh(const ModelMesh& source) {
    const std::vector<SurfaceVertex> vertices(source.vertices.begin(), source.vertices.end());
    for (const SurfaceVertex& vertex : vertices) {
        // Vertices may name joints in any order, so the list grows to the highest number seen and
        // never shrinks. A joint that carries nothing keeps an empty extent.
        joints.resize(std::max<std::size_t>(joints.size(), vertex.traits.x + 1));
        joints[vertex.traits.x].Include(vertex.position);
        largestJoint = std::max(largestJoint, Greatest(joints[vertex.traits.x].HalfSize()));
    }
    // The three corners of a triangle share one paint, so they stay together.
    std::vector<std::uint32_t> indices = source.indices;
    // This moves single indices, not triangles. Only a stable partition keeps the three corners
    // side by side and in their winding order.
    const auto opaqueEnd = std::stable_partition(indices.begin(), indices.end(),
                                                 [&](std::uint32_t index) { return vertices[index].color.a == 255; });
    opaqueIndices = static_cast<int>(opaqueEnd - indices.begin());
    allIndices = static_cast<int>(indices.size());
    buffer.Upload(vertices, indices);
}

bool ModelPass::Item::SharesCallWith(const Item& other) const {
    return mesh == other.mesh && firstIndex == other.firstIndex && indexCount == other.indexCount &&
           mirrored == other.mirrored;
}

ModelPass::ModelPass() {
    _recordTexture.Bind(kInstanceUnit);
    // The texels hold matrix rows, which must not be blended with their neighbours, and OpenGL ES
    // 3.0 does not promise filtering for 32-bit float textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

const ModelPass::Mesh& ModelPass::MeshOf(const ModelMesh& source) {
    // The mesh is built and uploaded only when its address is new, so later changes to the source
    // go unnoticed. The map's nodes do not move when it grows, which keeps the pointers in the
    // items valid.
    const auto [place, isNew] = _meshes.try_emplace(&source, source);
    if (isNew) place->second.order = static_cast<int>(_meshes.size());
    return place->second;
}

void ModelPass::Prepare(const WorldSnapshot& world, const ViewVolume& view) {
    _world = &world;
    for (auto* items : {&_opaque, &_translucent, &_meshCasters, &_blobCasters}) items->clear();
    _footprints.clear();
    const Sun sun(world.atmosphere);
    for (const ModelDraw& model : world.models) Add(model, view, sun);

    const auto byMesh = [](const Item& a, const Item& b) {
        // Mesh and mirroring come first because they decide what can share a call. The model's
        // address only settles ties.
        return std::tie(a.mesh->order, a.mirrored, a.model) < std::tie(b.mesh->order, b.mirrored, b.model);
    };
    std::sort(_opaque.begin(), _opaque.end(), byMesh);
    std::sort(_meshCasters.begin(), _meshCasters.end(), byMesh);
    std::sort(_translucent.begin(), _translucent.end(), [](const Item& a, const Item& b) {
        // The distances are swapped between the sides, so an item at 9 comes before one at 4.
        return std::tie(b.distance, a.model) < std::tie(a.distance, b.model);
    });

    _records.clear();
    // Records follow the sorted order, which puts those of one run back to back.
    for (auto* items : {&_opaque, &_translucent, &_meshCasters}) WriteRecords(*items);
    UploadRecords();
}

void ModelPass::Add(const ModelDraw& model, const ViewVolume& view, const Sun& sun) {
    const Mesh& mesh = MeshOf(*model.mesh);
    const float size = mesh.largestJoint * ScaleOf(model.toWorld);
    if (model.color.a <= 0 || size < kSmallestSize) return;

    Extent box;
    for (int joint = 0; joint < std::ssize(mesh.joints); ++joint) {
        if (!mesh.joints[joint].Empty())
            box.Include(mesh.joints[joint].Transformed(_world->JointToWorld(model, joint)));
    }
    // A negative determinant means that the matrix turns the model inside out, which reverses the
    // winding of its triangles.
    const bool mirrored = glm::determinant(glm::mat3(model.toWorld)) < 0;
    const float distance = glm::distance(box.Centre(), view.Eye());
    const auto add = [&](std::vector<Item>& items, int first, int end) {
        if (first < end) items.push_back({&model, &mesh, first, end - first, mirrored, distance});
    };

    if (view.Sees(box)) {
        // A faded model has to blend as a whole. With 300 opaque indices of 360, a solid model
        // gives 0 to 300 and 300 to 360, a faded one only 0 to 360; the empty range is dropped.
        const int opaqueEnd = model.color.a < 1 ? 0 : mesh.opaqueIndices;
        add(_opaque, 0, opaqueEnd);
        add(_translucent, opaqueEnd, mesh.allIndices);
    }
    const bool casts = model.castsShadow && model.color.a >= kFaintestCaster && box.max.y > kLowestCaster;
    // The shade is tested apart from the box, since a model out of view can still throw its shadow
    // into it.
    if (!casts || !view.Sees(sun.ShadeOf(box))) return;
    // Blobs are made from the joints' boxes, so for them the range matters only in that an empty
    // one drops the item.
    add(size < kLargestBlob ? _blobCasters : _meshCasters, 0, mesh.opaqueIndices);
    if (model.firstJoint >= 0 && box.min.y < kHighestFoot) _footprints.push_back(FootprintOf(box, model.toWorld[3]));
}

void ModelPass::WriteRecords(std::vector<Item>& items) {
    for (Item& item : items) {
        item.record = static_cast<int>(_records.size());
        _records.push_back(item.model->color);
        _records.emplace_back(item.model->hit, item.model->buff, 0, 0);
        for (int joint = 0; joint < std::ssize(item.mesh->joints); ++joint) {
            // glm stores columns, so the transposed matrix yields rows. The fourth row of an
            // affine matrix is 0, 0, 0, 1 and is left out.
            const glm::mat4 rows = glm::transpose(_world->JointToWorld(*item.model, joint));
            _records.insert(_records.end(), {rows[0], rows[1], rows[2]});
        }
    }
}

void ModelPass::UploadRecords() {
    constexpr int kWidth = SurfaceShaders::kInstanceTextureWidth;
    // The added row keeps the texture from being empty when there are no records. The list is then
    // padded to whole rows, because the upload reads all of them: at a width of 100, 250 texels
    // would become 300.
    const int rows = static_cast<int>(_records.size()) / kWidth + 1;
    _records.resize(static_cast<std::size_t>(rows) * kWidth);
    _recordTexture.Bind(kInstanceUnit);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, rows, 0, GL_RGBA, GL_FLOAT, _records.data());
}

void ModelPass::DrawShadows(ShadowMap& shadows, RenderStats& stats) const {
    Draw(_meshCasters, _shaders.caster, stats);
    const Sun sun(_world->atmosphere);
    // Footprints are already in world space, hence the identity; the joints' boxes below are at
    // rest and need their matrices.
    for (const Extent& footprint : _footprints) shadows.AddBlob(footprint, glm::mat4(1), sun);
    for (const Item& item : _blobCasters) {
        for (int joint = 0; joint < std::ssize(item.mesh->joints); ++joint) {
            const Extent& box = item.mesh->joints[joint];
            if (!box.Empty()) shadows.AddBlob(box, _world->JointToWorld(*item.model, joint), sun);
        }
    }
}

void ModelPass::Draw(const std::vector<Item>& items, const WorldProgram& program, RenderStats& stats) const {
    program.Use();
    _recordTexture.Bind(kInstanceUnit);
    const GLint records = program.Uniform("records");
    for (auto first = items.begin(); first != items.end();) {
        const auto end =
            std::find_if(first, items.end(), [&](const Item& item) { return !item.SharesCallWith(*first); });
        const int instances = static_cast<int>(end - first);
        // The start and the length of a record locate every instance: with two joints a record
        // takes 8 texels, so if the first starts at 40, the third starts at 56.
        glUniform2i(records, first->record, RecordLength(first->mesh->joints.size()));
        // Mirroring makes clockwise triangles counter-clockwise; without the switch the wrong side
        // would count as the front.
        glFrontFace(first->mirrored ? GL_CCW : GL_CW);
        first->mesh->buffer.Draw(first->firstIndex, first->indexCount, instances);
        stats.CountDraw(first->indexCount / 3 * instances);
        first = end;
    }
    glFrontFace(GL_CW);
}

}  // namespace Engine
