/*
 * Declares the hero's presence in the scene, the settings he carries and the small classes for his
 * combat values and weapon effects. Configuration flows in through the Describe methods and out
 * through the getters, from which systems work out health, damage, radii and healing. The results
 * return as component changes through the listener interfaces. Init links the view to its entity's
 * scene parts and has to come between the two, after the fields are filled and before changes are
 * shown.
 */
#pragma once

#include "engine/effects/gradient.h"
#include "game/core/prelude.h"
#include "game/units/views/armor_view.h"
#include "game/units/views/unit_animation.h"
#include "game/units/views/weapon.h"

namespace Engine {
// Forward declarations are enough for the references held here; the source file includes the full
// types before it uses them.
class CharacterController;
class ParticleEffect;
}  // namespace Engine

class GoldStack;
class SilverStack;

// Adds nothing to UnitAnimation, but gives the hero's animations a type of their own, which is
// registered under its own name and required by PlayerView.
class PlayerAnimation final : public UnitAnimation {};

/// The effects of a new weapon: one for every level, and one more for each level that has its own.
class LevelUpVfx final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void PlayVFX(int value) const;

private:
    // Played on every call of PlayVFX, whatever the level, and used without a null test; that is
    // why it is required.
    Ref<ParticleEffect> baseVfx;
    // Indexed by weapon level from 0, so entry 0 belongs to level 0. Levels past the end have no
    // extra effect.
    std::vector<Ref<ParticleEffect>> vfxBigSwords;
};

/// How the hero fights with one weapon.
class PlayerCombatProperties {
public:
    void Describe(Fields& fields);

    // The type is written with its namespace because inside this class plain Weapon means this
    // getter.
    Ref<Weapons::Weapon> Weapon() const { return weapon; }
    float AttackRange() const { return attackRange; }
    /// Seconds of recovery after each blow.
    float AttackRate() const { return attackRate; }
    /// Seconds from the start of an attack to its blow.
    float AttackDuration() const { return attackDuration; }

private:
    Ref<Weapons::Weapon> weapon;
    float attackRange = 2.5f;
    float attackRate = 1;
    float attackDuration = 0.25f;
};

class PlayerRangeCombatProperties : public PlayerCombatProperties {
public:
    // Not virtual: called through a PlayerCombatProperties reference, the base version would run
    // and accuracy would be skipped. Describe the object by its own type.
    void Describe(Fields& fields);

    /// The chance to miss, by squared distance over squared range.
    const Curve& Accuracy() const { return accuracy; }

private:
    Curve accuracy = Curve::Linear({{0, 1}, {1, 0.75f}});
};

