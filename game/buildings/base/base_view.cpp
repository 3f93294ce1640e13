/*
 * Gives the parts of the base entities of their own as soon as the base itself is bound. Init uses
 * the parts that Describe marks as required without a check, and tests the optional ones first, so
 * the two methods must agree.
 */
#include "game/buildings/base/base_view.h"

#include "game/buildings/base/bot_logic_area_view.h"
#include "game/buildings/base/start_attack_point_view.h"
#include "game/buildings/general/zone_parts.h"
#include "game/core/queries.h"

const RegisterBehaviour<BaseView> kBaseView("BaseView");
const RegisterBehaviour<FrontBorder> kFrontBorder("FrontBorder");

void BaseView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("botLogicAreaView", botLogicAreaView).Required();
    fields.Add("startAttackPointView", startAttackPointView).Required();
    fields.Add("frontBorder", frontBorder).Required();
    fields.Add("storage", storage);
    fields.Add("elytraAirport", elytraAirport);
    fields.Add("wardendungeonView", wardendungeonView);
}

void BaseView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    if (elytraAirport) BindToNewEntity(*elytraAirport);
    BindToNewEntity(*botLogicAreaView);
    BindToNewEntity(*startAttackPointView);

    // The border gets a bare entity that carries only its z line. The line is read once, so moving
    // the border object later does not update it.
    GameEntity& border = SharedGame().CreateEntity();
    border.isFrontBorder(true);
    border.AddFrontBorderLine(frontBorder->Line());

    if (storage) BindToNewEntity(*storage);
    if (wardendungeonView) BindToNewEntity(*wardendungeonView);
}
