/*
 * Registers the tutorial's config asset and binds its fields to names, with zero as the lower
 * bound of the focus duration.
 */
#include "game/flow/tutorial/tutorial_config.h"

#include "game/flow/tutorial/pointer_views.h"

const RegisterAsset<TutorialConfig> kTutorialConfig;

void TutorialConfig::Describe(Fields& fields) {
    fields.Add("skipTutorial", skipTutorial);
    fields.Add("verticalPointer", verticalPointer);
    fields.Add("disableCutscenes", disableCutscenes);
    fields.Add("newBuildingFocusDuration", newBuildingFocusDuration).AtLeast(0);
}
