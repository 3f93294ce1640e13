#pragma once

#include <array>
#include <optional>

#include "engine/services/ad_placeholder.h"
#include "engine/services/advertising.h"

namespace Engine {

/// Advertising without advertisements: it shows placeholders, and nothing leaves the machine. Reached by
/// `Service<LocalAdvertising>()`.
class LocalAdvertising final : public Advertising {
public:
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kShowSeconds = 3;

    /// What a test wants to go wrong with one format. Each count is of the attempts to come.
    struct Script {
        int failedLoads = 0;
        int failedDisplays = 0;
    };

    /// Loads the pictures that stand for advertisements, and throws a `ContentError` that names the file of one that
    /// is damaged. They are kept, so that once this passes, showing them cannot fail.
    static void CheckContent();

    void Initialize(const std::string& key) override;
    void ShowDebugger() override;

    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackground(const std::string& /*unitId*/, Color color) override { _bannerBackground = color; }
    void SetBannerVisible(const std::string& unitId, bool visible) override;
    float BannerHeight(float /*width*/) const override { return kBannerHeight; }

    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId) override;

    /// The format that covers the screen now.
    std::optional<AdFormat> Showing() const { return _showing; }

    // For tests.
    Script& ScriptOf(AdFormat format) { return SlotOf(format).script; }
    void FailInitialization() { _initializes = false; }
    /// Loses a loaded advertisement without a notice, as when it has grown too old.
    void Expire(AdFormat format) { SlotOf(format).isReady = false; }
    /// Delivers any notice before the next frame.
    void Notify(AdFormat format, AdNotice notice);

private:
    static constexpr float kBannerHeight = 50;

    struct Slot {
        Script script;
        bool isLoading = false;
        bool isReady = false;
    };

    Slot& SlotOf(AdFormat format) { return _slots[static_cast<std::size_t>(format)]; }
    void FinishLoad(AdFormat format);
    void Display(AdFormat format);
    void FollowDisplay();

    std::array<Slot, 3> _slots;
    bool _initializes = true;

    std::optional<AdFormat> _showing;
    AdPlaceholder _placeholder;

    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    Color _bannerBackground = Color::White();
    Ref<SceneObject> _banner;
};

}  // namespace Engine
