#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/math/color.h"

namespace Engine {

/// Colours spread evenly from 0 to 1, written in content as a list. With none it is white.
struct Gradient {
    std::vector<Color> colors;

    Color Evaluate(float position) const {
        if (colors.empty()) return Color::White();
        const float scaled = Clamp01(position) * static_cast<float>(colors.size() - 1);
        const auto before = static_cast<std::size_t>(scaled);
        return before + 1 < colors.size()
                   ? Lerp(colors[before], colors[before + 1], scaled - static_cast<float>(before))
                   : colors.back();
    }

    bool operator==(const Gradient&) const = default;
};

template <>
struct FieldTraits<Gradient> {
    static void Load(Gradient& gradient, const ContentNode& node, const LoadContext&) {
        gradient.colors = LoadValue<std::vector<Color>>(node);
    }
};

}  // namespace Engine
