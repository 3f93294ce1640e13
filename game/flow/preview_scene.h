#pragma once

#include "engine/content/content_library.h"
#include "engine/ui/label.h"
#include "game/core/prelude.h"

/// The behaviour of the boot scene: under a loading text it opens the bundle of stages, then has the main scene loaded.
class PreviewScene final : public Behaviour {
public:
    static constexpr std::string_view kLevelBundle = "levelandroid";

    /// The stages. The boot scene opens them before the main scene loads.
    static const Bundle& MyLoadedAssetBundle();

    void Describe(Fields& fields) override;
    void Start() override;

    /// Starts the loading text from its beginning.
    void SequenceAnimation();

    Ref<Label> loadingText;

private:
    static void OpenBundleAndLoadMain();

    Tween _sequence;
};
