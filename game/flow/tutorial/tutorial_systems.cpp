#include "game/flow/tutorial/tutorial_systems.h"

TutorialSystems::TutorialSystems(Contexts& /*contexts*/) {}
