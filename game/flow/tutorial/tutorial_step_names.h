#pragma once

#include <array>
#include <string_view>

/// The tutorial's steps, by the number that is saved. Analytics reports their names, so those must stay as they are.
enum class TutorialStepNames {
    initialization,
    firstBuildingAvaliable,
    firstBuildingPurchased,
    firstFlagAvaliable,
    firstFlagCaptured,
    technicalStep1,
    launcherAvaliable,
    launcherStart,
    technicalStep2,
    firstVillagerAvaliable,
    firstVillagerSaved,
    technicalStep3,
    technicalStep4,
    elytraAvaliable,
    elytraStarted,
    tutorialEnded,
};

constexpr auto EnumNames(TutorialStepNames /*step*/) {
    return std::to_array<std::string_view>({"initialization", "firstBuildingAvaliable", "firstBuildingPurchased",
                                            "firstFlagAvaliable", "firstFlagCaptured", "technicalStep1",
                                            "launcherAvaliable", "launcherStart", "technicalStep2",
                                            "firstVillagerAvaliable", "firstVillagerSaved", "technicalStep3",
                                            "technicalStep4", "elytraAvaliable", "elytraStarted", "tutorialEnded"});
}
