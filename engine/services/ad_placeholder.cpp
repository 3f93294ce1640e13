#include "engine/services/ad_placeholder.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/app/input.h"
#include "engine/app/time.h"
#include "engine/content/content_library.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"

namespace Engine {

void AdPlaceholder::Open(float seconds, bool promisesReward) {
    _picture = LoadTemplate("ui/ads/placeholder").Instantiate();
    _seconds = _secondsLeft = seconds;
    _isClosePressed = false;
    Piece("RewardNote").SetActive(promisesReward);
    Piece("BreakNote").SetActive(!promisesReward);
    ShowProgress();
}

AdPlaceholder::Outcome AdPlaceholder::Advance() {
    if (!_picture) return Outcome::Closed;  // a new scene took it away

    _secondsLeft -= Time::DeltaTime();
    if (_secondsLeft > 0 && !WasCloseTapped()) {
        ShowProgress();
        return Outcome::Playing;
    }
    std::exchange(_picture, {})->Destroy();
    return _secondsLeft > 0 ? Outcome::Closed : Outcome::Finished;
}

SceneObject& AdPlaceholder::Piece(std::string_view name) const {
    SceneObject* piece = _picture->FindDescendant(name);
    if (!piece) throw std::runtime_error(fmt::format("The placeholder advertisement has no \"{}\"", name));
    return *piece;
}

void AdPlaceholder::ShowProgress() const {
    Piece("Progress").Get<Image>().SetFillAmount(1 - _secondsLeft / _seconds);
    Piece("Seconds").Get<Label>().text = fmt::format("{}", static_cast<int>(std::ceil(_secondsLeft)));
}

bool AdPlaceholder::WasCloseTapped() {
    const std::optional<Rect> button = VisibleScreenRect(Piece("AdCloseButton"));
    for (const Touch& touch : Service<InputState>().Touches()) {
        const bool isOnButton = button && button->Contains(touch.position);
        if (touch.phase == TouchPhase::Began) _isClosePressed = isOnButton;
        if (touch.phase == TouchPhase::Ended && std::exchange(_isClosePressed, false) && isOnButton) return true;
    }
    return false;
}

}  // namespace Engine
