#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/render/model_renderer.h"
#include "engine/tween/tween_handle.h"
#include "game/core/engine_names.h"

/// Fades the glow of the hero's aura on one renderer. A new fade replaces the running one, which might else outlast it.
class BuffGlow {
public:
    void FadeTo(ModelRenderer& renderer, float value, float duration);

private:
    Tween _fade;
};

/// Something that a figure holds or wears, with a material for each of its levels. It flashes and glows with its
/// owner. Without a renderer or without materials it does nothing, which suits a figure that fights bare-handed.
class GearView : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Awake() override { Initialize(); }

    void Initialize() { _hasMesh = _meshRenderer && !_materials.empty(); }
    bool hasMesh() const { return _hasMesh; }

    void HitColor(Color color);
    void HitHighlight(float value);
    void BuffHighlight(float value, float duration);

protected:
    /// An index outside the list means its nearest end.
    void UseMaterial(int index);

private:
    Ref<ModelRenderer> _meshRenderer;
    std::vector<Asset<Material>> _materials;
    bool _hasMesh = false;
    BuffGlow _glow;
};
