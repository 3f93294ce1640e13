#include "game/ui/kept_in_sight.h"

#include "engine/camera/camera.h"
#include "tests/game/units/battlefield_test.h"

namespace {

/// The camera looks down on the field from behind, as the game's does.
class KeptInSightTest : public BattlefieldTest {
protected:
    KeptInSightTest() {
        camera =
            &Spawn(R"({"position": [0, 18, -14], "rotation": [50, 0, 0], "behaviours": {"Camera": {}}})").Get<Camera>();
        game().CreateEntity().AddGameRendererCamera(camera);
    }

    /// Whether a spot of the screen a few pixels across, where the camera shows `point`, is to be left clear.
    bool IsKept(Vector3 point) {
        Step();
        const Vector3 seen = camera->WorldToScreenPoint(point);
        return Service<KeptInSight>().Under(Rect::Around({seen.x, seen.y}, {4, 4}));
    }

    Camera* camera = nullptr;
};

TEST_F(KeptInSightTest, InABattleTheFrontIsTheEnemiesAndTheSoldiersNearThem) {
    constexpr Vector3 kChest{0, 1, 0};
    GameEntity& enemy = PlaceDummy("enemy_warrior", {0, 0, 12});
    const GameEntity& near = PlaceDummy("ally_warrior", {3.5f, 0, 12});
    const GameEntity& far = PlaceDummy("ally_warrior", {-9, 0, 12});
    EXPECT_FALSE(IsKept(PositionOf(enemy) + kChest));

    CurrentGame().isCombatMode(true);
    EXPECT_TRUE(IsKept(PositionOf(enemy) + kChest));
    EXPECT_TRUE(IsKept(PositionOf(near) + kChest));
    EXPECT_FALSE(IsKept(PositionOf(far) + kChest));
    // Beside a fighter, and above his head.
    EXPECT_FALSE(IsKept(PositionOf(enemy) + Vector3{1.5f, 1, 0}));
    EXPECT_FALSE(IsKept(PositionOf(enemy) + Vector3{0, 3, 0}));

    Kill(enemy);
    EXPECT_FALSE(IsKept(PositionOf(near) + kChest));
}

TEST_F(KeptInSightTest, AShownZoneKeepsItsPadAndThePriceAboveIt) {
    GameEntity& zone = PlaceObject({6, 0, 6});
    zone.AddBounds(Bounds::FromSize({6, 0, 6}, {2, 2, 2}));
    GameEntity& hidden = PlaceObject({-6, 0, 6});
    hidden.AddBounds(Bounds{});

    EXPECT_TRUE(IsKept({6, 0, 6}));
    EXPECT_TRUE(IsKept({5.5f, 2.5f, 6.8f}));
    EXPECT_FALSE(IsKept({8, 0, 6}));
    EXPECT_FALSE(IsKept({6, 4, 6.8f}));
    EXPECT_FALSE(IsKept({-6, 0, 6}));

    // The camera stands still while the zone moves over, as when a building is bought.
    zone.ReplaceBounds(Bounds::FromSize({9, 0, 6}, {2, 2, 2}));
    EXPECT_FALSE(IsKept({6, 0, 6}));
    EXPECT_TRUE(IsKept({9, 0, 6}));

    ObjectOf(zone).SetActive(false);
    EXPECT_FALSE(IsKept({9, 0, 6}));
}

TEST_F(KeptInSightTest, ACageIsKeptUntilItsVillagerIsFreed) {
    GameEntity& cage = PlaceObject({0, 0, 8});
    cage.AddBounds(Bounds::FromSize({0, 0, 8}, {2, 2, 2}));
    cage.isVillager(true);
    EXPECT_TRUE(IsKept({0, 2, 8}));

    cage.isFreeVillager(true);
    EXPECT_FALSE(IsKept({0, 0, 8}));
    EXPECT_FALSE(IsKept({0, 2, 8}));
}

}  // namespace
