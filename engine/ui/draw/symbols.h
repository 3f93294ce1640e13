#pragma once

#include "engine/ui/draw/distance_field.h"
#include "engine/ui/sprite.h"

namespace Engine {

/// The figure of a symbol (an arrow, a star, a heart...), within the square of side 1 around the origin.
DistanceField BakeSymbol(SpriteShape symbol);

}  // namespace Engine
