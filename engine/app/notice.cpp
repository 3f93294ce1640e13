#include "engine/app/notice.h"

#include "engine/app/scheduler.h"
#include "engine/app/time.h"
#include "engine/content/content_library.h"
#include "engine/ui/label.h"

namespace Engine {
namespace {

constexpr float kSecondsShown = 12;

/// Loading a scene frees every object, so the card is looked after in each frame and made again if it has gone.
void KeepShown(const std::string& text, float until, Ref<SceneObject> card) {
    if (Time::Unscaled() >= until) {
        if (card) card->Destroy();
        return;
    }
    if (!card) {
        card = LoadTemplate("ui/notice").Instantiate();
        for (Label* label : card->FindAllInChildren<Label>()) label->text = text;
    }
    Service<Scheduler>().NextFrame([text, until, card] { KeepShown(text, until, card); });
}

}  // namespace

void ShowNotice(const std::string& text) {
    KeepShown(text, Time::Unscaled() + kSecondsShown, {});
}

}  // namespace Engine
