/*
 * Binds the buildings of the base to entities, numbers those that come in lists by their position,
 * and requests the saved data of the spawn buildings. The same numbers later lead a lock event
 * back to the right sign: the handlers look the sign up by index, and ShowPreview shows it with
 * the required hero level or hides it. The check in Describe keeps the parallel lists equally
 * long, which the lookups rely on.
 */
#include "game/buildings/base/bot_logic_area_view.h"

#include "game/buildings/armoury/armoury_view.h"
#include "game/buildings/base/locked_places_wrap_object_view.h"
#include "game/buildings/hero_upgrade/player_upgrade_zone_view.h"
#include "game/buildings/spawning/spawn_building_views.h"
#include "game/buildings/wait_areas/wait_area_views.h"
#include "game/core/queries.h"

const RegisterBehaviour<BotLogicAreaView> kBotLogicAreaView("BotLogicAreaView");

namespace {

void RestoreFrom(GameEntity& building, std::string key) {
    // The key goes on before the trigger, so that whatever reacts to the trigger finds the key in
    // place.
    building.AddDataKey(std::move(key));
    building.systemTriggerLoadData(true);
}

void ShowPreview(LockedPlacesWrapObjectView& sign, const GameEntity& place, bool show) {
    // Hiding returns before the level is read, so a place needs its required level only when its
    // sign is to be shown.
    if (!show) return sign.Hide();
    sign.ShowRequirement(place.playerLevelForActive().value);
}

}  // namespace

void BotLogicAreaView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("botSpawnPointViews", botSpawnPointViews).Required();
    fields.Add("golemSpawnBuildingViews", golemSpawnBuildingViews);
    fields.Add("golemWaitAreas", golemWaitAreas);
    fields.Add("playerUpgradeZoneView", playerUpgradeZoneView);
    fields.Add("takePlayerUpgradeZoneViews", takePlayerUpgradeZoneViews);
    fields.Add("botWaitArea", botWaitArea).Required();
    fields.Add("armouryView", armouryView).Required();
    fields.Add("lockedPlacesView", lockedPlacesView);
    fields.Add("futureStateForBotSpawnPoints", futureStateForBotSpawnPoints);
    fields.Add("futureStateForGolemSpawnPoints", futureStateForGolemSpawnPoints);
    fields.Add("futureStateForUpgradeZonePoints", futureStateForUpgradeZonePoints);
    fields.Add("futureStateForArmouryPoint", futureStateForArmouryPoint).Required();
    fields.Add("futureStateForArmoryUpgradePoint", futureStateForArmoryUpgradePoint).Required();
    fields.Check([this] {
        // The search has to come before FindFault, which rejects a missing upgrade zone. The
        // exchange clears the request, so a second run of the check does not search again.
        if (std::exchange(takePlayerUpgradeZoneViews, false)) TakePlayerUpgradeZoneView();
        return FindFault();
    });
}

void BotLogicAreaView::TakePlayerUpgradeZoneView() {
    for (const SceneObject* child : Object().Children()) {
        // The first child with a hit wins. A miss overwrites the field with an empty reference, so
        // a zone set by hand is lost if the search finds none.
        playerUpgradeZoneView = child->Find<PlayerUpgradeZoneView>();
        if (playerUpgradeZoneView) return;
    }
}

std::string BotLogicAreaView::FindFault() const {
    if (!playerUpgradeZoneView) return "the base needs the hero's upgrade zone";
    // With four spawn points, both sign lists must hold four entries.
    if (futureStateForBotSpawnPoints.size() != botSpawnPointViews.size() ||
        futureStateForUpgradeZonePoints.size() != botSpawnPointViews.size())
        return "each spawn point needs one lock sign for itself and one for its upgrade zone";
    if (futureStateForGolemSpawnPoints.size() != golemSpawnBuildingViews.size() ||
        golemWaitAreas.size() != golemSpawnBuildingViews.size())
        return "each golem building needs one lock sign and one wait area";
    return {};
}

void BotLogicAreaView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    entity.isBotLogicArea(true);
    // These listeners hear the event from whichever entity raises it, which is why the handlers
    // get the building as an argument.
    entity.AddAnyBotSpawnPointLockShowListener(this);
    entity.AddAnyGolemSpawnPointLockShowListener(this);
    entity.AddAnyArmouryPointLockShowListener(this);
    entity.AddAnyUpgradeZoneLockShowListener(this);

    BindSpawnBuildings();
    // Areas are numbered in the same way as the golem buildings, so area 2 and building 2 belong
    // together.
    for (int index = 0; const auto& area : golemWaitAreas) BindToNewEntity(*area).AddGolemWaitAreaIndex(index++);
    BindToNewEntity(*playerUpgradeZoneView);
    BindToNewEntity(*botWaitArea);
    BindToNewEntity(*armouryView);
    // Only these signs get entities. The futureState signs stay unbound and are driven by the
    // handlers below.
    for (const Sign& place : lockedPlacesView) BindToNewEntity(*place);
}

void BotLogicAreaView::BindSpawnBuildings() const {
    for (int index = 0; const auto& view : botSpawnPointViews) {
        GameEntity& spawnPoint = BindToNewEntity(*view);
        spawnPoint.AddBotSpawnPointIndex(index);
        // The index is raised in its last use of the pass. The first spawn point thus gets index 0
        // and key botSpawn_0; raising it earlier would shift the keys away from the indices and
        // from existing saves.
        RestoreFrom(spawnPoint, fmt::format("botSpawn_{0}", index++));
    }
    for (int index = 0; const auto& view : golemSpawnBuildingViews) {
        GameEntity& building = BindToNewEntity(*view);
        building.AddGolemSpawnBuildIndex(index);
        RestoreFrom(building, fmt::format("golemSpawnBuilding_{0}", index++));
    }
}

void BotLogicAreaView::OnAnyBotSpawnPointLockShow(GameEntity& spawnPoint, bool show) {
    ShowPreview(*futureStateForBotSpawnPoints.at(spawnPoint.botSpawnPointIndex().value), spawnPoint, show);
}

void BotLogicAreaView::OnAnyGolemSpawnPointLockShow(GameEntity& building, bool show) {
    ShowPreview(*futureStateForGolemSpawnPoints.at(building.golemSpawnBuildIndex().value), building, show);
}

void BotLogicAreaView::OnAnyArmouryPointLockShow(GameEntity& armoury, bool show) {
    ShowPreview(*futureStateForArmouryPoint, armoury, show);
}

void BotLogicAreaView::OnAnyUpgradeZoneLockShow(GameEntity& zone, bool show) {
    // A zone whose upgrade is already available gets no preview. A request to hide still goes
    // through, so a sign shown earlier can be taken down.
    if (show && zone.availableUpgrade().value) return;
    // A zone with an index belongs to a spawn point and uses the sign at that position. One
    // without an index is taken to be the armoury's.
    const Sign& sign =
        zone.hasIndex() ? futureStateForUpgradeZonePoints.at(zone.index().value) : futureStateForArmoryUpgradePoint;
    ShowPreview(*sign, zone, show);
}
