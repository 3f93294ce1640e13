/*
 * Builds tweens for single UI values by handing `Value` a getter, a setter and the object of the
 * component. The lambdas hold the component by reference, so it has to exist whenever they are
 * called.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine::Tweens {

Tween Fade(Graphic& graphic, float alpha, float duration) {
    const auto get = [&graphic] { return graphic.color.a; };
    // Writes alpha alone, so red, green and blue can change while the tween runs.
    const auto set = [&graphic](float value) { graphic.color.a = value; };
    return Value(graphic.Object(), get, set, alpha, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    const auto get = [&group] { return group.Alpha(); };
    const auto set = [&group](float value) { group.SetAlpha(value); };
    return Value(group.Object(), get, set, alpha, duration);
}

Tween Fill(Image& image, float amount, float duration) {
    const auto get = [&image] { return image.FillAmount(); };
    const auto set = [&image](float value) { image.SetFillAmount(value); };
    return Value(image.Object(), get, set, amount, duration);
}

Tween AnchoredMoveX(RectTransform& rect, float target, float duration) {
    const auto get = [&rect] { return rect.AnchoredPosition().x; };
    // Reads y afresh on each call, so a change made to it meanwhile is kept.
    const auto set = [&rect](float value) { rect.SetAnchoredPosition({value, rect.AnchoredPosition().y}); };
    return Value(rect.Object(), get, set, target, duration);
}

}  // namespace Engine::Tweens
