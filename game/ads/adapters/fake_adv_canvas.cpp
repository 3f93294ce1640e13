/*
 * Counts down once a frame and ends in one of two ways: `OnRewardOk` when the time runs out, or
 * `OnReject` when the close button is clicked before that. Both go through `End`, which removes
 * the overlay.
 */
#include "game/ads/adapters/fake_adv_canvas.h"

#include <cmath>

#include "engine/ui/layout.h"

namespace Adapters::AppLovinMax {

const RegisterBehaviour<FakeAdvCanvas> kFakeAdvCanvas("FakeAdvCanvas");

void FakeAdvCanvas::Describe(Fields& fields) {
    fields.Add("fillProcess", fillProcess).Required();
    fields.Add("timerLabel", timerLabel).Required();
    fields.Add("btnClose", btnClose).Required();
    fields.Add("TotalTime", TotalTime).AtLeast(0);
}

void FakeAdvCanvas::Awake() {
    _curTime = _totalTime = static_cast<float>(TotalTime);
    ShowProgress();
}

void FakeAdvCanvas::Update() {
    _curTime = std::clamp(_curTime - Time::DeltaTime(), 0.0f, _totalTime);
    ShowProgress();
}

void FakeAdvCanvas::LateUpdate() {
    if (_curTime <= 0) End(OnRewardOk);
}

void FakeAdvCanvas::OnPointerClick(const PointerEvent& event) {
    const std::optional<Rect> button = VisibleScreenRect(*btnClose);
    if (button && button->Contains(event.position)) End(OnReject);
}

void FakeAdvCanvas::ShowProgress() const {
    // With 10 seconds in total and 2.5 left, the bar is at 0.75 and the label says 3. A total of
    // zero would divide by zero, so the bar stays empty.
    fillProcess->SetFillAmount(_totalTime > 0 ? 1 - _curTime / _totalTime : 0);
    timerLabel->text = fmt::format("{}", static_cast<int>(std::ceil(_curTime)));
}

void FakeAdvCanvas::End(const std::function<void()>& answer) {
    // A click and the timeout can fall in one frame; the second finds the object destroyed and
    // gives no answer.
    if (Object().IsDestroyed()) return;
    if (answer) answer();
    Object().Destroy();
}

}  // namespace Adapters::AppLovinMax
