/*
 * Turns the text of a paint into its colour and flags, and the names of material properties into
 * identifiers.
 */
#include "engine/render/material.h"

#include <sstream>
#include <stdexcept>

namespace Engine {

void FieldTraits<Paint>::Load(Paint& paint, const ContentNode& node, const LoadContext& /*context*/) {
    // Starts from a fresh paint, so no flag from an earlier load survives. The text "none" leaves
    // the default colour and needs no parsing.
    paint = {.hidden = node.AsString() == "none"};
    if (paint.hidden) return;

    std::istringstream words(node.AsString());
    std::string word;
    words >> word;
    const std::optional<Color> color = Color::FromHex(word);
    if (!color) node.Fail(R"(must be "#rrggbb", "#rrggbbaa" or "none")");
    paint.color = *color;
    // Takes the remaining words in any order, and a repeated one changes nothing: "#ff8800 shine
    // glow" sets both flags.
    while (words >> word) {
        if (word != "glow" && word != "shine") node.Fail(R"(may only have "glow" and "shine" after its colour)");
        (word == "glow" ? paint.glow : paint.shine) = true;
    }
}

int Material::PropertyId(std::string_view name) {
    if (name == "_hitColorIntensity") return kHitColorIntensity;
    if (name == "_buffColorIntensity") return kBuffColorIntensity;
    throw std::invalid_argument("Materials have no property \"" + std::string(name) + "\"");
}

void Material::Describe(Fields& fields) {
    fields.Add("color", color);
    fields.Add("palette", palette);
}

}  // namespace Engine
