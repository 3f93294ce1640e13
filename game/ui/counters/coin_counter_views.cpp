/*
 * Connects the coin counters to their UI entities. Each Init runs the shared base first, then lets
 * Listen mark the entity as its kind of counter and register the view for show, hide and value
 * events.
 */
#include "game/ui/counters/coin_counter_views.h"

const RegisterBehaviour<UIPlayerGoldView> kUIPlayerGoldView("UIPlayerGoldView");
const RegisterBehaviour<UIPlayerSilverView> kUIPlayerSilverView("UIPlayerSilverView");
const RegisterBehaviour<UIPlayerMoneyView> kUIPlayerMoneyView("UIPlayerMoneyView");

void UICoinCounter::Describe(Fields& fields) {
    UIElement::Describe(fields);
    // Write sets the label's text without testing the reference.
    fields.Add("moneyTextField", moneyTextField).Required();
}

// The UIPlayerGold flag set here is what the gold counter systems select by, so they find the
// entity only after this call.
void UIPlayerGoldView::Init(UiEntity& entity) {
    UICoinCounter::Init(entity);
    Listen(entity, *this, &UiEntity::isUIPlayerGold, &UiEntity::AddUIPlayerGoldShowListener,
           &UiEntity::AddUIPlayerGoldHideListener, &UiEntity::AddUIPlayerGoldValueListener);
}

void UIPlayerSilverView::Init(UiEntity& entity) {
    UICoinCounter::Init(entity);
    Listen(entity, *this, &UiEntity::isUIPlayerSilver, &UiEntity::AddUIPlayerSilverShowListener,
           &UiEntity::AddUIPlayerSilverHideListener, &UiEntity::AddUIPlayerSilverValueListener);
}

void UIPlayerMoneyView::Init(UiEntity& entity) {
    UICoinCounter::Init(entity);
    Listen(entity, *this, &UiEntity::isUIPlayerMoney, &UiEntity::AddUIPlayerMoneyShowListener,
           &UiEntity::AddUIPlayerMoneyHideListener, &UiEntity::AddUIPlayerMoneyValueListener);
}
