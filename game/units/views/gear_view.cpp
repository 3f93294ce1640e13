/*
 * Shows levels, hit flashes and the aura's glow on what a figure holds or wears. Weapons and
 * armour pieces share GearView, whose effects do nothing until Initialize has found both a
 * renderer and a material. A level picks a material, a hit writes straight to the renderer, and
 * the glow runs through a tween that BuffGlow owns. ArmorSet passes each call on to all the pieces
 * in its four lists.
 */
#include "game/units/views/gear_view.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "game/core/configs/game_config.h"
#include "game/units/views/armor_view.h"
#include "game/units/views/weapon.h"

namespace {

const RegisterBehaviour<Weapons::Weapon> kWeapon("Weapon");
const RegisterBehaviour<Weapons::WeaponBow> kWeaponBow("WeaponBow");
const RegisterBehaviour<Weapons::WeaponHand> kWeaponHand("WeaponHand");
const RegisterBehaviour<Weapons::WeaponSword> kWeaponSword("WeaponSword");
const RegisterBehaviour<ArmorView> kArmorView("ArmorView");

}  // namespace

void BuffGlow::FadeTo(ModelRenderer& renderer, float value, float duration) {
    _fade.Kill();
    // The fade starts from the glow that the renderer has now, so one cut off at 0.1 on its way to
    // 0.2 goes back to 0 from 0.1 without a jump. The lambdas hold the renderer by reference, so
    // it must live as long as the fade.
    _fade = Tweens::Value(
        renderer.Object(), [&renderer] { return renderer.GetFloat(GameConfig::BuffColorIntensity); },
        [&renderer](float glow) { renderer.SetFloat(GameConfig::BuffColorIntensity, glow); }, value, duration);
}

void GearView::Describe(Fields& fields) {
    fields.Add("meshRenderer", _meshRenderer);
    fields.Add("materials", _materials);
}

void GearView::HitColor(Color color) {
    if (_hasMesh) _meshRenderer->SetColor(color);
}

void GearView::HitHighlight(float value) {
    if (_hasMesh) _meshRenderer->SetFloat(GameConfig::HitColorIntensity, value);
}

void GearView::BuffHighlight(float value, float duration) {
    if (_hasMesh) _glow.FadeTo(*_meshRenderer, value, duration);
}

void GearView::UseMaterial(int index) {
    if (!_hasMesh) return;
    const int last = static_cast<int>(_materials.size()) - 1;
    // With three materials, index 5 gives the third and -1 the first. The test above also ensures
    // that the list is not empty, without which the upper bound would be -1 and the clamp
    // undefined.
    _meshRenderer->SetMaterial(_materials[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}

void ArmorView::Describe(Fields& fields) {
    GearView::Describe(fields);
    fields.Add("type", _type);
}

void ArmorView::SetMaterial(int level) {
    if (!hasMesh()) return;
    Object().SetActive(level > 0);
    // Level 3 takes index 2, while levels 0 and 1 both take index 0. Raising the level to 1 before
    // subtracting also keeps the lowest int from overflowing.
    UseMaterial(std::max(level, 1) - 1);  // a saved level can be anything
}

void ArmorSet::Describe(Fields& fields) {
    fields.Add("helmet", _helmet);
    fields.Add("body", _body);
    fields.Add("pents", _pents);
    fields.Add("shoes", _shoes);
}

template <class Action>
void ArmorSet::ForEachPiece(Action action) const {
    // Walks pointers to the lists, so no list is copied. A slot may hold several pieces or none.
    for (const auto* slot : {&_helmet, &_body, &_pents, &_shoes}) {
        for (const Ref<ArmorView>& piece : *slot) action(*piece);
    }
}

void ArmorSet::SetMaterial(int level) const {
    ForEachPiece([=](ArmorView& piece) { piece.SetMaterial(level); });
}

void ArmorSet::HitColor(Color color) const {
    ForEachPiece([=](ArmorView& piece) { piece.HitColor(color); });
}

void ArmorSet::HitHighlight(float value) const {
    ForEachPiece([=](ArmorView& piece) { piece.HitHighlight(value); });
}

void ArmorSet::BuffHighlight(float value, float duration) const {
    ForEachPiece([=](ArmorView& piece) { piece.BuffHighlight(value, duration); });
}
