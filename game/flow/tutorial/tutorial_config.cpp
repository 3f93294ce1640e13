#include "game/flow/tutorial/tutorial_config.h"

const RegisterAsset<TutorialConfig> kTutorialConfig;

void TutorialConfig::Describe(Fields& fields) {
    fields.Add("skipTutorial", skipTutorial);
    fields.Add("disableCutscenes", disableCutscenes);
}
