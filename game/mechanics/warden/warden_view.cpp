#include "game/mechanics/warden/warden_view.h"

namespace {

const RegisterBehaviour<WardenView> kWardenView("WardenView");

}  // namespace

void WardenView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    Object().SetActive(false);
}
