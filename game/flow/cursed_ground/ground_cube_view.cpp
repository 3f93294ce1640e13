/*
 * Turns a cube's curse level into a material. Init stores the resting height and the list of
 * materials, and each later level goes through ChangeMaterial, which swaps at once outside play
 * and otherwise within a bob.
 */
#include "game/flow/cursed_ground/ground_cube_view.h"

#include "game/core/configs/game_config.h"
#include "game/core/queries.h"
#include "game/flow/cursed_ground/ground_block_config.h"

void GroundCubeView::Init(GameEntity& entity) {
    defaultY = Object().Position().y;
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isGroundCube(true);
    _meshRenderer = Object().FindInChildren<ModelRenderer>();
    const auto& cursed = ConfigsCatalogsManager::GetConfig<GameConfig>().GroundBlocksMaterials;
    // The cube's own material comes first, so level 0 brings it back. Levels 1 and 2 need two
    // materials from the config, or at() in SetMaterial throws.
    _materials = {_meshRenderer->GetMaterial()};
    _materials.insert(_materials.end(), cursed.begin(), cursed.end());
}

void GroundCubeView::OnCurseCubeLevel(GameEntity& /*entity*/, int value) {
    ChangeMaterial(std::clamp(value, 0, kMaxCurse));
}

void GroundCubeView::ChangeMaterial(int index) {
    _nextMaterialIndex = index;
    if (!IsPlaying(SharedGame())) return SetMaterial(index);
    if (_changeMaterialSequence.IsPlaying()) {
        // No second bob is started over the first: the running one repeats and reads
        // _nextMaterialIndex when it gets to showNewest.
        _changeMaterialSequence.Looped(2, Loop::Restart);
        return;
    }

    const auto& bob = ConfigsCatalogsManager::GetConfig<GroundBlockConfig>();
    const int place = gameEntity().hasIndex() ? gameEntity().index().value : 0;
    const auto showNewest = [this] { SetMaterial(_nextMaterialIndex); };
    // Place 3 with a delay of 0.15 waits 0.45 seconds; a dy of -0.35 then lifts the cube by 0.35.
    // The second Call catches a level that changed on the way back.
    _changeMaterialSequence = Tweens::Sequence(Object())
                                  .Wait(static_cast<float>(place) * bob.CursedGroundAnimationsDelay())
                                  .Then(Tweens::MoveY(Object(), defaultY - bob.Dy(), bob.Duration()).Eased(bob.Ease()))
                                  .Call(showNewest)
                                  .Then(Tweens::MoveY(Object(), defaultY, bob.Duration()).Eased(bob.Ease()))
                                  .Call(showNewest);
}

void GroundCubeView::SetMaterial(int index) {
    _meshRenderer->SetMaterial(_materials.at(static_cast<std::size_t>(index)));
}
