#include "game/analytics/analytic_systems.h"

namespace Core::Analytics {

AnalyticSystems::AnalyticSystems(AnalyticContext& /*analytic*/, GameContext& /*game*/, StateContext& /*state*/,
                                 UiContext& /*ui*/) {}

}  // namespace Core::Analytics
