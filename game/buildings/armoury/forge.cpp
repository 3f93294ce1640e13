/*
 * Builds one pass of the forge as a single tween sequence: the ingot goes over the belt and into
 * the water, a sword takes its place, a crate slides to the rack, and then the weapons are
 * delivered and the silver used. Both results go out as request entities, and the new counts come
 * back later through the armoury. That delay is why _silver is tracked: Owed after the delivery,
 * Requested once the use is asked for, Settled when the stock has changed. A new pass begins only
 * in Settled.
 */
#include "game/buildings/armoury/forge.h"

#include "game/core/queries.h"

const RegisterBehaviour<SilverArmouryView> kSilverArmouryView("SilverArmouryView");
const RegisterBehaviour<WeaponBox> kWeaponBox("WeaponBox");

namespace {

constexpr Color kGlowingIngot{1.0f, 148.0f / 255.0f, 0.0f, 172.0f / 255.0f};
constexpr Color kQuenchedIngot{132.0f / 255.0f, 132.0f / 255.0f, 132.0f / 255.0f};
constexpr Vector3 kSwordInTrough{-45, 90, 90};
/// The ingot rests at the end of the belt for the remainder of the belt's time.
constexpr float kMovingShareOfBelt = 0.9f;
constexpr float kQuenchingTime = 0.1f;
// Leaves time for the requests to be carried out, once after the delivery and once after the use
// of silver.
constexpr float kBookingPause = 0.05f;

GameEntity& NewRequest() {
    return SharedGame().CreateEntity();
}

}  // namespace

void SilverArmouryView::Describe(Fields& fields) {
    fields.Add("meshRenderer", meshRenderer).Required();
    fields.Add("material", material);
}

void SilverArmouryView::Awake() {
    // A material set in the scene wins; otherwise the renderer's own is kept, before a pass has
    // coloured the ingot.
    if (!material) material = meshRenderer->GetMaterial();
}

void WeaponBox::Describe(Fields& fields) {
    fields.Add("meshRenderer", meshRenderer).Required();
}

Tween Forge::Hop::Of(SceneObject& object) const {
    return Tweens::LocalJump(object, target->LocalPosition(), power, 1, duration).Eased(ease);
}

void Forge::Describe(Fields& fields) {
    fields.Add("silverViews", silverViews).Required();
    fields.Add("weaponBoxes", weaponBoxes).Required();
    fields.Add("weaponBoxMaterials", weaponBoxMaterials).Required();

    fields.Add("startIngotPoint", _toBelt.target).Required();
    fields.Add("jumpPowerToStartPoint", _toBelt.power);
    fields.Add("jumpIngotToStartDuration", _toBelt.duration).Above(0);
    fields.Add("jumpIngotToStartEase", _toBelt.ease);

    fields.Add("endIngotMovePoint", endIngotMovePoint).Required();
    fields.Add("moveIngotToEndDuration", moveIngotToEndDuration).Above(0);
    fields.Add("moveIngotToEndEase", moveIngotToEndEase);
    fields.Add("gradient", gradient);

    fields.Add("jumpToFirstWaterPosition", _toFirstWater.target).Required();
    fields.Add("jumpToFirstWaterPower", _toFirstWater.power);
    fields.Add("jumpToFirstWaterDuration", _toFirstWater.duration).Above(0);
    fields.Add("jumpToFirstWaterEase", _toFirstWater.ease);

    fields.Add("jumpToSecondWaterPosition", _toSecondWater.target).Required();
    fields.Add("jumpToSecondWaterPower", _toSecondWater.power);
    fields.Add("jumpToSecondWaterDuration", _toSecondWater.duration).Above(0);
    fields.Add("jumpToSecondWaterEase", _toSecondWater.ease);

    fields.Add("jumpToThirdWaterPosition", _toThirdWater.target).Required();
    fields.Add("jumpToThirdWaterPower", _toThirdWater.power);
    fields.Add("jumpToThirdWaterDuration", _toThirdWater.duration).Above(0);
    fields.Add("jumpToThirdWaterEase", _toThirdWater.ease);

    fields.Add("swordAnimObject", swordAnimObject).Required();
    fields.Add("swordMeshRenderer", swordMeshRenderer).Required();
    fields.Add("poofParticle", poofParticle).Required();
    fields.Add("weaponBoxGO", weaponBoxGO).Required();
    fields.Add("weaponBoxMeshRenderer", weaponBoxMeshRenderer).Required();
    fields.Add("startPosition", startPosition).Required();
    fields.Add("weaponBoxMoveDuration", weaponBoxMoveDuration).Above(0);
    fields.Add("weaponBoxMoveEase", weaponBoxMoveEase);
    fields.Add("weaponBoxAnimatedObject", weaponBoxAnimatedObject).Required();
}

// Puts the sword and the crate at their starting places, which the first pass relies on.
void Forge::Bind(GameEntity& armoury) {
    _armoury = armoury;
    PutSwordBack();
    PutCrateBack();
}

