/*
 * Turns what happens to a unit's entity into what the player sees: movement, animations,
 * particles, tints, glows and tweens. Describe declares the fields and their limits, on which the
 * methods below rely when they use a required part without a null test. The listener methods then
 * react one by one, and share the kept buff tweens, the last levels heard and, on the entity, the
 * flag that says a hit jump is playing.
 */
#include "game/units/views/unit.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/units/movement/path_views.h"

namespace {

constexpr float kBuffImageSeconds = 0.2f;
constexpr float kBuffedScale = 1.05f;
constexpr float kBuffedScaleSeconds = 0.1f;

constexpr float kHitJumpSeconds = 0.6f;
constexpr float kStrongJumpHeight = 1.5f;
constexpr float kMediumJumpHeight = 1.0f;

constexpr float kSinkDepth = 2.5f;
constexpr float kSinkSeconds = 5.0f;

}  // namespace

int Unit::Health(int level) const {
    return AtLevel(_health, level);
}

int Unit::Damage(int level) const {
    return AtLevel(_damage, level);
}

void Unit::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("index", _index);
    fields.Add("animations", _animations).Required();
    fields.Add("meshRenderer", _meshRenderer).Required();
    fields.Add("aiBaseView", _aiBaseView).Required();
    fields.Add("weapon", _weapon).Required();
    _armor.Describe(fields);
    fields.Add("armorLevel", _armorLevel).AtLeast(0);
    fields.Add("weaponLevel", _weaponLevel).AtLeast(0);
    fields.Add("health", _health).AtLeast(1);
    fields.Add("damage", _damage).AtLeast(0);
    fields.Add("movementSpeed", _movementSpeed).Above(0);
    fields.Add("acceleration", _acceleration).AtLeast(0);
    fields.Add("turningSpeed", _turningSpeed).AtLeast(0);
    fields.Add("attackRange", _attackRange).Above(0);
    fields.Add("attackRate", _attackRate).AtLeast(0);
    fields.Add("attackDuration", _attackDuration).AtLeast(0);
    fields.Add("warriorSlahsParticle", _warriorSlahsParticle);
    fields.Add("buffImage", _buffImage);
    fields.Add("hitParticle", _hitParticle);
    fields.Add("arrowHeights", _arrowHeights);
    // LodgingHeight clamps between these two, and a clamp whose lower bound is above its upper one
    // is undefined.
    fields.Check([this] { return _arrowHeights.x > _arrowHeights.y ? "arrowHeights gives the lower first" : ""; });
    // A level outside a table means its nearest end, and an empty table has no end to give.
    fields.Check([this] { return _health.empty() || _damage.empty() ? "health and damage each need an entry" : ""; });
}

void Unit::OnPosition(GameEntity& /*entity*/, Vector3 value) {
    Object().SetPosition(value);
}

void Unit::OnRotation(GameEntity& /*entity*/, Quaternion value) {
    Object().SetRotation(value);
}

void Unit::OnOriginalPoint(GameEntity& /*entity*/, Vector3 value) {
    _originalPoint = value;
}

void Unit::OnStartAttack(GameEntity& entity) {
    if (entity.isDragon()) {
        _animations->PlayFlyAttack();
    } else {
        _animations->PlayAttack();
    }
    if (entity.isWarrior() && _warriorSlahsParticle) _warriorSlahsParticle->Play();
}

void Unit::OnDeath(GameEntity& entity) {
    // A dragon gets no death animation.
    if (!entity.isDragon()) _animations->PlayDie();
}

void Unit::OnGameObjectName(GameEntity& /*entity*/, std::string value) {
    Object().SetName(std::move(value));
}

void Unit::OnBuffActivate(GameEntity& entity) {
    if (!entity.isWarrior()) return;
    // Both tweens are built at the first buff and used again afterwards, forwards here and
    // backwards when the buff ends. The image is optional.
    if (!_buffImageScale && _buffImage) {
        _buffImageScale = Tweens::Scale(*_buffImage, Vector3::One(), kBuffImageSeconds).Eased(Ease::InBack).Kept();
    }
    if (!_unitScale) {
        // Measured just once, from the unit's normal size: a scale of 1 swells to 1.05. Building
        // this anew during a buff would compound it to 1.1025.
        const Vector3 swollen = Object().LocalScale() * kBuffedScale;
        _unitScale = Tweens::Scale(Object(), swollen, kBuffedScaleSeconds).Eased(Ease::InFlash).Kept();
    }
    _buffImageScale.Restart();
    _unitScale.Restart();
    BuffHighlight(BufHighlightIntensity, BufHighlightOnDuration);
}

