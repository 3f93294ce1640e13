/*
 * Registers the enemy kinds and adds their fields to those of a unit; the only one with behaviour
 * of its own here is the ogre, which drives a health bar. The bar is looked up at the first health
 * value, filled on each later one, turned with the buff image and hidden at death.
 */
#include "game/units/views/enemy.h"

namespace {

const RegisterBehaviour<EnemyWarrior> kEnemyWarrior("EnemyWarrior");
const RegisterBehaviour<EnemySpidy> kEnemySpidy("EnemySpidy");
const RegisterBehaviour<EnemyArcher> kEnemyArcher("EnemyArcher");
const RegisterBehaviour<EnemyWitch> kEnemyWitch("EnemyWitch");
const RegisterBehaviour<EnemyGhast> kEnemyGhast("EnemyGhast");
const RegisterBehaviour<EnemyEnderman> kEnemyEnderman("EnemyEnderman");
const RegisterBehaviour<EndermanHPbarView> kEndermanHPbarView("EndermanHPbarView");

}  // namespace

void Enemy::Describe(Fields& fields) {
    Unit::Describe(fields);
    fields.Add("defenseArea", _defenseArea).AtLeast(0);
}

void EnemyArcher::Describe(Fields& fields) {
    Enemy::Describe(fields);
    DescribeAccuracy(fields);
}

void EnemyWitch::Describe(Fields& fields) {
    Enemy::Describe(fields);
    DescribeAccuracy(fields);
}

void EnemyGhast::Describe(Fields& fields) {
    Enemy::Describe(fields);
    DescribeAccuracy(fields);
    fields.Add("ghastMouth", _ghastMouth).Required();
}

void EndermanHPbarView::Describe(Fields& fields) {
    fields.Add("WardenHPBar", WardenHPBar).Required();
}

void EnemyEnderman::Describe(Fields& fields) {
    Enemy::Describe(fields);
    fields.Check([this] { return FindBarHolder() ? "" : "needs an EndermanHPbarView among its children"; });
}

const EndermanHPbarView* EnemyEnderman::FindBarHolder() const {
    // Inactive children count too, because the bar may be switched off until the first health
    // value arrives.
    return Object().FindInChildren<EndermanHPbarView>(Search::IncludeInactive);
}

void EnemyEnderman::OnHealth(GameEntity& entity, int value) {
    if (!_barFill) {
        // The holder is not tested for null here, since the check in Describe demands one.
        _barFill = FindBarHolder()->WardenHPBar;
        Bar().SetActive(true);
    }
    // Without the casts the integer division would give 0 for any wound: 30 of 120 must fill 0.25.
    // The entity needs its maximum health before its health is heard.
    _barFill->SetFillAmount(static_cast<float>(value) / static_cast<float>(entity.maxHealth().value));
}

void EnemyEnderman::OnDeath(GameEntity& entity) {
    Enemy::OnDeath(entity);
    // A unit that dies before any health value has no fill yet, and Bar() would go through a null
    // reference.
    if (_barFill) Bar().SetActive(false);
}

void EnemyEnderman::OnUIBuffImageRotation(GameEntity& /*entity*/, Quaternion value) {
    if (_barFill) Bar().SetRotation(value);
}
