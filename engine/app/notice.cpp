/*
 * Keeps a card with a text on screen by a function that asks the scheduler for its own next call,
 * frame after frame. The text's source, the words last written and the card travel in the
 * callback, so each notice runs on its own.
 */
#include "engine/app/notice.h"

#include <fmt/format.h>

#include <utility>

#include "engine/app/scheduler.h"
#include "engine/app/time.h"
#include "engine/content/content_library.h"
#include "engine/ui/label.h"

namespace Engine {
namespace {

constexpr float kSecondsShown = 12;
constexpr std::string_view kTemplate = "ui/notice";

/// Loading a scene frees every object, so the card is looked after in each frame and made again if it has gone.
void KeepShown(std::function<std::string()> text, std::string shown, Ref<SceneObject> card) {
    std::string now = text();
    // An empty text ends the chain here, as no further frame is asked for.
    if (now.empty()) {
        if (card) card->Destroy();
        return;
    }
    if (!card) {
        card = LoadTemplate(kTemplate).Instantiate();
        // A new card has none of the text yet, so forgetting the old words makes the comparison
        // below write them again.
        shown.clear();
    }
    if (now != shown) {
        for (Label* label : card->FindAllInChildren<Label>()) label->text = now;
    }
    Service<Scheduler>().NextFrame(
        [text = std::move(text), now = std::move(now), card] { KeepShown(text, now, card); });
}

}  // namespace

void CheckNotice() {
    if (LoadTemplate(kTemplate).Root().FindInChildren<Label>(Search::IncludeInactive)) return;
    throw ContentError(fmt::format("{}/{}.json: the notice has no label", ContentLibrary::kTemplates, kTemplate));
}

void ShowNotice(const std::string& text) {
    const float until = Time::Unscaled() + kSecondsShown;
    ShowNoticeWhile([text, until] { return Time::Unscaled() < until ? text : std::string(); });
}

void ShowNoticeWhile(std::function<std::string()> text) {
    KeepShown(std::move(text), {}, {});
}

}  // namespace Engine
