#pragma once

#include "game/core/configs/config.h"

class VerticalPointerView;

/// The switches and the pointer of the tutorial.
class TutorialConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "TutorialConfig";

    bool SkipTutorial() const { return skipTutorial; }
    const Template<VerticalPointerView>& VerticalPointer() const { return verticalPointer; }
    /// The camera does not fly to newly opened buildings.
    bool DisbaleCutscenes() const { return disableCutscenes; }
    float NewBuildingFocusDuration() const { return newBuildingFocusDuration; }

    void Describe(Fields& fields) override;

private:
    bool skipTutorial = false;
    Template<VerticalPointerView> verticalPointer;
    bool disableCutscenes = false;
    float newBuildingFocusDuration = 0.0f;
};
