#pragma once

#include "engine/ui/image.h"
#include "game/units/views/unit.h"

/// A unit that guards a part of the battlefield.
class Enemy : public Unit {
public:
    /// The radius around its post within which it goes for intruders.
    float DefenseArea() const { return _defenseArea; }

    void Describe(Fields& fields) override;

private:
    float _defenseArea = 10.0f;
};

class EnemyWarrior final : public Enemy {};

/// The beetle.
class EnemySpidy final : public Enemy {};

class EnemyArcher final : public Enemy, public Shooter {
public:
    void Describe(Fields& fields) override;
};

/// The alchemist.
class EnemyWitch final : public Enemy, public Shooter {
public:
    void Describe(Fields& fields) override;
};

/// The bat.
class EnemyGhast final : public Enemy, public Shooter {
public:
    /// Where its spit leaves.
    const SceneObject& GhastMouth() const { return *_ghastMouth; }

    void Describe(Fields& fields) override;

private:
    Ref<SceneObject> _ghastMouth;
};

/// Marks the health bar among an ogre's children.
class EndermanHPbarView final : public Behaviour {
public:
    /// The fill. Its parent is the whole bar.
    Ref<Image> WardenHPBar;

    void Describe(Fields& fields) override;
};

/// The ogre, which carries a health bar for as long as it lives.
class EnemyEnderman final : public Enemy {
public:
    void Describe(Fields& fields) override;

    void OnHealth(GameEntity& entity, int value) override;
    void OnDeath(GameEntity& entity) override;
    void OnUIBuffImageRotation(GameEntity& entity, Quaternion value) override;

private:
    const EndermanHPbarView* FindBarHolder() const;
    SceneObject& Bar() const { return *_barFill->Object().Parent(); }

    Ref<Image> _barFill;
};
