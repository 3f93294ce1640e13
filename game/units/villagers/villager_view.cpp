/*
 * Plays the captive's jump and bow by state name on the animator, which Describe requires and
 * neither operation tests.
 */
#include "game/units/villagers/villager_view.h"

const RegisterBehaviour<VillagerView> kVillagerView("VillagerView");

void VillagerView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("animator", _animator).Required();
}

void VillagerView::VillagerJump() const {
    _animator->Play(kJumpState);
}

void VillagerView::VillagerBowDown() const {
    _animator->Play(kBowDownState);
}
