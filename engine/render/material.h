#pragma once

#include <string_view>

#include "engine/content/fields.h"
#include "engine/math/color.h"

namespace Engine {

/// A colour of a model. In content it is "#rrggbb" or "#rrggbbaa", optionally followed by "glow" and "shine", or
/// "none".
struct Paint {
    Color color = Color::White();
    bool glow = false;    ///< Drawn at full brightness, whatever the light.
    bool shine = false;   ///< Catches a highlight, as metal does.
    bool hidden = false;  ///< Shapes in this paint are left out, so a material can add a plume or take one away.
};

template <>
struct FieldTraits<Paint> {
    static void Load(Paint& paint, const ContentNode& node, const LoadContext& context);
};

/// Another look for a model (content/materials/): shared and read-only. What changes at run time is kept by each
/// ModelRenderer.
struct Material {
    static constexpr std::string_view kFolder = "materials";

    /// Identifiers of the float properties, both 0 at rest.
    static constexpr int kHitColorIntensity = 0;
    static constexpr int kBuffColorIntensity = 1;
    static constexpr int kPropertyCount = 2;

    /// The identifier of "_hitColorIntensity" or "_buffColorIntensity". Throws for any other name.
    static int PropertyId(std::string_view name);

    void Describe(Fields& fields);

    Color color = Color::White();  ///< Multiplies the whole model.
    NamedList<Paint> palette;      ///< Replaces the model's paints of the same names; the others are ignored.
};

}  // namespace Engine
