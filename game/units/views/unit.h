#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/effects/particle_effect.h"
#include "game/core/prelude.h"
#include "game/units/views/armor_view.h"
#include "game/units/views/unit_animation.h"
#include "game/units/views/weapon.h"

class AIBaseView;

/// The view of every fighter but the hero. It holds the numbers that the unit is created with, and shows what then
/// happens to it. The position and the rotation, heard at nearly every step, come first, so that their interfaces lie
/// beside the pointer to the object that they move.
class Unit : public IPositionListener,
             public IRotationListener,
             public MonoBehAdvGame,
             public IOriginalPointListener,
             public IStartAttackListener,
             public IDeathListener,
             public IGameGameObjectNameListener,
             public IBuffActivateListener,
             public IBuffDeactivateListener,
             public IArmorLevelListener,
             public IWeaponLevelListener,
             public IHitHighlightListener,
             public IHitJumpAnimationListener,
             public IUIBuffImageRotationListener,
             public IDragonFlyUpwardsListener,
             public IUnitCorpseStartSinkAnimationListener,
             public IHealthListener {
public:
    /// The glow of a buffed warrior, and the seconds in which it comes and goes.
    static constexpr float BufHighlightIntensity = 0.2f;
    static constexpr float BufHighlightOnDuration = 0.5f;
    static constexpr float BufHighlightOffDuration = 0.25f;

    /// By armour level and by weapon level. A level outside the table means its nearest end.
    int Health(int level) const;
    int Damage(int level) const;

    AIBaseView& aiBaseView() const { return *_aiBaseView; }
    UnitAnimation& animations() const { return *_animations; }
    Weapons::Weapon& weapon() const { return *_weapon; }
    /// The levels that a placed enemy is created with; later, the last that the view was told.
    int ArmorLevel() const { return _armorLevel; }
    int WeaponLevel() const { return _weaponLevel; }
    float MovementSpeed() const { return _movementSpeed; }
    float Acceleration() const { return _acceleration; }
    float TurningSpeed() const { return _turningSpeed; }
    float AttackRange() const { return _attackRange; }
    /// Seconds between attacks.
    float AttackRate() const { return _attackRate; }
    /// Seconds of wind-up.
    float AttackDuration() const { return _attackDuration; }
    /// The height on its body that is nearest to where an arrow struck.
    float LodgingHeight(float struckAt) const { return std::clamp(struckAt, _arrowHeights.x, _arrowHeights.y); }
    Vector3 OriginalPoint() const { return _originalPoint; }

    void Describe(Fields& fields) override;

    void OnPosition(GameEntity& entity, Vector3 value) override;
    void OnRotation(GameEntity& entity, Quaternion value) override;
    void OnOriginalPoint(GameEntity& entity, Vector3 value) override;
    void OnStartAttack(GameEntity& entity) override;
    void OnDeath(GameEntity& entity) override;
    void OnGameObjectName(GameEntity& entity, std::string value) override;
    void OnBuffActivate(GameEntity& entity) override;
    void OnBuffDeactivate(GameEntity& entity) override;
    void OnArmorLevel(GameEntity& entity, int value) override;
    void OnWeaponLevel(GameEntity& entity, int value) override;
    void OnHitHighlight(GameEntity& entity, float value) override;
    void OnHitJumpAnimation(GameEntity& entity) override;
    void OnUIBuffImageRotation(GameEntity& entity, Quaternion value) override;
    void OnDragonFlyUpwards(GameEntity& entity) override;
    void OnUnitCorpseStartSinkAnimation(GameEntity& entity) override;
    /// Heard only by the kinds that show their health.
    void OnHealth(GameEntity& /*entity*/, int /*value*/) override {}

protected:
    virtual void WeaponLvlParticles() {}

private:
    void BuffHighlight(float value, float duration);
    void KnockBack(GameEntity& entity, float push, float height);

    int _index = -1;
    Ref<UnitAnimation> _animations;
    Ref<ModelRenderer> _meshRenderer;
    Ref<AIBaseView> _aiBaseView;
    Ref<Weapons::Weapon> _weapon;
    ArmorSet _armor;
    int _armorLevel = 0;
    int _weaponLevel = 0;
    std::vector<int> _health{1};
    std::vector<int> _damage{1};
    float _movementSpeed = 5.0f;
    float _acceleration = 10.0f;
    float _turningSpeed = 360.0f;
    float _attackRange = 1.5f;
    float _attackRate = 1.0f;
    float _attackDuration = 0.125f;
    Ref<ParticleEffect> _warriorSlahsParticle;
    Ref<SceneObject> _buffImage;
    Ref<ParticleEffect> _hitParticle;
    Vector2 _arrowHeights{0.0f, 2.0f};

    Vector3 _originalPoint;
    BuffGlow _bodyGlow;
    Tween _buffImageScale;
    Tween _unitScale;
};

/// What the kinds that fight at a distance have besides.
class Shooter {
public:
    /// The chance to *miss*, by the squared distance to the target over the squared attack range.
    const Curve& Accuracy() const { return _accuracy; }

protected:
    void DescribeAccuracy(Fields& fields) { fields.Add("accuracy", _accuracy); }

private:
    Curve _accuracy = Curve::Linear({{0.0f, 1.0f}, {1.0f, 0.75f}});
};
