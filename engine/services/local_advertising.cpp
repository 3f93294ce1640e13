/*
 * Imitates a source of advertisements with timers and placeholder pictures. `Load` leads after a
 * delay to `FinishLoad`, which marks the format ready; `Show` uses that up and leads a frame later
 * to `Display`, after which `FollowDisplay` reschedules itself every frame until the placeholder
 * ends. Each step reports through the format's notices. The scheduled calls hold `this`, so the
 * object must still exist when they run.
 */
#include "engine/services/local_advertising.h"

#include <fmt/format.h>

#include <utility>

#include "engine/app/application.h"
#include "engine/app/notice.h"
#include "engine/app/scheduler.h"
#include "engine/content/content_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

constexpr std::string_view kBanner = "ui/ads/banner";

// Uses up one scripted failure, if any remain: with `failedLoads` at 2, the next two loads fail
// and the third succeeds.
bool TakeOne(int& count) {
    if (count <= 0) return false;
    --count;
    return true;
}

/// Throws unless the banner has the strip that `SetBannerVisible` places and colours.
void CheckBanner() {
    const Image* strip = LoadTemplate(kBanner).Root().FindInChildren<Image>(Search::IncludeInactive);
    if (!strip || !strip->Object().Find<RectTransform>())
        throw ContentError(fmt::format("{}/{}.json: the banner has no strip with an image and a rectangle",
                                       ContentLibrary::kTemplates, kBanner));
}

}  // namespace

void LocalAdvertising::CheckContent() {
    AdPlaceholder::Check();
    CheckBanner();
}

void LocalAdvertising::Initialize(const std::string& /*key*/) {
    Service<Scheduler>().NextFrame([this] { initialized(_initializes); });
}

void LocalAdvertising::ShowDebugger() {
    const auto state = [this](AdFormat format) { return SlotOf(format).isReady ? "loaded" : "not loaded"; };
    ShowNotice(fmt::format("Advertisements are local placeholders.\nInterstitial: {}\nRewarded: {}",
                           state(AdFormat::Interstitial), state(AdFormat::Rewarded)));
}

void LocalAdvertising::CreateBanner(const std::string& unitId, BannerPosition position) {
    _bannerPosition = position;
    Load(AdFormat::Banner, unitId);
}

void LocalAdvertising::SetBannerVisible(const std::string& /*unitId*/, bool visible) {
    // The old strip goes first, so showing twice replaces it instead of stacking a second. A
    // changed position or colour appears only when the strip is made anew here.
    if (_banner) std::exchange(_banner, {})->Destroy();
    if (!visible) return;

    CheckBanner();
    _banner = LoadTemplate(kBanner).Instantiate();
    Image& strip = *_banner->FindInChildren<Image>(Search::IncludeInactive);
    strip.color = _bannerBackground;
    auto& rect = strip.Object().Get<RectTransform>();
    // Both anchors and the pivot sit on the same edge, so the strip spans the width and its 50
    // units of height extend inward from that edge.
    const float edge = _bannerPosition == BannerPosition::TopCenter ? 1.0f : 0.0f;
    rect.SetAnchors({0, edge}, {1, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetSizeDelta({0, kBannerHeight});
    rect.SetAnchoredPosition({});
}

void LocalAdvertising::Load(AdFormat format, const std::string& /*unitId*/) {
    // A load asked for while another is under way joins it, and one notice answers both.
    if (std::exchange(SlotOf(format).isLoading, true)) return;
    Service<Scheduler>().After(kLoadSeconds, [this, format] { FinishLoad(format); });
}

void LocalAdvertising::FinishLoad(AdFormat format) {
    Slot& slot = SlotOf(format);
    // Both flags are settled before the notice goes out, so a listener may call `Load` again from
    // inside it. A failed load also clears an earlier ready state.
    slot.isLoading = false;
    slot.isReady = !TakeOne(slot.script.failedLoads);
    Notices(format)(slot.isReady ? AdNotice::Loaded : AdNotice::LoadFailed);
}

bool LocalAdvertising::IsReady(AdFormat format, const std::string& /*unitId*/) const {
    return _slots[static_cast<std::size_t>(format)].isReady;
}

void LocalAdvertising::Show(AdFormat format, const std::string& /*unitId*/) {
    // The loaded advertisement is spent here, even if `Display` then fails, so another needs a new
    // load. The failure goes through `Notify` to keep it out of the caller's own call.
    if (!std::exchange(SlotOf(format).isReady, false)) return Notify(format, AdNotice::DisplayFailed);
    Service<Scheduler>().NextFrame([this, format] { Display(format); });
}

void LocalAdvertising::Notify(AdFormat format, AdNotice notice) {
    Service<Scheduler>().NextFrame([this, format, notice] { Notices(format)(notice); });
}

void LocalAdvertising::Display(AdFormat format) {
    // `_showing` is tested first, so a show refused because another covers the screen does not use
    // up a scripted failure.
    if (_showing || TakeOne(ScriptOf(format).failedDisplays)) return Notices(format)(AdNotice::DisplayFailed);

    // Opened before the state changes, so an error thrown here leaves nothing marked as showing
    // and the application uncovered.
    _placeholder.Open(kShowSeconds, format == AdFormat::Rewarded);
    _showing = format;
    Application::Current().SetCovered(true);
    Service<Scheduler>().NextFrame([this] { FollowDisplay(); });
    Notices(format)(AdNotice::Displayed);
}

void LocalAdvertising::FollowDisplay() {
    const AdPlaceholder::Outcome outcome = _placeholder.Advance();
    if (outcome == AdPlaceholder::Outcome::Playing) return Service<Scheduler>().NextFrame([this] { FollowDisplay(); });

    // Cleared before the notices, so listeners find nothing showing and the application uncovered.
    const AdFormat format = *std::exchange(_showing, std::nullopt);
    Application::Current().SetCovered(false);
    // The reward is announced before `Hidden`, and only for a placeholder that ran its full time;
    // one closed early gives `Hidden` alone.
    if (format == AdFormat::Rewarded && outcome == AdPlaceholder::Outcome::Finished)
        Notices(format)(AdNotice::RewardEarned);
    Notices(format)(AdNotice::Hidden);
}

}  // namespace Engine
