#pragma once

#include "game/core/prelude.h"

/// Answers game events with sound and motion.
class FeedbacksSystems final : public Systems {
public:
    FeedbacksSystems(GameContext& game, UiContext& ui);
};
