/*
 * Ties each reward button to an entity of the interface and redraws it from that entity's
 * components. A button's Init leads to the Bind of its class, which fills the entity and registers
 * the button as listener; from then on the On... methods slide it, drain its badge or swap its
 * faces. Taps arrive in the concrete buttons, which come back here to ask whether the tap counts
 * and to report the advertisement. ScreenRect and Yield serve the column, which calls them after
 * the camera has moved.
 */
#include "game/ads/buttons/reward_element_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/ad_reports.h"
#include "game/ads/rewards/offers.h"
#include "game/core/queries.h"
#include "game/ui/clock_text.h"
#include "game/units/unit_queries.h"

// Values are added, not replaced, so the entity must be a fresh one, as the column's Bind
// provides. The timer's listener is registered only where there is an offerFill, which is why
// OnOfferRewardTimer can use it unchecked.
void RewardElementView::Bind(UiEntity& entity, ScreenSide side, std::string placement, float offerTime) {
    _side = side;
    _offerTime = offerTime;
    entity.AddUIRewardReady(false);
    entity.AddUIRewardName(std::move(placement));
    entity.AddUIADSType("rewarded");
    entity.AddUIShowRewardElement(false);
    entity.AddUIShowRewardElementListener(this);
    if (offerFill) entity.AddUiOfferRewardTimerListener(this);
}

void RewardElementView::OnUIShowRewardElement(UiEntity& /*entity*/, bool value) {
    if (!value) {
        _moveUIElement.PlayBackwards();
        return;
    }
    // Built at the first showing, because it starts from the place that the grid has given the
    // button. Afterwards the same tween serves both directions.
    if (!_moveUIElement) {
        auto& rect = Object().Get<RectTransform>();
        const Padding& padding = Object().Parent()->Get<GridLayout>().GetPadding();
        // The sign gives the direction. A right padding of -100 makes the way -100 - 15 = -115,
        // leftwards onto the screen; a left padding of -100 makes it 15 + 100 = 115, rightwards.
        const float way =
            _side == ScreenSide::Right ? padding.right - kRewardButtonMargin : kRewardButtonMargin - padding.left;
        _moveUIElement = Tweens::AnchoredMoveX(rect, rect.AnchoredPosition().x + way, kRewardSlideSeconds)
                             .Eased(Ease::Linear)
                             .Kept()
                             .Pause();
    }
    _moveUIElement.PlayForward();
}

void RewardElementView::OnOfferRewardTimer(UiEntity& /*entity*/, float vlaue) {
    // With 3 seconds left of 12 the fill stands at 0.25. An offer time of zero shows an empty fill
    // instead of dividing by it.
    offerFill->SetFillAmount(_offerTime > 0 ? vlaue / _offerTime : 0);
}

Rect RewardElementView::ScreenRect() const {
    // From where the button stands now. Asking its rectangle for its screen position would lay the whole interface out
    // again, which costs more than all the rest of a quiet frame; only its slides and its column's move it.
    if (!_localRect) _localRect = Object().Get<RectTransform>().LocalRect();
    // Two opposite corners are enough while the button is not rotated. Sorting them on each axis
    // keeps the rectangle the right way round even if a parent mirrors it.
    const Vector3 low = Object().TransformPoint({_localRect->x, _localRect->y, 0});
    const Vector3 high = Object().TransformPoint({_localRect->Max().x, _localRect->Max().y, 0});
    return Rect::Between({std::min(low.x, high.x), std::min(low.y, high.y)},
                         {std::max(low.x, high.x), std::max(low.y, high.y)});
}

// The column asks at every frame while the button is on the screen, so an unchanged answer must
// return early, or the fade would start again each time and never get far.
void RewardElementView::Yield(bool covers) {
    if (covers == _yielding) return;
    _yielding = covers;
    auto* group = Object().Find<CanvasGroup>();
    if (!group) return;
    // A change of mind within the 0.15 seconds would otherwise leave two fades pulling the alpha
    // in opposite directions.
    _fade.Kill();
    _fade = Tweens::Fade(*group, covers ? kYieldingAlpha : 1, kYieldSeconds).Eased(Ease::Linear);
}

void RewardElementView::ReportAdvertisement() const {
    AdReports::Begin(AdReports::OfRewarded(Contexts::sharedInstance().analytic), UIEntity().uIADSType().value,
                     UIEntity().uIRewardName().value);
}

void RewardElementView::ShowOfferBadge(bool shown) const {
    if (offerFill) offerFill->Object().Parent()->SetActive(shown);
}

// The offerFill is left to the concrete buttons to describe, since not every buff has one.
void BuffElementView::Describe(Fields& fields) {
    RewardElementView::Describe(fields);
    fields.Add("time", time).AtLeast(0);
    fields.Add("readyElement", readyElement).Required();
    fields.Add("timerElement", timerElement).Required();
    fields.Add("timerText", timerText).Required();
}

// No UIBuffTimer is added here: its absence is how CanBeTaken knows that the buff is not running.
void BuffElementView::Bind(UiEntity& entity, std::string placement, float offerTime) {
    RewardElementView::Bind(entity, ScreenSide::Right, std::move(placement), offerTime);
    entity.AddUIBuffActive(false);
    entity.AddUIBuffTime(time);
    entity.AddUIBuffActiveListener(this);
    entity.AddUIBuffTimerListener(this);
}

void BuffElementView::OnUIBuffActive(UiEntity& /*entity*/, bool value) {
    timerElement->SetActive(value);
    readyElement->SetActive(!value);
    ShowOfferBadge(!value);
}

// Rounds down, so 9.8 seconds read as 9 and the last second reads as 0.
void BuffElementView::OnUIBuffTimer(UiEntity& /*entity*/, float value) {
    timerText->text = ClockText(static_cast<int>(std::floor(value)));
}

void MechanicElementView::Describe(Fields& fields) {
    RewardElementView::Describe(fields);
    fields.Add("mecanicReady", mecanicReady).Required();
    fields.Add("rewardButton", rewardButton).Required();
    fields.Add("offerFill", offerFill).Required();
}

void MechanicElementView::Bind(UiEntity& entity, std::string placement) {
    RewardElementView::Bind(entity, ScreenSide::Left, std::move(placement),
                            ConfigsCatalogsManager::GetConfig<RewardConfig>().TNTandElitraOfferTime);
    entity.AddUIRewardMechanicReady(false);
    entity.AddUIRewardMechanicReadyListener(this);
}

void MechanicElementView::OnUIRewardMechanicReady(UiEntity& /*entity*/, bool value) {
    ShowOfferBadge(!value);
    rewardButton->SetActive(!value);
    mecanicReady->SetActive(value);
}

// Enemies and a running game are needed even for a free use. The report comes last, so that
// neither a refused tap nor a charged mechanic counts as an advertisement.
bool MechanicElementView::Accept(bool isCharged) const {
    if (!Units::HasEnemies(*SharedGame().currentGameEntity()) || !IsPlaying(SharedGame())) return false;
    if (isCharged) return true;
    if (!IsAdvertisementReady()) return false;
    ReportAdvertisement();
    return true;
}