void Unit::OnBuffDeactivate(GameEntity& entity) {
    // Must let through the same kinds as OnBuffActivate, which alone builds the tweens played
    // backwards here.
    if (!entity.isWarrior()) return;
    _buffImageScale.PlayBackwards();
    _unitScale.PlayBackwards();
    BuffHighlight(0.0f, BufHighlightOffDuration);
}

void Unit::BuffHighlight(float value, float duration) {
    // Body, weapon and armour have separate renderers, so each runs its own fade; equal values and
    // durations keep them in step.
    _bodyGlow.FadeTo(*_meshRenderer, value, duration);
    _weapon->BuffHighlight(value, duration);
    _armor.BuffHighlight(value, duration);
}

void Unit::OnArmorLevel(GameEntity& /*entity*/, int value) {
    _armorLevel = value;
    _armor.SetMaterial(value);
}

void Unit::OnWeaponLevel(GameEntity& /*entity*/, int value) {
    _weaponLevel = value;
    _weapon->SetMaterial(value);
    // Level 0 changes the material but shows no upgrade effect.
    if (value > 0) WeaponLvlParticles();
}

void Unit::OnHitHighlight(GameEntity& entity, float value) {
    // Plays at every call, whatever the value, and also for the ghast, which skips the tint below.
    if (_hitParticle) _hitParticle->Play();
    if (entity.isGhast()) return;

    // Red stays full while green and blue fall with the value: 0.25 gives (1, 0.75, 0.75), 1 gives
    // pure red, and 0 brings back white.
    const Color tint{1.0f, 1.0f - value, 1.0f - value, 1.0f};
    _meshRenderer->SetColor(tint);
    _meshRenderer->SetFloat(GameConfig::HitColorIntensity, value);
    _weapon->HitHighlight(value);
    _weapon->HitColor(tint);
    _armor.HitHighlight(value);
    _armor.HitColor(tint);
}

void Unit::OnHitJumpAnimation(GameEntity& entity) {
    // A second jump during the first would take its landing point from a position in mid-air, so a
    // hit then starts none.
    if (!entity.isAlive() || entity.isTweenAnimationPlaying()) return;
    // These four kinds hold their ground when hit.
    if (entity.isEnderman() || entity.isIronGolem() || entity.isGhast() || entity.isDragon()) return;

    const GameConfig& config = ConfigsCatalogsManager::GetConfig<GameConfig>();
    if (entity.isWarrior() || entity.isWitch()) {
        KnockBack(entity, config.strongPush, kStrongJumpHeight);
    } else if (entity.isSpidy()) {
        KnockBack(entity, config.mediumPush, kMediumJumpHeight);
    } else {
        // With no push and no height the unit stays where it is, yet the tween still runs and
        // keeps the flag set for its 0.6 seconds.
        KnockBack(entity, 0.0f, 0.0f);
    }
}

/// Only along the battlefield: a unit that faces sideways hops where it stands.
void Unit::KnockBack(GameEntity& entity, float push, float height) {
    Vector3 landing = Object().Position();
    // Backwards from where the unit faces: with a push of 2, a unit at z 10 lands at 8 if its
    // forward z is 1, at 12 if it is -1, and stays at 10 if it is 0.
    landing.z -= Object().Forward().z * push;

    // Makes the callbacks that set and clear the flag. The entity may be gone by the time one
    // runs, hence the EntityRef and the isEnabled test.
    const auto marking = [unit = EntityRef<GameEntity>(entity)](bool playing) {
        return [unit, playing] {
            if (unit->isEnabled()) unit->isTweenAnimationPlaying(playing);
        };
    };
    // The tween moves the scene object alone; nothing here writes the landing point to the entity.
    Tweens::Jump(Object(), landing, height, 1, kHitJumpSeconds)
        .Eased(ConfigsCatalogsManager::GetConfig<GameConfig>().pushEase)
        .OnStart(marking(true))
        .OnComplete(marking(false));
}

void Unit::OnUIBuffImageRotation(GameEntity& /*entity*/, Quaternion value) {
    if (_buffImage) _buffImage->SetRotation(value);
}

void Unit::OnDragonFlyUpwards(GameEntity& /*entity*/) {
    _animations->PlayFlyUpwards();
}

void Unit::OnUnitCorpseStartSinkAnimation(GameEntity& /*entity*/) {
    // The target is fixed at the start, 2.5 below the present position, so over 5 seconds the
    // corpse sinks by 0.5 a second on average.
    Tweens::Move(Object(), Object().Position() - Vector3::Up() * kSinkDepth, kSinkSeconds);
}
