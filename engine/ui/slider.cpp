/*
 * Passes a value, clamped to 0 to 1, on to an optional fill image and an optional handle.
 */
#include "engine/ui/slider.h"

#include "engine/content/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

const RegisterBehaviour<Slider> kSlider("Slider");

}  // namespace

void Slider::Describe(Fields& fields) {
    fields.Add("value", _value).Between(0, 1);
    fields.Add("fill", _fill);
    fields.Add("handle", _handle);
}

void Slider::SetValue(float value) {
    _value = Clamp01(value);
    if (_fill) _fill->SetFillAmount(_value);
    // At 0.25 the handle's anchors meet a quarter across; its vertical anchors stay.
    if (_handle) _handle->SetAnchors({_value, _handle->AnchorMin().y}, {_value, _handle->AnchorMax().y});
}

}  // namespace Engine
