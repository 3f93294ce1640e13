#pragma once

#include "engine/scene/behaviour.h"

namespace Engine {

class Image;
class RectTransform;

/// Shows a value from 0 to 1 as a filling image and a handle that travels across its parent. It takes no touches.
class Slider final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Awake() override { SetValue(_value); }

    float Value() const { return _value; }
    void SetValue(float value);

private:
    float _value = 0;
    Ref<Image> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace Engine
