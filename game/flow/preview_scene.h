#pragma once

#include "engine/content/content_library.h"
#include "game/core/prelude.h"

/// The behaviour of the boot scene: it opens the bundle of stages, then has the main scene loaded.
class PreviewScene final : public Behaviour {
public:
    static constexpr std::string_view kLevelBundle = "levelandroid";

    /// The stages. The boot scene opens them before the main scene loads.
    static const Bundle& MyLoadedAssetBundle();

    void Start() override;

private:
    static void OpenBundleAndLoadMain();
};
