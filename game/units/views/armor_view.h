#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/units/views/gear_view.h"

enum class ArmorType { Helmet, Body, Pents, Shoes };

constexpr auto EnumNames(ArmorType /*type*/) {
    return std::to_array<std::string_view>({"Helmet", "Body", "Pents", "Shoes"});
}

/// One piece of armour. It is hidden at level 0, so its first material is that of level 1.
class ArmorView final : public GearView {
public:
    ArmorType Type() const { return _type; }
    void SetMaterial(int level);

    void Describe(Fields& fields) override;

private:
    ArmorType _type = ArmorType::Helmet;
};

/// All the armour of one figure. Each operation reaches every piece.
class ArmorSet {
public:
    /// Adds the lists "helmet", "body", "pents" and "shoes" to the owner's fields.
    void Describe(Fields& fields);

    void SetMaterial(int level) const;
    void HitColor(Color color) const;
    void HitHighlight(float value) const;
    void BuffHighlight(float value, float duration) const;

private:
    template <class Action>
    void ForEachPiece(Action action) const;

    std::vector<Ref<ArmorView>> _helmet;
    std::vector<Ref<ArmorView>> _body;
    std::vector<Ref<ArmorView>> _pents;
    std::vector<Ref<ArmorView>> _shoes;
};
