#include "engine/ui/label.h"

#include "engine/content/fields.h"

namespace Engine {
namespace {

const RegisterBehaviour<Label> kLabel("Label");

/// Glyphs know their surroundings only a little further than this.
constexpr double kWidestOutline = 0.18;

}  // namespace

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("text", text);
    fields.Add("fontSize", fontSize).Above(0);
    fields.Add("alignment", alignment);
    fields.Add("wrap", wrap);
    fields.Add("shrinkToFit", shrinkToFit);
    fields.Add("outline", outline).Between(0, kWidestOutline);
    fields.Add("outlineColor", outlineColor);
    fields.Add("shadow", shadow).AtLeast(0);
}

}  // namespace Engine
