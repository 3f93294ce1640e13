/*
 * Takes a captive from locked to gone by flags on its entity. The fall of a squad unlocks the
 * cages whose guards are all down, the hero's step into the area then frees the villager, and that
 * starts a timed sequence of smoke, disappearance and the signal for the chest. Beside this chain,
 * an executed system keeps the captives' nearness and markers up to date while the game is being
 * played. The systems do not call one another: the flags that one sets are what the next one
 * filters or reacts to.
 */
#include "game/units/villagers/villager_systems.h"

#include <algorithm>

#include "engine/effects/particle_effect.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/ui/screen_marker.h"
#include "game/units/unit_queries.h"
#include "game/units/views/enemy_unit_area.h"
#include "game/units/villagers/locked_villager_view.h"
#include "game/units/villagers/villager_view.h"

namespace {

/// Whenever a squad falls, unlocks the cages that have no guards left.
class VillagerSaveToGoSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit VillagerSaveToGoSystem(GameContext& game)
        : BatchReactiveSystem(game, Removed(GameMatcher::SquadAlive())),
          _game(game),
          _locked(game.GetGroup(GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::Villager(),
                                                   GameMatcher::LockedVillager(), GameMatcher::LockedVillagerView()))),
          _livingSquads(game.GetGroup(GameMatcher::AllOf(GameMatcher::EnemyUnitArea(), GameMatcher::SquadAlive()))) {}

private:
    // The trigger watches only the SquadAlive flag, so this keeps out entities that are not squad
    // areas.
    bool Filter(const GameEntity& entity) const override { return entity.isEnemyUnitArea(); }

    // Which squads fell does not matter: all locked cages are tested again, once for the whole
    // batch.
    void ReactToAll(EntityBatch<GameEntity> /*fallenSquads*/) override {
        for (GameEntity& villager : _locked) {
            if (IsGuarded(*villager.lockedVillagerView().value)) continue;
            villager.isLockedVillager(false);
            villager.isAllEnemyAroundIsDown(true);
        }
    }

    // One living squad is enough to keep the cage shut. With areas A and B of which only B lives,
    // the search finds nothing for A, then finds B, and the answer is true. A cage with no areas
    // listed counts as unguarded, and so opens when any squad falls.
    bool IsGuarded(const LockedVillagerView& cage) const {
        const auto& areas = cage.enemyUnitAreas;
        return std::any_of(areas.begin(), areas.end(), [this](const Ref<EnemyUnitArea>& area) {
            return Units::FindIn(_game, _livingSquads, area->Object().Id()) != nullptr;
        });
    }

    GameContext& _game;
    GameGroup& _locked;
    GameGroup& _livingSquads;
};

/// It is the step into the area that frees: a hero who stood there as the last guard fell must step in again.
class PlayerInsideSaveAreaForVillagerReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideSaveAreaForVillagerReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::PlayerInsideDetectionArea())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isVillager() && !entity.isLockedVillager(); }
    void React(GameEntity& villager) override { villager.isFreeVillager(true); }
};

/// A freed villager celebrates, and then vanishes in smoke.
class FreeVillagerEscapeReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit FreeVillagerEscapeReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::FreeVillager())) {}

private:
    // React reads the delay's value, so only units that carry it may pass.
    bool Filter(const GameEntity& entity) const override {
        return entity.isUnit() && entity.isVillager() && entity.hasDelayForAnimationPlay();
    }

    void React(GameEntity& villager) override {
        const Ref<LockedVillagerView> cage = villager.lockedVillagerView().value;
        // The second wait counts from the smoke, not from the freeing: with delays of 2 and 0.5
        // seconds, the smoke starts at 2 and the villager vanishes at 2.5.
        Tweens::Sequence(cage->Object())
            .Wait(villager.delayForAnimationPlay().value)
            .Call([cage] { cage->SmokeBomb->Play(); })
            .Wait(villager.delayBeforeNinjaEscape().value)
            .Call([cage, gone = EntityRef<GameEntity>(villager)] {
                cage->villager->Object().SetActive(false);
                // The entity may have been removed during the waits, hence the EntityRef and this
                // test. The flag is what leads the view to OnChestAppearedAfterSmoke.
                if (gone->isEnabled()) gone->isChestAppearedAfterSmoke(true);
            });
    }
};

/// Captives call out to a hero who is near, and a marker leads him to those that he can free.
class PlayerNearVillagerExecuteSystem final : public ExecuteSystem {
public:
    // Freed villagers drop out of _captives, so their marker gets no new positions and stays
    // hidden after OnFreeVillager has switched it off.
    explicit PlayerNearVillagerExecuteSystem(GameContext& game)
        : _game(game),
          _heroes(game.GetGroup(GameMatcher::Player())),
          _captives(game.GetGroup(GameMatcher::AllOf(GameMatcher::Villager()).NoneOf(GameMatcher::FreeVillager()))),
          _rigs(game.GetGroup(GameMatcher::GameCamera())) {}

    void Execute() override {
        if (!IsPlaying(_game)) return;
        for (const GameEntity& hero : _heroes) {
            for (GameEntity& captive : _captives) {
                Notice(captive, PositionOf(hero));
                if (!captive.isLockedVillager()) PointAt(captive, PositionOf(hero));
            }
        }
    }

private:
    static void Notice(GameEntity& captive, Vector3 hero) {
        const bool wasNear = captive.playerInEmotionDistance().value;
        // The distance is squared, and so must the limit be: a hero 3 and 4 units away along the
        // two flat axes gives 9 + 16 = 25, which is the view's default EmotionDistance, or 5
        // units.
        const bool isNear = IsNearNow(wasNear, GameTools::GetFlatSqrDistance(hero, PositionOf(captive)),
                                      captive.emotionDistance().value);
        // Replaced only on a change, so that the view starts or winds back the emotion once for
        // each crossing and not at every step.
        if (isNear != wasNear) captive.ReplacePlayerInEmotionDistance(isNear);
    }

    void PointAt(GameEntity& captive, Vector3 hero) const {
        const std::optional<MarkerPlace> place = PlaceMarker(_rigs, hero, PositionOf(captive));
        // Without a place, the last point and side stay as they were.
        if (!place) return;
        captive.ReplaceVillagerUIPointPosition(place->screenPoint);
        captive.ReplacePlaneCameraSide(place->side);
    }

    GameContext& _game;
    GameGroup& _heroes;
    GameGroup& _captives;
    GameGroup& _rigs;
};

}  // namespace

// The order follows the villager's way: unlocking stands before freeing, which tests
// LockedVillager, and freeing before the escape, which reacts to FreeVillager.
VillagerSystems::VillagerSystems(GameContext& game) {
    Add<VillagerSaveToGoSystem>(game);
    Add<PlayerInsideSaveAreaForVillagerReactSystem>(game);
    Add<FreeVillagerEscapeReactSystem>(game);
    Add<PlayerNearVillagerExecuteSystem>(game);
}
