#pragma once

#include "game/core/prelude.h"

/// Leads a new player through the first steps.
class TutorialSystems final : public Systems {
public:
    explicit TutorialSystems(Contexts& contexts);
};
