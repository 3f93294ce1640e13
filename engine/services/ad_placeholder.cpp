/*
 * Plays a placeholder advertisement as a picture with a countdown and a close button. `Open`
 * checks the template, makes the picture and starts the clock; `Advance` is then called once a
 * frame until it returns something other than `Playing`, by which time the picture is gone. Pieces
 * are looked up by name on each use, which relies on the check having found them all.
 */
#include "engine/services/ad_placeholder.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <utility>

#include "engine/app/input.h"
#include "engine/app/time.h"
#include "engine/content/content_library.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

constexpr std::string_view kTemplate = "ui/ads/placeholder";

/// The pieces that the picture reads or shows, and what each must carry.
struct Needed {
    std::string_view name;
    // A lambda without captures converts to a plain function pointer, which lets the whole table
    // be `constexpr`.
    bool (*carries)(const SceneObject&);
    std::string_view what;
};

constexpr std::array kNeeded = {
    Needed{"RewardNote", [](const SceneObject&) { return true; }, ""},
    Needed{"BreakNote", [](const SceneObject&) { return true; }, ""},
    Needed{"Progress", [](const SceneObject& piece) { return piece.Find<Image>() != nullptr; }, "an image"},
    Needed{"Seconds", [](const SceneObject& piece) { return piece.Find<Label>() != nullptr; }, "a label"},
    Needed{"AdCloseButton", [](const SceneObject& piece) { return piece.Find<RectTransform>() != nullptr; },
           "a rectangle"},
};

}  // namespace

void AdPlaceholder::Check() {
    const SceneObject& root = LoadTemplate(kTemplate).Root();
    for (const Needed& needed : kNeeded) {
        const SceneObject* piece = root.FindDescendant(needed.name);
        const auto blame = [&](std::string_view lack) {
            return ContentError(fmt::format("{}/{}.json: {}", ContentLibrary::kTemplates, kTemplate, lack));
        };
        if (!piece) throw blame(fmt::format("the placeholder advertisement has no \"{}\"", needed.name));
        // The two notes accept any object, so their empty `what` never reaches this message.
        if (!needed.carries(*piece)) throw blame(fmt::format("\"{}\" has no {}", needed.name, needed.what));
    }
}

// `seconds` must be above zero, since `ShowProgress` divides by it.
void AdPlaceholder::Open(float seconds, bool promisesReward) {
    // Checked before anything shows, so that a damaged picture is never left up half made.
    Check();
    _picture = LoadTemplate(kTemplate).Instantiate();
    _seconds = _secondsLeft = seconds;
    _isClosePressed = false;
    Piece("RewardNote").SetActive(promisesReward);
    Piece("BreakNote").SetActive(!promisesReward);
    ShowProgress();
}

AdPlaceholder::Outcome AdPlaceholder::Advance() {
    if (!_picture) return Outcome::Closed;  // a new scene took it away

    _secondsLeft -= Time::DeltaTime();
    // The clock is tested first, so a tap in the frame where time runs out is not read and the
    // outcome is `Finished`.
    if (_secondsLeft > 0 && !WasCloseTapped()) {
        ShowProgress();
        return Outcome::Playing;
    }
    // The reference is emptied before the picture is destroyed, so a further `Advance` returns
    // `Closed`.
    std::exchange(_picture, {})->Destroy();
    return _secondsLeft > 0 ? Outcome::Closed : Outcome::Finished;
}

void AdPlaceholder::ShowProgress() const {
    // With 0.75 of 3 seconds left, the bar is filled to 0.75 and the label reads 1. Rounding up
    // keeps the label from reading 0 while the picture still plays.
    Piece("Progress").Get<Image>().SetFillAmount(1 - _secondsLeft / _seconds);
    Piece("Seconds").Get<Label>().text = fmt::format("{}", static_cast<int>(std::ceil(_secondsLeft)));
}

// A tap counts only if a touch began on the button and one then ended on it. The press is
// remembered across frames in a single flag shared by all touches: the latest touch to begin
// decides it, and a release anywhere clears it. Without a visible rectangle for the button,
// nothing counts as a tap.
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
