#include "game/ads/interstitials/interstitial_systems.h"

InterstitialSystems::InterstitialSystems(Contexts& /*contexts*/) {}
