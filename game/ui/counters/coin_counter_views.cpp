#include "game/ui/counters/coin_counter_views.h"

const RegisterBehaviour<UIPlayerGoldView> kUIPlayerGoldView("UIPlayerGoldView");
const RegisterBehaviour<UIPlayerSilverView> kUIPlayerSilverView("UIPlayerSilverView");
const RegisterBehaviour<UIPlayerMoneyView> kUIPlayerMoneyView("UIPlayerMoneyView");

void UICoinCounter::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Add("moneyTextField", moneyTextField).Required();
}

void UIPlayerGoldView::Init(UiEntity& entity) {
    UICoinCounter::Init(entity);
    entity.isUIPlayerGold(true);
    entity.AddUIPlayerGoldShowListener(this);
    entity.AddUIPlayerGoldHideListener(this);
    entity.AddUIPlayerGoldValueListener(this);
}

void UIPlayerSilverView::Init(UiEntity& entity) {
    UICoinCounter::Init(entity);
    entity.isUIPlayerSilver(true);
    entity.AddUIPlayerSilverShowListener(this);
    entity.AddUIPlayerSilverHideListener(this);
    entity.AddUIPlayerSilverValueListener(this);
}

void UIPlayerMoneyView::Init(UiEntity& entity) {
    UICoinCounter::Init(entity);
    entity.isUIPlayerMoney(true);
    entity.AddUIPlayerMoneyShowListener(this);
    entity.AddUIPlayerMoneyHideListener(this);
    entity.AddUIPlayerMoneyValueListener(this);
}
