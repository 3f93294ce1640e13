/*
 * Flags a ui entity as one of the two counters and adds the view as its listener, so that changes
 * to the entity's components reach the label without polling.
 */
#include "game/ui/counters/stage_counter_views.h"

const RegisterBehaviour<UIPlayerVillagerView> kUIPlayerVillagerView("UIPlayerVillagerView");
const RegisterBehaviour<UIPlayerElytraView> kUIPlayerElytraView("UIPlayerElytraView");

void UIPlayerVillagerView::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Add("textUI", textUI).Required();
}

void UIPlayerVillagerView::Init(UiEntity& entity) {
    UIElement::Init(entity);
    entity.isUIPlayerVillager(true);
    entity.AddUIPlayerVillagerMaxValueListener(this);
    entity.AddUIPlayerVillagerValueListener(this);
    entity.AddUIPlayerVillagerHideListener(this);
}

void UIPlayerVillagerView::OnUIPlayerVillagerValue(UiEntity& /*entity*/, int value) {
    // The value is what is still caged, so the difference is what has been freed: a maximum of 5
    // and a value of 2 read "3/5".
    textUI->text = fmt::format("{}/{}", maxAmount - value, maxAmount);
}

void UIPlayerElytraView::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Add("textUI", textUI).Required();
}

void UIPlayerElytraView::Init(UiEntity& entity) {
    UIElement::Init(entity);
    entity.isUIPLayerElytra(true);
    entity.AddUIPLayerElytraCountListener(this);
    entity.AddUIPLayerElytraHideListener(this);
}
