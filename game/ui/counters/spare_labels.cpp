/*
 * Wires three labels to their data. The stage label works in two halves that meet at a ui entity:
 * the system watches the user data and replaces a text component on each entity flagged by
 * `UIDebugInfo::Init`, and the listener added there copies that text to the screen. The other two
 * have no system here: the caption is written once in `Init`, and the floating sum is redrawn by
 * direct calls.
 */
#include "game/ui/counters/spare_labels.h"

#include "engine/camera/camera.h"

const RegisterBehaviour<UIDebugInfo> kUIDebugInfo("UIDebugInfo");
const RegisterBehaviour<UIPlayerMoneyRewardView> kUIPlayerMoneyRewardView("UIPlayerMoneyRewardView");
const RegisterBehaviour<PlayerPersonalUI> kPlayerPersonalUI("PlayerPersonalUI");

void UIDebugInfo::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Add("levelNumber", levelNumber).Required();
}

void UIDebugInfo::Init(UiEntity& entity) {
    UIElement::Init(entity);
    entity.isUIDebugInfo(true);
    entity.AddUIDebugInfoLevelNumberTextListener(this);
}

void UIDebugInfo::OnUIDebugInfoLevelNumberText(UiEntity& /*entity*/, std::string value) {
    levelNumber->text = std::move(value);
}

DisplayLevelNumber::DisplayLevelNumber(GameContext& game, UiContext& ui)
    : ReactiveSystem(game, Added(GameMatcher::UserDataLevelNumberOfCurrentStage())),
      _labels(ui.GetGroup(UiMatcher::UIDebugInfo())) {}

void DisplayLevelNumber::React(GameEntity& user) {
    // Both numbers are stored from 0 and shown from 1, so a stored 0 and 2 read "Level № 1 - 3".
    const std::string text = fmt::format("Level № {0} - {1}", user.userDataGameLevelStage().value + 1,
                                         user.userDataLevelNumberOfCurrentStage().value + 1);
    for (UiEntity& label : _labels) label.ReplaceUIDebugInfoLevelNumberText(text);
}

void UIPlayerMoneyRewardView::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Add("levelCompleteTmp", levelCompleteTmp).Required();
}

void UIPlayerMoneyRewardView::Init(UiEntity& /*entity*/) {
    levelCompleteTmp->text = "Level Complete!";
}

void PlayerPersonalUI::Describe(Fields& fields) {
    fields.Add("canvas", canvas).Required();
    fields.Add("moneyLabel", moneyLabel).Required();
    fields.Add("scaleFactor", scaleFactor);
    fields.Add("fadeCurve", fadeCurve);
}

void PlayerPersonalUI::Initialize() const {
    canvas->worldCamera = Camera::Main();
    // Hidden until `RedrawValue` brings a sum above zero.
    moneyLabel->Object().SetActive(false);
}

void PlayerPersonalUI::RedrawValue(int value) const {
    moneyLabel->Object().SetActive(value > 0);
    moneyLabel->text = std::to_string(value);
}

// With `MaxTime` 1 and `timeLeft` 0.25, the curve is read at 0.75 and the scale is a quarter of
// `scaleFactor`. `MaxTime` is a divisor, so it must not be zero.
void PlayerPersonalUI::RedrawFade(float timeLeft) const {
    moneyLabel->color = moneyLabel->color.WithAlpha(fadeCurve.Evaluate(MaxTime - timeLeft));
    moneyLabel->Object().SetLocalScale(Vector3::One() * (timeLeft / MaxTime * scaleFactor));
    if (canvas->worldCamera) Object().LookAt(canvas->worldCamera->Object().Position());
}
