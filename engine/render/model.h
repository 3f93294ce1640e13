#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/skeleton.h"
#include "engine/render/material.h"
#include "engine/render/model_mesh.h"
#include "engine/render/shape.h"

namespace Engine {

/// A tree of joints that carry coloured shapes, with the clips that move them (docs/content/models.md).
class Model {
public:
    static constexpr std::string_view kFolder = "models";
    static constexpr int kMaxJoints = Skeleton::kMaxJoints;

    void Describe(Fields& fields);

    /// The mesh in `material`, or in the model's own paints. Built at first use; its address then stands for as long
    /// as the model does.
    const ModelMesh& Mesh(const Asset<Material>& material = {}) const;

    const std::vector<Joint>& Joints() const { return _skeleton.Joints(); }
    /// -1 if there is no such joint.
    int FindJoint(std::string_view name) const { return _skeleton.Find(name); }

    const std::vector<Clip>& Clips() const { return _clips; }
    /// Null if there is no such clip.
    const Clip* FindClip(std::string_view name) const;
    /// The clip an animator begins in; null for a model that begins at rest.
    const Clip* StartClip() const { return FindClip(_start); }

private:
    void ReadParts(const ContentNode& parts);
    int ReadPaint(const ContentNode& paint);
    ModelMesh BuildMesh(const Material* material) const;

    float _scale = 1;
    Skeleton _skeleton;
    NamedList<Paint> _palette;
    std::vector<Shape> _shapes;
    std::vector<Clip> _clips;
    std::string _start;
    mutable std::vector<std::pair<Asset<Material>, std::unique_ptr<const ModelMesh>>> _meshes;
};

}  // namespace Engine
