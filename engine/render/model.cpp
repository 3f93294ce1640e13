/*
 * Turns a model's content into joints, shapes and clips, and builds from the shapes the meshes
 * that get drawn. Describe registers the members, and its check reads joints, parts and clips in
 * that order, because the later ones look things up in the earlier. ReadParts fills the shape list
 * while ReadPaint gives each shape an index into the palette, which may grow meanwhile. Meshes are
 * built on demand, one for each material with paints of its own, and stay with the model.
 */
#include "engine/render/model.h"

#include <algorithm>

#include "engine/animation/clip_reader.h"
#include "engine/app/quoted.h"
#include "engine/render/shape_reader.h"

namespace Engine {
namespace {

/// A member that can only be understood once the others are known.
struct Deferred {
    std::optional<ContentNode> node;
};

NamedList<Paint>::const_iterator FindPaint(const NamedList<Paint>& palette, std::string_view name) {
    return std::find_if(palette.begin(), palette.end(), [name](const auto& paint) { return paint.first == name; });
}

Bounds BoundsOf(const std::vector<ModelVertex>& vertices) {
    if (vertices.empty()) return {};
    // Starting from a real corner rather than from zero keeps the origin out of the box when the
    // model does not reach it.
    Vector3 min = vertices.front().position, max = min;
    for (const ModelVertex& vertex : vertices) {
        min = Min(min, vertex.position);
        max = Max(max, vertex.position);
    }
    return Bounds::FromCorners(min, max);
}

}  // namespace

template <>
struct FieldTraits<Deferred> {
    static void Load(Deferred& value, const ContentNode& node, const LoadContext& /*context*/) { value.node = node; }
};

void Model::Describe(Fields& fields) {
    struct Members {
        Deferred joints, parts, clips;
    };
    // The check holds a copy of this pointer, so the nodes outlive this function for as long as
    // the check does.
    const auto members = std::make_shared<Members>();
    fields.Add("scale", _scale).Above(0);
    fields.Add("palette", _palette);
    fields.Add("joints", members->joints);
    fields.Add("parts", members->parts);
    fields.Add("clips", members->clips);
    fields.Add("start", _start);
    fields.Check([this, members] {
        // Parts and clips both find their joints in the skeleton, so it has to be read first. The
        // start clip is looked up last, once the clips are there.
        if (members->joints.node) _skeleton.Read(*members->joints.node, _scale);
        if (members->parts.node) ReadParts(*members->parts.node);
        if (members->clips.node) _clips = ReadClips(*members->clips.node, _skeleton, _scale);
        return _start.empty() || StartClip() ? "" : "has no clip " + Quoted(_start) + " to start in";
    });
}

void Model::ReadParts(const ContentNode& parts) {
    for (const auto& [name, list] : parts.Members()) {
        // What precedes the first dot names the joint, so "arm.upper" and "arm.lower" both hang on
        // "arm". Without a dot the whole name counts.
        const int joint = _skeleton.Require(name.substr(0, name.find('.')), list);
        for (const ContentNode& node : list.Items()) {
            Shape shape = ReadShape(node, _scale);
            shape.joint = joint;
            shape.paint = ReadPaint(node["paint"]);
            _shapes.push_back(shape);

            const auto mirror = node.Find("mirror");
            // The plain shape is already in the list. A mirrored one adds a second copy, with the
            // same paint, on the twin joint.
            if (!mirror || !mirror->AsBool()) continue;
            shape.mirrored = true;
            shape.joint = _skeleton.Twin(joint);
            _shapes.push_back(shape);
        }
    }
}

int Model::ReadPaint(const ContentNode& paint) {
    const std::string& name = paint.AsString();
    // For an unknown name this is the old palette size, which is just where emplace_back puts the
    // new paint: with 3 paints the new one gets 3. It is stored under its own text, so the same
    // text finds it next time.
    const auto index = FindPaint(_palette, name) - _palette.cbegin();
    if (index == std::ssize(_palette)) {
        if (!name.starts_with('#')) paint.Fail("names no paint of the palette");
        _palette.emplace_back(name, LoadValue<Paint>(paint));
    }
    return static_cast<int>(index);
}

const ModelMesh& Model::Mesh(const Asset<Material>& material) const {
    // A material that only tints shares the plain mesh, and so its draw call.
    if (material && material->palette.empty()) return Mesh();
    // Each mesh sits behind its own pointer, so growth of the list leaves references handed out
    // earlier valid. The model's own paints are kept here too, under an empty material.
    for (const auto& [key, mesh] : _meshes) {
        if (key == material) return *mesh;
    }
    return *_meshes.emplace_back(material, std::make_unique<ModelMesh>(BuildMesh(material.get()))).second;
}

ModelMesh Model::BuildMesh(const Material* material) const {
    ModelMesh mesh;
    for (const Shape& shape : _shapes) {
        // A copy, so that a material's replacement changes this mesh alone and not the palette.
        auto [name, paint] = _palette[shape.paint];
        if (material) {
            const auto replacement = FindPaint(material->palette, name);
            if (replacement != material->palette.end()) paint = replacement->second;
        }
        // Tested after the replacement, so a material can hide a paint or bring a hidden one back.
        if (paint.hidden) continue;
        AppendShape(shape, paint, mesh);
        mesh.translucent = mesh.translucent || paint.color.a < 1;
    }
    mesh.bounds = BoundsOf(mesh.vertices);
    return mesh;
}

const Clip* Model::FindClip(std::string_view name) const {
    const auto found =
        std::find_if(_clips.begin(), _clips.end(), [name](const Clip& clip) { return clip.name == name; });
    return found == _clips.end() ? nullptr : &*found;
}

}  // namespace Engine
