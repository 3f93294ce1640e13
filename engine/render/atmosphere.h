#pragma once

#include "engine/math/color.h"

namespace Engine {

/// The light, sky and sea of a place. The three light colours multiply a model's paints.
struct Atmosphere {
    Color sunlight{1.0f, 0.98f, 0.92f, 1};      ///< On level ground in the sun.
    Color skylight{0.60f, 0.67f, 0.84f, 1};     ///< On level ground in the shade.
    Color groundLight{0.58f, 0.54f, 0.60f, 1};  ///< On undersides.
    float sunPitch = 58;                        ///< Degrees above the horizon.
    float sunYaw = 68;                          ///< Where shadows point: 0 is +z, 90 is +x.
    float groundMottle = 0.05f;                 ///< How much lighter and darker the patches on level ground are.
    Color horizon{0.62f, 0.86f, 0.98f, 1};      ///< Behind everything; the sea fades into it.

    bool sea = false;  ///< Endless water around the still scenery that dips into it.
    float seaLevel = -1.2f;
    Color deepWater{0.10f, 0.56f, 0.90f, 1};
    Color shallowWater{0.30f, 0.87f, 0.93f, 1};
    Color foam{1, 1, 1, 1};
};

}  // namespace Engine
