#pragma once

#include "engine/effects/particle_effect.h"
#include "game/buildings/armoury/armoury_items.h"

/// The armoury's production line. A pass carries one ingot through furnace and trough, makes a sword of it and
/// delivers a crate; the length of that animation is the pace of production.
///
/// Everything moves by local position, so that a pass survives the folding of the base: the points, the ingots, the
/// rack's slots, the sword and the crate must share one local space.
class Forge {
public:
    /// Adds its fields to those of the armoury's view.
    void Describe(Fields& fields);
    void Bind(GameEntity& armoury);

    /// Begins a pass if none is running and the armoury wants one, has silver and has room.
    void WorkIfPossible();
    /// Tells it that the stock has changed, and so that the silver of the last pass has been booked.
    void NoteStockChange();
    /// Ends the pass. One that has delivered its weapons still uses its silver.
    void Stop();
    /// Ends the pass without using anything.
    void Abandon();

    std::vector<Ref<SilverArmouryView>> silverViews;
    std::vector<Ref<WeaponBox>> weaponBoxes;
    /// By upgrade level.
    std::vector<Asset<Material>> weaponBoxMaterials;

private:
    /// One jump on the way.
    struct Hop {
        Tween Of(SceneObject& object) const;

        Ref<SceneObject> target;
        float power = 1;
        float duration = 0.3f;
        Ease ease = Ease::Linear;
    };

    /// What has become of the silver of the latest pass.
    enum class Silver { Settled, Owed, Requested };

    void AddIngotSteps();
    void AddSwordSteps();
    void AddCrateSteps();
    void DeliverWeapons();
    void UseSilver();
    void PutIngotBack();
    void PutSwordBack() const;
    void PutCrateBack() const;
    const Asset<Material>& WeaponMaterial() const;

    Hop _toBelt;
    Ref<SceneObject> endIngotMovePoint;
    float moveIngotToEndDuration = 1;
    Ease moveIngotToEndEase = Ease::Linear;
    Gradient gradient;
    Hop _toFirstWater;
    Hop _toSecondWater;
    Hop _toThirdWater;
    Ref<SceneObject> swordAnimObject;
    Ref<ModelRenderer> swordMeshRenderer;
    Ref<ParticleEffect> poofParticle;
    Ref<SceneObject> weaponBoxGO;
    Ref<ModelRenderer> weaponBoxMeshRenderer;
    Ref<SceneObject> startPosition;
    float weaponBoxMoveDuration = 0.3f;
    Ease weaponBoxMoveEase = Ease::Linear;
    Ref<SceneObject> weaponBoxAnimatedObject;

    EntityRef<GameEntity> _armoury;
    Tween _pass;
    Silver _silver = Silver::Settled;
    /// The ingot on the line, and where it lay.
    Ref<SilverArmouryView> _ingot;
    Vector3 _ingotHome;
    Vector3 _crateTarget;
};
