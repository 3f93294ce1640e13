#pragma once

#include "game/core/configs/config.h"

/// The switch and the pointers of the tutorial.
class TutorialConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "TutorialConfig";

    void Describe(Fields& fields) override;

    bool skipTutorial = false;
    /// The camera does not fly to newly opened buildings.
    bool disableCutscenes = false;
};
