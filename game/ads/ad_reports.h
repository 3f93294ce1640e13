#pragma once

#include <string>
#include <utility>

#include "game/core/prelude.h"

/// The two lasting entities on which analytics hears about advertisements.
namespace AdReports {

inline AnalyticEntity& OfRewarded(AnalyticContext& analytic) {
    analytic.isADSAnalyticInformationReward(true);
    return *analytic.aDSAnalyticInformationRewardEntity();
}

inline AnalyticEntity& OfInterstitial(AnalyticContext& analytic) {
    analytic.isADSAnalyticInformationInterstition(true);
    return *analytic.aDSAnalyticInformationInterstitionEntity();
}

/// Begins the series of reports about one advertisement that is being asked for.
inline void Begin(AnalyticEntity& report, std::string type, std::string placement) {
    report.isADSStartSendAnalyticEvent(true);
    report.ReplaceADSType(std::move(type));
    report.ReplaceADSPlacement(std::move(placement));
}

}  // namespace AdReports
