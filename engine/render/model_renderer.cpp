/*
 * Places a model at its object, on a joint of a model above it, or over that model's joints as
 * clothing. For the last two, ModelToWorld and JointMatrices go through FindHost, which searches
 * upwards and caches the host with the matching joints, so it must run before the cached joints
 * are read. The cache serves until the host or its model changes, or this renderer is disabled.
 */
#include "engine/render/model_renderer.h"

#include "engine/animation/animator.h"
#include "engine/app/quoted.h"
#include "engine/app/service.h"
#include "engine/scene/roster.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

const RegisterBehaviour<ModelRenderer> kModelRenderer("ModelRenderer");

}  // namespace

void ModelRenderer::Describe(Fields& fields) {
    fields.Add("model", _model);
    fields.Add("material", _material);
    fields.Add("color", _color);
    fields.Add("shadow", shadow);
    fields.Add("still", still);
    fields.Add("joint", joint);
    fields.Add("worn", worn);
    fields.Check([this]() -> std::string {
        if (joint.empty()) return {};
        if (worn) return "cannot both ride on a joint and be worn";
        // With no renderer above at all there is nothing to complain of: ModelToWorld then falls
        // back on the object's own pose.
        const bool belowAModel = Object().Parent() && Object().Parent()->FindInParents<ModelRenderer>();
        return belowAModel && !FindHost() ? "rides on " + Quoted(joint) + ", which no model above it has" : "";
    });
}

void ModelRenderer::OnEnable() {
    Service<Roster<ModelRenderer>>().Add(*this);
}

void ModelRenderer::OnDisable() {
    Service<Roster<ModelRenderer>>().Remove(*this);
    // Forgotten here, so that the search starts afresh if the renderer is enabled again.
    _host = {};
}

void ModelRenderer::OnDestroy() {
    if (Animator* animator = _animator.Get()) animator->_bound = false;
}

void ModelRenderer::SetModel(Asset<Model> model) {
    _model = std::move(model);
    if (Animator* animator = _animator.Get()) animator->_bound = false;
}

void ModelRenderer::SetMaterial(Asset<Material> material) {
    _material = std::move(material);
    // Without a colour of its own, GetColor returns the material's.
    _color.reset();
    _floats = {};
}

Matrix4 ModelRenderer::ModelToWorld() const {
    const ModelRenderer* host = joint.empty() ? nullptr : FindHost();
    if (!host) return ToMatrix(Object().WorldPose());

    Pose pose;
    for (const SceneObject* object = &Object(); object && object != &host->Object(); object = object->Parent()) {
        // Each parent is applied on the left, and the host's own object is left out: gear below a
        // grip below the host gives grip * gear.
        pose = object->LocalPose() * pose;
    }
    const int index = _host.joints.front();
    // Joint matrices lead from rest to the present pose in the model's space, so the pose must
    // first be moved from the joint's pivot into that space.
    pose.position += host->_model->Joints()[index].pivot;
    const std::span<const Matrix4> joints = host->JointMatrices();
    return host->ModelToWorld() * (joints.empty() ? ToMatrix(pose) : joints[index] * ToMatrix(pose));
}

std::span<const Matrix4> ModelRenderer::JointMatrices() const {
    if (!worn) return _animator ? _animator->JointMatrices() : std::span<const Matrix4>();

    const ModelRenderer* host = FindHost();
    const std::span<const Matrix4> joints = host ? host->JointMatrices() : std::span<const Matrix4>();
    if (joints.empty()) return {};
    // The returned span looks into this buffer, so the next call on this renderer overwrites what
    // an earlier one returned.
    _wornPose.clear();
    for (const int index : _host.joints) _wornPose.push_back(joints[index]);
    return _wornPose;
}

const ModelRenderer* ModelRenderer::FindHost() const {
    // The joint numbers belong to the model they were looked up in, so a host that has changed its
    // model is searched for again.
    if (_host.renderer && _host.renderer->_model == _host.model) return _host.renderer.Get();
    for (const SceneObject* object = Object().Parent(); object; object = object->Parent()) {
        auto* renderer = object->Find<ModelRenderer>();
        if (!renderer || !renderer->_model) continue;
        std::vector<int> joints = JointsIn(*renderer->_model);
        // A model without the wanted joint is passed over, and the search goes on further up.
        if (joints.empty()) continue;
        _host = {renderer, renderer->_model, std::move(joints)};
        return renderer;
    }
    return nullptr;
}

std::vector<int> ModelRenderer::JointsIn(const Model& host) const {
    if (!worn) {
        const int index = host.FindJoint(joint);
        return index < 0 ? std::vector<int>() : std::vector{index};
    }
    if (!_model || host.Joints().size() == 1) return {};

    // A joint that the host lacks moves with its parent; every model has the root.
    std::vector<int> joints;
    for (const Joint& own : _model->Joints()) {
        const int index = host.FindJoint(own.name);
        // This needs parents to stand before their children in the list. If "cuff" is lacking and
        // its parent "arm" has become 4, "cuff" becomes 4 too.
        joints.push_back(index < 0 ? joints[own.parent] : index);
    }
    return joints;
}

}  // namespace Engine
