#pragma once

#include "engine/tween/tweens.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

}  // namespace Engine

/// Tweens of interface objects. They keep the rules of engine/tween/tweens.h.
namespace Engine::Tweens {

/// Changes the alpha and leaves the rest of the colour alone.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fill(Image& image, float amount, float duration);
Tween AnchoredMoveX(RectTransform& rect, float target, float duration);

}  // namespace Engine::Tweens
