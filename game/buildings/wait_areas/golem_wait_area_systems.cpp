/*
 * Carries the purchase of a golem building over to the wait point for its giant. A purchase
 * activates the area with the building's index, and that change in turn reveals the matching golem
 * point; deactivating the area hides the point again.
 */
#include "game/buildings/wait_areas/golem_wait_area_systems.h"

namespace {

class CheckPurchasedGolemSpawnBuildingReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckPurchasedGolemSpawnBuildingReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BuildPurchased())),
          _areas(game.GetGroup(GameMatcher::GolemWaitArea())) {}

private:
    // A purchase flag written as false is ignored: GolemWaitAreaView turns its area off itself on
    // a reset to the default state.
    bool Filter(const GameEntity& entity) const override {
        return entity.isGolemSpawnBuilding() && entity.buildPurchased().value;
    }

    void React(GameEntity& building) override {
        for (GameEntity& area : _areas) {
            if (area.golemWaitAreaIndex().value == building.golemSpawnBuildIndex().value)
                area.ReplaceGolemWaitAreaActive(true);
        }
    }

    GameGroup& _areas;
};

/// The n-th golem point is open while the n-th golem wait area is active.
class CheckGolemWaitAreaActiveReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit CheckGolemWaitAreaActiveReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::GolemWaitAreaActive())),
          _points(game.GetGroup(GameMatcher::BotWaitPoint())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> areas) override {
        // An area's index counts golem points alone, in group order: for warrior, golem, warrior,
        // golem, index 1 means the fourth point.
        std::vector<GameEntity*> golemPoints;
        for (GameEntity& point : _points) {
            if (point.botWaitPointUnitType().value == UnitType::Golem) golemPoints.push_back(&point);
        }
        // An index without a golem point throws from at().
        for (const GameEntity& area : areas)
            golemPoints.at(area.golemWaitAreaIndex().value)->ReplaceBotWaitPointHide(!area.golemWaitAreaActive().value);
    }

    GameGroup& _points;
};

}  // namespace

GolemWaitAreaSystems::GolemWaitAreaSystems(Contexts& contexts) {
    Add<CheckPurchasedGolemSpawnBuildingReactiveSystem>(contexts.game);
    Add<CheckGolemWaitAreaActiveReactiveSystem>(contexts.game);
}
