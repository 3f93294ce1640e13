#pragma once

#include "engine/render/model_renderer.h"
#include "game/core/prelude.h"

/// One ingot of the armoury's stock.
class SilverArmouryView final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Awake() override;

    void SetColor(Color color) const { meshRenderer->SetColor(color); }
    /// Gives it back the look that it had before the furnace.
    void RestoreMaterial() const { meshRenderer->SetMaterial(material); }

private:
    Ref<ModelRenderer> meshRenderer;
    Asset<Material> material;
};

/// One slot of the armoury's rack.
class WeaponBox final : public Behaviour {
public:
    void Describe(Fields& fields) override;

    void SetMaterial(Asset<Material> material) const { meshRenderer->SetMaterial(std::move(material)); }

private:
    Ref<ModelRenderer> meshRenderer;
};