/// The hero in the scene. It holds his settings and shows what happens to his entity; it decides nothing.
class PlayerView final : public MonoBehAdvGame,
                         public IPositionListener,
                         public IRotationListener,
                         public IVelocityListener,
                         public IVelocityRatioListener,
                         public IStartAttackListener,
                         public IDeathListener,
                         public IPlayerRestoreInitialStateListener,
                         public IPlayerHealingListener,
                         public ICompletelyHealthyListener,
                         public IPlayerBeyondFrontBorderLineListener,
                         public IPlayerShowBuffRadiusListener,
                         public IPlayerBuffRadiusListener,
                         public IArmorLevelListener,
                         public IWeaponLevelListener,
                         public IHitHighlightListener,
                         public IHitJumpAnimationListener,
                         public IMeleWeaponBuffActiveListener,
                         public IMagnetBuffActiveListener,
                         public IPlayerLevelUpListener,
                         public IVisibilityDisabledListener {
public:
    void Describe(Fields& fields) override;
    // Reads swordTrails and magnetParticle, so the fields must have been filled first.
    void Init(GameEntity& entity) override;

    /// A level beyond a table takes its last entry.
    int Health(int level) const;
    int Damage(int level) const;

    // The leading colons name the global class, since inside PlayerView the plain name means this
    // getter. The same holds for GoldStack.
    Ref<::SilverStack> SilverStack() const { return silverStack; }
    Ref<::GoldStack> GoldStack() const { return goldStack; }
    int ArmorLevel() const { return armorLevel; }
    // Starts as the configured level, then follows each value that OnWeaponLevel receives.
    int WeaponLevel() const { return weaponLevel; }
    float DelayHealTime() const { return delayHealTime; }
    /// The share of full health that one heal restores.
    float HealPercentRecover() const { return healPercentRecover / 100; }
    float MovementSpeed() const { return movementSpeed; }
    /// Degrees a frame.
    float TurningSpeed() const { return turningSpeed; }
    /// The share of top speed, by the stick's squared deflection.
    const Curve& Acceleration() const { return acceleration; }
    float MagnetRadius() const { return magnetRadius; }
    float BuffRadius() const { return buffRadius; }
    int BuffHealth() const { return buffHealth; }
    int BuffDamage() const { return buffDamage; }
    float BuffAttackRate() const { return buffAttackRate; }
    bool IsMelee() const { return isMelee; }
    // Both branches are members, and the ranged one converts to its base as a reference, so the
    // result refers into this view and is not a copy. It stays valid as long as the view does.
    const PlayerCombatProperties& CombatProperties() const { return isMelee ? meleeProperties : rangeProperties; }
    // Gives the ranged set by its full type, because Accuracy() cannot be reached through the base
    // type that CombatProperties() returns.
    const PlayerRangeCombatProperties& RangeProperties() const { return rangeProperties; }

    void OnPosition(GameEntity& hero, Vector3 value) override;
    void OnRotation(GameEntity& hero, Quaternion value) override;
    void OnVelocity(GameEntity& hero, Vector3 value) override;
    void OnVelocityRatio(GameEntity& hero, float value) override;
    void OnStartAttack(GameEntity& hero) override;
    void OnDeath(GameEntity& hero) override;
    void OnPlayerRestoreInitialState(GameEntity& hero) override;
    void OnPlayerHealing(GameEntity& hero) override;
    void OnCompletelyHealthy(GameEntity& hero) override;
    void OnPlayerBeyondFrontBorderLine(GameEntity& hero) override;
    // True restarts the aura even when it is already showing, so it should be sent on a change and
    // not every frame.
    void OnPlayerShowBuffRadius(GameEntity& hero, bool value) override;
    void OnPlayerBuffRadius(GameEntity& hero, float value) override;
    void OnArmorLevel(GameEntity& hero, int value) override;
    void OnWeaponLevel(GameEntity& hero, int value) override;
    void OnHitHighlight(GameEntity& hero, float value) override;
    /// Blows do not throw the hero back.
    void OnHitJumpAnimation(GameEntity& /*hero*/) override {}
    void OnMeleWeaponBuffActive(GameEntity& hero, bool value) override;
    void OnMagnetBuffActive(GameEntity& hero, bool value) override;
    void OnPlayerLevelUp(GameEntity& user) override;
    // True means hidden, so the object's active state is the opposite of the value.
    void OnVisibilityDisabled(GameEntity& hero, bool value) override;

private:
    void DescribeParts(Fields& fields);
    void DescribeStats(Fields& fields);
    // Stops at the first problem and describes it, so one run may not name them all.
    std::string FindFault() const;
    void HideHealingAura();
    void WeaponScaleAnimation();
    // Sets the ring and its lightning together: 30 and 1 while the buff runs, 0 and 0 when it
    // ends.
    void SizeMagnetRing(float ringSize, float lightningSize);

    Ref<PlayerAnimation> animations;
    Ref<::SilverStack> silverStack;
    Ref<::GoldStack> goldStack;
    Ref<ParticleEffect> healingAura;
    Ref<ParticleEffect> buffAura;
    Ref<ParticleEffect> levelUp;
    Ref<ParticleEffect> respawnEffect;
    ArmorSet armor;
    int armorLevel = 0;
    int weaponLevel = 0;
    float delayHealTime = 1;
    // A percentage, not a share: 5 here is read as 0.05 through HealPercentRecover().
    float healPercentRecover = 5;
    // Must keep at least one entry, as must damage; the single defaults meet that rule when
    // nothing is configured.
    std::vector<int> health{10};
    std::vector<int> damage{1};
    float movementSpeed = 5;
    float turningSpeed = 25;
    Curve acceleration;
    float magnetRadius = 2;
    float buffRadius = 5;
    int buffHealth = 1;
    int buffDamage = 1;
    float buffAttackRate = 1;
    bool isMelee = true;
    // Both sets are always held, and isMelee decides which one CombatProperties() hands out.
    PlayerCombatProperties meleeProperties;
    PlayerRangeCombatProperties rangeProperties;
    Ref<SceneObject> rainbowSwordGO;
    Ref<SceneObject> defaultSwordGO;
    /// Its first child is a second trail.
    Ref<ParticleEffect> swordTrails;
    Gradient defaultGradient;
    Gradient rainbowGradient;
    Ref<ParticleEffect> raibowChangeParticle;
    Ref<LevelUpVfx> weaponLevelUpVfx;
    /// Its first child is the lightning.
    Ref<ParticleEffect> magnetParticle;

    Ref<CharacterController> _controller;
    // Looked up once in Init and unset until then. It follows the colours of swordTrails at each
    // weapon buff.
    Ref<ParticleEffect> _secondTrail;
    Ref<ParticleEffect> _lightning;
    // Empty until the first weapon buff; afterwards the same tween is run forwards and backwards.
    Tween weaponScale;
    // Replaced at every magnet change, once the previous tween has been killed, so growing and
    // shrinking never run together.
    Tween _magnetScale;
};
