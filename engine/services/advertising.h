#pragma once

#include <array>
#include <string>

#include "engine/app/event.h"
#include "engine/math/color.h"

namespace Engine {

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class BannerPosition { TopCenter, BottomCenter };

/// What a source of advertisements says about one format.
enum class AdNotice {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    RevenuePaid,
    Expanded,
    Collapsed,
    RewardEarned,
    Hidden
};

/// A source of advertisements. Its notices come between frames, never inside the call that caused them.
class Advertising {
public:
    virtual ~Advertising() = default;

    /// Answered by `initialized`.
    virtual void Initialize(const std::string& key) = 0;
    virtual void ShowDebugger() = 0;

    // A banner loads when it is created.
    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackground(const std::string& unitId, Color color) = 0;
    virtual void SetBannerVisible(const std::string& unitId, bool visible) = 0;
    /// A negative width stands for that of the screen.
    virtual float BannerHeight(float width) const = 0;

    // The two formats that cover the screen.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId) = 0;

    Event<AdNotice>& Notices(AdFormat format) { return _notices[static_cast<std::size_t>(format)]; }

    /// Tells whether the start succeeded.
    Event<bool> initialized;

private:
    std::array<Event<AdNotice>, 3> _notices;
};

}  // namespace Engine