// The armoury's switch lags a frame or two behind its counts, so the counts are asked as well; and while the last
// pass's silver is not booked, they are themselves out of date.
void Forge::WorkIfPossible() {
    if (_pass || _silver != Silver::Settled || !_armoury->armouryInstantiateWeapon().value) return;
    const int stock = _armoury->currentQuantityResource().value;
    if (stock < 1 || _armoury->armouryCurentQuantityWeapon().value >= _armoury->armouryMaxQuantityWeapon().value)
        return;

    // This is the last ingot shown: a stock of 3 takes index 2, and once the silver is used the
    // first two remain visible.
    _ingot = silverViews.at(stock - 1);
    _ingotHome = _ingot->Object().LocalPosition();
    _pass = Tweens::Sequence(*_armoury->transform().value);
    AddIngotSteps();
    AddSwordSteps();
    AddCrateSteps();
    // Weapons come before silver: a pass stopped before this point costs nothing, and one stopped
    // between the two still pays, in Stop.
    _pass.Call([this] { DeliverWeapons(); })
        .Wait(kBookingPause)
        .Call([this] { UseSilver(); })
        .Wait(kBookingPause)
        .OnComplete([this] {
            // Cleared first, or the next call would find a pass running and refuse.
            _pass = {};
            WorkIfPossible();
        });
}

void Forge::NoteStockChange() {
    // The stock may change before or after the sequence completes. Whichever comes second finds
    // the line free and the silver settled, and can start the next pass.
    if (_silver == Silver::Requested) _silver = Silver::Settled;
    WorkIfPossible();
}

void Forge::Stop() {
    // The delivery itself can fill the rack and so switch the forge off before the silver is used;
    // killing the pass alone would make those weapons free.
    if (_silver == Silver::Owed) UseSilver();
    _pass.Kill();
    weaponBoxAnimatedObject->SetActive(false);
    // Null once the ingot has been put back, so a stop during the sword's or the crate's part does
    // not do it twice.
    if (_ingot) PutIngotBack();
    PutSwordBack();
    PutCrateBack();
}

void Forge::Abandon() {
    // Settling first keeps Stop from asking for silver.
    _silver = Silver::Settled;
    Stop();
}

void Forge::AddIngotSteps() {
    SceneObject& ingot = _ingot->Object();
    // With a belt time of 1 second the ingot moves and heats for 0.9 and rests for 0.1.
    const float moving = kMovingShareOfBelt * moveIngotToEndDuration;
    const auto heat = [this](float share) { _ingot->SetColor(gradient.Evaluate(share)); };
    _pass.Then(_toBelt.Of(ingot))
        .Then(Tweens::LocalMove(ingot, endIngotMovePoint->LocalPosition(), moving).Eased(moveIngotToEndEase))
        .With(Tweens::Progress(ingot, heat, moving).Eased(moveIngotToEndEase))
        .Wait(moveIngotToEndDuration - moving)
        .Then(_toFirstWater.Of(ingot))
        .Call([this] { _ingot->SetColor(kGlowingIngot); })
        .Then(_toSecondWater.Of(ingot))
        .Call([this] { _ingot->SetColor(kQuenchedIngot); })
        .Wait(kQuenchingTime)
        .Call([this] { PutIngotBack(); });
}

// PutSwordBack leaves the sword where the second hop ends, which is where the ingot has just
// vanished, so the one seems to become the other.
void Forge::AddSwordSteps() {
    const auto showSword = [this] {
        swordMeshRenderer->SetMaterial(WeaponMaterial());
        swordAnimObject->SetActive(true);
    };
    _pass.Call(showSword)
        .Then(_toThirdWater.Of(*swordAnimObject))
        .With(Tweens::Rotate(*swordAnimObject, Vector3::Zero(), _toThirdWater.duration).Eased(_toThirdWater.ease))
        .Call([this] { poofParticle->Play(); })
        .Wait(poofParticle->duration)
        .Call([this] { PutSwordBack(); });
}

void Forge::AddCrateSteps() {
    // Allies take weapons during a pass, so the slot is chosen only when the crate sets off.
    const auto showCrate = [this] {
        weaponBoxMeshRenderer->SetMaterial(WeaponMaterial());
        weaponBoxGO->SetActive(true);
        // The count is also the index of the first free slot: with 4 weapons on the rack the crate
        // goes to index 4.
        _crateTarget = weaponBoxes.at(_armoury->armouryCurentQuantityWeapon().value)->Object().LocalPosition();
    };
    // Reads _crateTarget on each step, because showCrate sets it only after the sequence has been
    // built; a plain move would fix its target too early.
    const auto slide = [this](float share) {
        weaponBoxGO->SetLocalPosition(Lerp(startPosition->LocalPosition(), _crateTarget, share));
    };
    _pass.Call(showCrate)
        .Then(Tweens::Progress(*weaponBoxGO, slide, weaponBoxMoveDuration).Eased(weaponBoxMoveEase))
        .Call([this] { PutCrateBack(); });
}

void Forge::DeliverWeapons() {
    NewRequest().requestAddWeaponBoxToArmoury(true);
    _silver = Silver::Owed;
}

void Forge::UseSilver() {
    NewRequest().requestRemoveSilverGoFromWaitPosition(true);
    _silver = Silver::Requested;
}

void Forge::PutIngotBack() {
    _ingot->Object().SetActive(false);
    _ingot->Object().SetLocalPosition(_ingotHome);
    _ingot->RestoreMaterial();
    _ingot = nullptr;
}

void Forge::PutSwordBack() const {
    swordAnimObject->SetActive(false);
    swordAnimObject->SetEulerAngles(kSwordInTrough);
    swordAnimObject->SetLocalPosition(_toSecondWater.target->LocalPosition());
}

void Forge::PutCrateBack() const {
    weaponBoxGO->SetActive(false);
    weaponBoxGO->SetLocalPosition(startPosition->LocalPosition());
}

// Looked up when the sword or the crate appears, so an upgrade during a pass shows on whichever
// has yet to appear.
const Asset<Material>& Forge::WeaponMaterial() const {
    return weaponBoxMaterials.at(_armoury->buildUpgradeLevel().value);
}
