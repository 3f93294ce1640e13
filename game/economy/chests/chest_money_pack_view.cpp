/*
 * Ties a chest's scene object to a new entity and shows what happens to that entity. Appear sets
 * the marks and starting values that the chest systems select on, then registers the view as a
 * listener. From then on the systems change the entity, and the callbacks move the object or
 * switch its effects.
 */
#include "game/economy/chests/chest_money_pack_view.h"

#include "engine/effects/particle_effect.h"
#include "game/core/detection_area.h"
#include "game/core/queries.h"

namespace {

const RegisterBehaviour<ChestMoneyPackView> kChestMoneyPackView("ChestMoneyPackView");

constexpr float kBuriedHeight = -1.3f;

}  // namespace

void ChestMoneyPackView::Describe(Fields& fields) {
    MonoBehAdvGameLevelCleanup::Describe(fields);
    fields.Add("ChestCup", ChestCup).Required();
    fields.Add("SpawnPoints", SpawnPoints).Required();
    fields.Add("ChestDust", ChestDust).Required();
    fields.Add("ChestBlink", ChestBlink).Required();
    fields.Add("DetectionArea", DetectionArea).Required();
    fields.Add("vanishEffect", _vanishEffect);
}

GameEntity& ChestMoneyPackView::Appear(int index) {
    GameEntity& chest = SharedGame().CreateEntity();
    Object().SetParent(InstanceHeap::ParentInside("-chest"));
    Init(chest);
    // Stack and ChestMoney together make the entity a chest for those systems. They also need the
    // Count below before a hero can open it.
    chest.isStack(true);
    chest.isChestMoney(true);
    chest.AddCount(0);
    chest.AddChestSilverCount(0);
    chest.AddChestGoldCount(0);
    chest.AddChestView(this);
    chest.AddIndex(index);
    chest.AddBounds(DetectionArea->Bounds());

    const Vector3 spot = Object().Position();
    chest.AddPosition({spot.x, kBuriedHeight, spot.z});
    // Sets off the jump out of the ground, which reads the position added just above.
    chest.isDoAnimationJump(true);
    chest.AddPositionListener(this);
    chest.AddOpenListener(this);
    chest.AddChestIsEmptyListener(this);
    chest.AddChestSpawnedListener(this);
    return chest;
}

Vector3 ChestMoneyPackView::NextSpawnPoint() {
    // With three points the calls give 0, 1, 2, 0. On an empty list at() throws before the modulo
    // could divide by zero.
    const Vector3 point = SpawnPoints.at(_nextSpawnPoint)->Position();
    _nextSpawnPoint = (_nextSpawnPoint + 1) % SpawnPoints.size();
    return point;
}

void ChestMoneyPackView::OnPosition(GameEntity& /*entity*/, Vector3 value) {
    Object().SetPosition(value);
}

void ChestMoneyPackView::OnOpen(GameEntity& /*entity*/) {
    ChestBlink->Stop();
}

void ChestMoneyPackView::OnChestSpawned(GameEntity& /*entity*/) {
    ChestDust->Stop();
}

void ChestMoneyPackView::OnChestIsEmpty(GameEntity& /*entity*/) {
    if (!_vanishEffect) return;
    // Kept outside the chest's own object, which is switched off once the chest is empty and would
    // take a child effect with it.
    ParticleEffect& effect =
        _vanishEffect.Instantiate(Object().Position(), Quaternion::Identity(), InstanceHeap::Parent());
    effect.destroyWhenDone = true;
    effect.Play();
}
