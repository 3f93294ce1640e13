/*
 * Turns health, show and hide events into fills and fades of the two bars. The base class fades
 * the whole pad through the `CanvasGroup` that `Init` fetches, so `Init` must come before any
 * fade. Each subclass works out its own fill, the hero's against his current maximum and the
 * warden's against a value stored when the form began.
 */
#include "game/ui/hud/health_bar_views.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/queries.h"
#include "game/mechanics/warden/warden_health.h"

namespace {

const RegisterBehaviour<UIPlayerHUD> kUIPlayerHUD("UIPlayerHUD");
const RegisterBehaviour<UIWardenHUD> kUIWardenHUD("UIWardenHUD");

constexpr float kHeroFadeInSeconds = 0.8f;
constexpr float kWardenFadeInSeconds = 1.0f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFillSeconds = 0.3f;

}  // namespace

void HealthBarView::Describe(Fields& fields) {
    MonoBehAdvUi::Describe(fields);
    fields.Add("timeBeforeStartHide", timeBeforeStartHide).AtLeast(0);
    fields.Add("hpBar", hpBar).Required();
    fields.Add("pad", pad).Required();
    fields.Check([this] { return pad->Find<CanvasGroup>() ? "" : "the pad needs a CanvasGroup"; });
}

void HealthBarView::Init(UiEntity& /*entity*/) {
    _group = pad->Get<CanvasGroup>();
}

void HealthBarView::FadeOut() {
    FadeTo(0, kFadeOutSeconds);
}

void HealthBarView::FadeTo(float alpha, float seconds) {
    _fade.Kill();  // a slow fade-in would outlast a later fade-out
    _fade = Tweens::Fade(*_group, alpha, seconds).Eased(Ease::Linear);
}

void UIPlayerHUD::Describe(Fields& fields) {
    HealthBarView::Describe(fields);
    fields.Add("lowHPScreen", lowHPScreen).Required();
    fields.Add("hpPercent", hpPercent).Between(0, 1);
}

// The fill glides to its new share, while the low health screen switches at once. With a maximum
// of 100 and `hpPercent` at 0.3, a health of 25 fills 0.25 and turns the screen on.
void UIPlayerHUD::OnHealth(GameEntity& hero, int value) {
    const auto health = static_cast<float>(value);
    const auto full = static_cast<float>(hero.maxHealth().value);
    _fill.Kill();
    _fill = Tweens::Fill(*hpBar, health / full, kFillSeconds);
    lowHPScreen->SetActive(health <= hpPercent * full);
}

void UIPlayerHUD::OnUIPlayerHUDShow(UiEntity& /*entity*/) {
    FadeIn(kHeroFadeInSeconds);
}

void UIWardenHUD::OnWardenActive(GameEntity& hero, bool isWarden) {
    pad->SetActive(isWarden);
    // Has to be stored before `OnWardenHealh` divides by it.
    if (isWarden) _fullHealth = FullWardenHealth(hero, *SharedGame().userDataEntity());
}

void UIWardenHUD::OnWardenHealh(GameEntity& /*hero*/, int value) {
    hpBar->SetFillAmount(static_cast<float>(value) / static_cast<float>(_fullHealth));
}

void UIWardenHUD::OnUIWardenHUDShow(UiEntity& /*entity*/) {
    FadeIn(kWardenFadeInSeconds);
}
