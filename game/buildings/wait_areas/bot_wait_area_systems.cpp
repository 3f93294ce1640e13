/*
 * Turns the hero level into a number of open wait points and reveals that many. The first system
 * writes the count to the area, and the second reacts by showing the points with lower indices. An
 * area marked as fully open leaves the group that the first system walks, so later level changes
 * pass it by.
 */
#include "game/buildings/wait_areas/bot_wait_area_systems.h"

namespace {

/// The sum of the first `level` entries, each level beyond the list adding one. It stops on meeting `total` exactly.
int OpenPointsAt(int level, const std::vector<int>& addedByLevel, int total) {
    int count = 0;
    const int listed = std::min(level, static_cast<int>(addedByLevel.size()));
    for (int index = 0; index < listed; ++index) {
        count += addedByLevel[index];
        // With {3, 2, 4} and a total of 5, level 3 stops at 5 and never adds the 4.
        if (count == total) return count;
    }
    // With {3, 2} and a total of 8, level 4 gives 5 + 2 = 7, and level 9 is held at 8. A sum
    // already above the total is bounded by the int limit alone, which keeps the addition from
    // overflowing.
    const int ceiling = count < total ? total : std::numeric_limits<int>::max();
    return count + std::min(level - listed, ceiling - count);
}

class CheckPlayerLevelForOpenWaitPointSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckPlayerLevelForOpenWaitPointSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::UserDataPlayerLevel())),
          _growingAreas(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::BotWaitPointArea()).NoneOf(GameMatcher::OpenAllWaitPoints()))) {}

private:
    void React(GameEntity& user) override {
        for (GameEntity& area : _growingAreas) {
            const int total = area.maxBotWaitPoints().value;
            const int open =
                OpenPointsAt(user.userDataPlayerLevel().value, area.addToOpenPointsPerLevel().value, total);
            area.ReplaceOpenBotWaitPointCount(open);
            area.isOpenAllWaitPoints(open == total);
        }
    }

    GameGroup& _growingAreas;
};

class OpenWaitPointReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit OpenWaitPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::OpenBotWaitPointCount())),
          _points(game.GetGroup(GameMatcher::BotWaitPoint())) {}

private:
    void React(GameEntity& area) override {
        for (GameEntity& point : _points) {
            // Ending at the first closed point relies on the group yielding indices in ascending
            // order. A count of 3 shows 0, 1 and 2.
            if (point.botWaitPointIndexPoint().value >= area.openBotWaitPointCount().value) return;
            point.ReplaceBotWaitPointHide(false);
        }
    }

    GameGroup& _points;
};

}  // namespace

BotWaitAreaSystems::BotWaitAreaSystems(Contexts& contexts) {
    Add<CheckPlayerLevelForOpenWaitPointSystem>(contexts.game);
    Add<OpenWaitPointReactiveSystem>(contexts.game);
}
