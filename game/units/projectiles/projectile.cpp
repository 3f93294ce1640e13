/*
 * Registers the projectile views by name, lists their settings, and swaps the model for an effect
 * when a bursting projectile lands. Each bursting kind adds its base's settings first, then keeps
 * its damage range in the shared base field under a setting name of its own.
 */
#include "game/units/projectiles/projectile.h"

namespace {

const RegisterBehaviour<Arrow> kArrow("Arrow");
const RegisterBehaviour<Flask> kFlask("Flask");
const RegisterBehaviour<Fireball> kFireball("Fireball");
const RegisterBehaviour<GhastSpit> kGhastSpit("GhastSpit");

}  // namespace

void Projectile::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("SpawnPosition", _spawnPosition);
    // It must be above zero, as the flight's progress is the time flown divided by it.
    fields.Add("duration", _duration).Above(0);
    fields.Add("handleRatio", _handleRatio).Between(0, 1);
}

void BurstingProjectile::Describe(Fields& fields) {
    Projectile::Describe(fields);
    fields.Add("vfxBlowup", _vfxBlowup);
    fields.Add("model", _model);
}

void BurstingProjectile::ProjectileReachedDistance() {
    if (_vfxBlowup) _vfxBlowup->Play();
    // Only the model is hidden; the object itself remains until the projectile's delay has run
    // out.
    if (_model) _model->SetActive(false);
}

void Flask::Describe(Fields& fields) {
    BurstingProjectile::Describe(fields);
    fields.Add("flaskDamageRange", _damageRange).AtLeast(0);
}

void Fireball::Describe(Fields& fields) {
    BurstingProjectile::Describe(fields);
    fields.Add("fireballDamageRange", _damageRange).AtLeast(0);
}

void GhastSpit::Describe(Fields& fields) {
    BurstingProjectile::Describe(fields);
    fields.Add("ghastSpitDamageRange", _damageRange).AtLeast(0);
}

void GhastSpit::OnProjectileRotationToCamera(GameEntity& /*entity*/, Quaternion value) {
    if (_model) _model->SetRotation(value);
}
