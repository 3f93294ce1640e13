#pragma once

#include "engine/render/model_renderer.h"
#include "game/core/prelude.h"

/// Shows how cursed a cube of ground is. It is put on the cube when an enemy first stands near.
class GroundCubeView final : public MonoBehAdvGameLevelCleanup, public ICurseCubeLevelListener {
public:
    static constexpr int kMaxCurse = 2;

    void Init(GameEntity& entity) override;
    void OnCurseCubeLevel(GameEntity& entity, int value) override;

    /// During play the cube bobs, and changes at the top of the bob.
    void ChangeMaterial(int index);
    void SetMaterial(int index);

private:
    Ref<ModelRenderer> _meshRenderer;
    /// By degree of curse.
    std::vector<Asset<Material>> _materials;
    Tween _changeMaterialSequence;
    float defaultY = 0.0f;
    int _nextMaterialIndex = 0;
};
