#pragma once

#include "engine/render/model.h"
#include "game/core/prelude.h"

/// Marks the scenery that outlives the stages. It keeps the look of the last stage until the next one stands, so
/// nothing blinks in between.
class HomeIsland final : public Behaviour {};

/// A level's look, on the root of each of its stages and beside their `Environment`. It dresses the stage and the home
/// island, which lets all levels build from one kit.
class IslandTheme final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;

    /// For every still model.
    Asset<Engine::Material> material;
    /// What the still objects of these names show: one level's "tree" is an oak, another's a palm.
    Engine::NamedList<Asset<Engine::Model>> models;

private:
    void Dress(SceneObject& root) const;
};
