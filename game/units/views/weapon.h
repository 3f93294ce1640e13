#pragma once

#include "game/units/views/gear_view.h"

namespace Weapons {

/// A figure's weapon. Its first material is that of level 0.
class Weapon : public GearView {
public:
    void SetMaterial(int level) { UseMaterial(level); }
};

class WeaponBow final : public Weapon {};
class WeaponHand final : public Weapon {};
class WeaponSword final : public Weapon {};

}  // namespace Weapons
