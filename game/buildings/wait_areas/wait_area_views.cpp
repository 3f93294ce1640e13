/*
 * Gives wait points and their areas their starting state and shows later changes in the scene.
 * BotWaitAreaView hands each listed point an entity and an index; systems then decide which points
 * are open, and a reservation decides which are taken. The views hear of both through the
 * listeners they register in Init.
 */
#include "game/buildings/wait_areas/wait_area_views.h"

#include "game/buildings/general/zone_parts.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"

const RegisterBehaviour<BotWaitPositionView> kBotWaitPositionView("BotWaitPositionView");
const RegisterBehaviour<BotWaitAreaView> kBotWaitAreaView("BotWaitAreaView");
const RegisterBehaviour<GolemWaitAreaView> kGolemWaitAreaView("GolemWaitAreaView");

void BotWaitPositionView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("unitType", unitType);
    fields.Add("material", material).Required();
}

void BotWaitPositionView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    _renderer = Object().Get<ModelRenderer>();
    // Remembered before any reservation swaps it, so a freed point can get its own look back.
    _defaultMaterial = _renderer->GetMaterial();

    entity.isBotWaitPoint(true);
    entity.AddBotWaitPointUnitType(unitType);
    entity.AddBotWaitPointGameObject(Object());
    // Hidden and free at first: a point cannot be reserved until a system opens it.
    entity.AddBotWaitPointHide(true);
    entity.AddBotWaitPointPositionEmpty(true);
    entity.AddBotWaitPointPositionEmptyListener(this);
    entity.AddBotWaitPointHideListener(this);
    entity.AddSetDefaultStateListener(this);
}

void BotWaitPositionView::OnBotWaitPointPositionEmpty(GameEntity& /*entity*/, bool isFree) {
    _renderer->SetMaterial(isFree ? _defaultMaterial : material);
}

void BotWaitAreaView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("addToOpenPointsPerLevel", addToOpenPointsPerLevel).AtLeast(0);
    fields.Add("botWaitPositions", botWaitPositions);
    fields.Add("getAllWaitPoint", getAllWaitPoint);
    fields.Add("placeForWaitPoint", placeForWaitPoint).Required();
    fields.Check([this] {
        // Gathering comes before the check for an empty list, so gathered points count. The
        // exchange clears the flag, and a repeated check does not gather again.
        if (std::exchange(getAllWaitPoint, false)) GatherWaitPoints();
        return botWaitPositions.empty() ? "the area needs wait points" : "";
    });
}

void BotWaitAreaView::GatherWaitPoints() {
    botWaitPositions.clear();
    // Without a parent the list stays empty, which the check in Describe reports.
    if (const SceneObject* parent = Object().Parent()) GameTools::FindComponentsInParent(*parent, botWaitPositions);
}

void BotWaitAreaView::Init(GameEntity& entity) {
    FoldingView::Init(entity);
    entity.isBotWaitPointArea(true);
    entity.AddAddToOpenPointsPerLevel(addToOpenPointsPerLevel);
    entity.AddOpenBotWaitPointCount(0);
    entity.AddMaxBotWaitPoints(static_cast<int>(botWaitPositions.size()));
    entity.AddOpenBotWaitPointCountListener(this);
    ListenToUnwrap();

    for (int index = 0; const auto& point : botWaitPositions)
        BindToNewEntity(*point).AddBotWaitPointIndexPoint(index++);
    // Set last, when every point has its entity and index.
    entity.isBotWaitPointAreaFinishInit(true);
}

void BotWaitAreaView::OnOpenBotWaitPointCount(GameEntity& /*entity*/, int openPoints) {
    for (const auto& platform : placeForWaitPoint) platform->SetActive(false);
    // Steps of five: 1 to 5 open points show platform 0, and 6 shows platform 1. No points also
    // give platform 0, and the clamp keeps more than 40 at platform 7.
    placeForWaitPoint[std::clamp((openPoints - 1) / kPointsPerPlatform, 0, kPlatformCount - 1)]->SetActive(true);
}

void GolemWaitAreaView::Init(GameEntity& entity) {
    FoldingView::Init(entity);
    entity.isGolemWaitArea(true);
    entity.AddGolemWaitAreaActive(false);
    ListenToUnwrap();
    entity.AddGolemWaitAreaActiveListener(this);
    entity.AddSetDefaultStateListener(this);
}
