#pragma once

#include <string_view>

#include "engine/math/vector.h"

namespace Engine {

/// The size of the picture in pixels, reached by `Service<Screen>()`. Screen positions count from the bottom left.
struct Screen {
    int width = 540;
    int height = 960;

    /// Reads a size such as "540x960" from a command line. Throws for anything else, and for sizes no screen has.
    static Screen Parse(std::string_view text);

    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    float Aspect() const { return Size().x / Size().y; }
};

}  // namespace Engine
