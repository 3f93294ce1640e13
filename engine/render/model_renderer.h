#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/model.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class Animator;

/// Shows a model at its object. Colour and float properties belong to this renderer alone. The active ones are in
/// `Service<Roster<ModelRenderer>>()`.
class ModelRenderer final : public Behaviour {
public:
    bool shadow = true;  ///< Casts a shadow.
    bool still = false;  ///< Never moves or changes, so it may be merged with other scenery.
    /// Rides on this joint of the nearest model above that has it: the object's pose counts from the joint's pivot.
    std::string joint;
    /// Moves with the joints of the same names in the nearest jointed model above, as clothes do.
    bool worn = false;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Null without a model.
    const Asset<Model>& GetModel() const { return _model; }
    /// Its animator takes it up at its next step.
    void SetModel(Asset<Model> model);

    /// Empty while the model shows its own paints.
    const Asset<Material>& GetMaterial() const { return _material; }
    /// Also sets the colour to the material's and the float properties to 0.
    void SetMaterial(Asset<Material> material);

    /// Multiplies the model's paints; an alpha below 1 makes it see-through.
    Color GetColor() const { return _color.value_or(_material ? _material->color : Color::White()); }
    void SetColor(Color color) { _color = color; }

    /// `property` comes from `Material::PropertyId`.
    float GetFloat(int property) const { return _floats.at(property); }
    void SetFloat(int property, float value) { _floats.at(property) = value; }

    /// What to draw; null without a model.
    const ModelMesh* Mesh() const { return _model ? &_model->Mesh(_material) : nullptr; }
    /// From the model's space to the world, with the joint it rides on taken into account.
    Matrix4 ModelToWorld() const;
    /// One matrix a joint, from rest to the present pose, in the model's space; empty when the model stands at rest.
    /// Good until the next frame.
    std::span<const Matrix4> JointMatrices() const;

private:
    friend class Animator;

    /// The model that gear rides on or is worn by.
    struct Host {
        Ref<ModelRenderer> renderer;
        Asset<Model> model;
        /// The host's joint for each of the gear's, or the one it rides on.
        std::vector<int> joints;
    };

    const ModelRenderer* FindHost() const;
    std::vector<int> JointsIn(const Model& host) const;

    Asset<Model> _model;
    Asset<Material> _material;
    std::optional<Color> _color;
    std::array<float, Material::kPropertyCount> _floats{};
    /// The animator that poses it, which it tells when its model changes or it goes.
    Ref<Animator> _animator;
    mutable Host _host;
    mutable std::vector<Matrix4> _wornPose;
};

}  // namespace Engine
