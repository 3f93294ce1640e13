/*
 * Registers the image behaviour and describes its fields after those of every graphic, with limits
 * such as a fill amount from 0 to 1.
 */
#include "engine/ui/image.h"

namespace Engine {
namespace {

const RegisterBehaviour<Image> kImage("Image");

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    // The sprite adds its fields directly among the image's own, so their names must not clash.
    sprite.Describe(fields);
    fields.Add("fillAmount", _fillAmount).Between(0, 1);
    fields.Add("fillDirection", fillDirection);
    fields.Add("radius", radius).AtLeast(0);
    fields.Add("thickness", thickness).AtLeast(0);
    fields.Add("softness", softness).AtLeast(0);
    fields.Add("border", border).AtLeast(0);
    fields.Add("borderColor", borderColor);
    fields.Add("shadow", shadow).AtLeast(0);
    fields.Add("shadowSoftness", shadowSoftness).AtLeast(0);
    fields.Add("shadowColor", shadowColor);
}

}  // namespace Engine
