#include "game/ui/feedback/feedbacks_systems.h"

FeedbacksSystems::FeedbacksSystems(GameContext& /*game*/, UiContext& /*ui*/) {}
