#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

// Each family is written once, in its slow-starting form; the other two forms are mirror images.
using Shape = float (*)(float);

float Sine(float t) {
    return 1 - std::cos(t * kHalfTurn / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Expo(float t) {
    return (std::exp2(10 * t) - 1) / 1023;
}

float Back(float t) {
    constexpr float kPull = 1.7f;  // dips a tenth of the way below the start
    return t * t * (t + kPull * (t - 1));
}

float Elastic(float t) {
    constexpr float kSwings = 3;
    return Expo(t) * std::cos((1 - t) * kSwings * 2 * kHalfTurn);
}

/// A ball dropped from height 1 that keeps half its speed at each of three bounces, played backwards.
float Bounce(float t) {
    constexpr float kFallTimes = 2.75f;  // the first fall, and three hops of 1, 1/2 and 1/4
    float fromApex = (1 - t) * kFallTimes;
    float halfHop = 1;
    for (int hop = 0; hop < 3 && fromApex > halfHop; ++hop) {
        fromApex -= halfHop * 1.5f;
        halfHop /= 2;
    }
    return halfHop * halfHop - fromApex * fromApex;
}

float Out(Shape shape, float t) {
    return 1 - shape(1 - t);
}
float InOut(Shape shape, float t) {
    return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float time) {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    // clang-format off
    switch (ease) {
        case Ease::Linear:       return time;
        case Ease::InSine:       return Sine(time);
        case Ease::OutSine:      return Out(Sine, time);
        case Ease::InOutSine:    return InOut(Sine, time);
        case Ease::InQuad:       return Quad(time);
        case Ease::OutQuad:      return Out(Quad, time);
        case Ease::InOutQuad:    return InOut(Quad, time);
        case Ease::InCubic:      return Cubic(time);
        case Ease::OutCubic:     return Out(Cubic, time);
        case Ease::InOutCubic:   return InOut(Cubic, time);
        case Ease::InExpo:       return Expo(time);
        case Ease::OutExpo:      return Out(Expo, time);
        case Ease::InOutExpo:    return InOut(Expo, time);
        case Ease::InBack:       return Back(time);
        case Ease::OutBack:      return Out(Back, time);
        case Ease::InOutBack:    return InOut(Back, time);
        case Ease::InElastic:    return Elastic(time);
        case Ease::OutElastic:   return Out(Elastic, time);
        case Ease::InOutElastic: return InOut(Elastic, time);
        case Ease::InBounce:     return Bounce(time);
        case Ease::OutBounce:    return Out(Bounce, time);
        case Ease::InOutBounce:  return InOut(Bounce, time);
        case Ease::Flash:        return time;
        case Ease::InFlash:      return Quad(time);
    }
    // clang-format on
    return time;
}

}  // namespace Engine
