/*
 * Shows, animates and hides the attack button as its UI entity tells it to. `Init` switches the
 * object off and subscribes to the entity; the first show builds the tweens, and later shows
 * restart the blink and the pulse. A tap starts no battle here: it only raises a flag on the
 * entity.
 */
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/ui_element.h"

namespace {

/// One of the rings that spread from the pad.
struct PulseRing {
    Ref<SceneObject> object;
    float endScale = 0;
    Tween scale{};
    Tween fade{};

    // Builds both tweens paused, since the pulse starts them when the ring's turn comes. They are
    // kept after they finish because each round of the pulse restarts them.
    void Prepare() {
        constexpr float kScaleSeconds = 1.0f;
        constexpr float kFadeSeconds = 1.1f;
        constexpr float kEndAlpha = 0.1f;
        scale = Tweens::Scale(*object, {endScale, endScale, 0}, kScaleSeconds).Eased(Ease::OutBack).Kept().Pause();
        if (auto* image = object->Find<Image>()) fade = Tweens::Fade(*image, kEndAlpha, kFadeSeconds).Kept().Pause();
    }
};

}  // namespace

/// The button that sends the army into battle.
class UIAttackPad final : public UIElement,
                          public PointerHandler,
                          public IUIAttackPadShowListener,
                          public IUIAttackPadHideListener {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

    void OnUIAttackPadShow(UiEntity& entity) override;
    void OnUIAttackPadHide(UiEntity& entity) override;
    void OnPointerClick(const PointerEvent& /*event*/) override { UIEntity().isUIAttackPadAction(true); }

private:
    void HidePictures() const;
    Tween MakeBlink();
    Tween MakePulse();
    void StartTapRing();

    /// Its children light up one after another.
    Ref<SceneObject> parentOfAnimationPicture;
    // In seconds: how long each picture stays lit.
    float animaitonInterval = 0.1f;
    /// The innermost first.
    std::array<PulseRing, 3> _rings{{{{}, 0.5f}, {{}, 0.75f}, {{}, 0.9f}}};
    Ref<SceneObject> WhiteCircleTap;

    Tween _blink;
    Tween tweenSequence;
    Tween _tapScale;
};

const RegisterBehaviour<UIAttackPad> kUIAttackPad("UIAttackPad");

void UIAttackPad::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Add("parentOfAnimationPicture", parentOfAnimationPicture).Required();
    fields.Add("animaitonInterval", animaitonInterval).AtLeast(0);
    fields.Add("WhiteCircleFade", _rings[0].object).Required();
    fields.Add("WhiteCircleFade1", _rings[1].object).Required();
    fields.Add("WhiteCircleFade2", _rings[2].object).Required();
    fields.Add("WhiteCircleTap", WhiteCircleTap).Required();
}

void UIAttackPad::Init(UiEntity& entity) {
    UIElement::Init(entity);
    Object().SetActive(false);
    entity.isUIAttackPad(true);
    entity.AddUIAttackPadShowListener(this);
    entity.AddUIAttackPadHideListener(this);
    HidePictures();
}

void UIAttackPad::OnUIAttackPadShow(UiEntity& /*entity*/) {
    Object().SetActive(true);
    // A blink that was cut short can leave a picture lit, so all go dark before it starts over.
    HidePictures();
    if (!_blink) _blink = MakeBlink();
    _blink.Restart();
    if (!tweenSequence) tweenSequence = MakePulse();
    tweenSequence.Restart();
    if (!_tapScale) StartTapRing();
}

void UIAttackPad::OnUIAttackPadHide(UiEntity& /*entity*/) {
    Object().SetActive(false);
    // The pulse loops without end, so it rests here until the next show restarts it.
    tweenSequence.Pause();
}

void UIAttackPad::HidePictures() const {
    for (SceneObject* picture : parentOfAnimationPicture->Children()) picture->SetActive(false);
}

// Each picture goes dark at the moment the next lights up, so five pictures at 0.1 seconds take
// half a second. The children are read once, when the sequence is built; a picture added later
// takes no part.
Tween UIAttackPad::MakeBlink() {
    const Tween blink = Tweens::Sequence(Object()).Kept();
    for (const Ref<SceneObject> picture : parentOfAnimationPicture->Children()) {
        blink.Call([picture] { picture->SetActive(true); });
        blink.Wait(animaitonInterval);
        blink.Call([picture] { picture->SetActive(false); });
    }
    return blink;
}

// The rings start at 0, 0.4 and 0.8 seconds, and the round begins again at 1.2. A ring's fade
// lasts 1.1 seconds, so it is over before its next start; a shorter round would cut it off.
Tween UIAttackPad::MakePulse() {
    constexpr float kRingInterval = 0.4f;
    const Tween pulse = Tweens::Sequence(Object()).Looped(Tween::kForever);
    for (PulseRing& ring : _rings) {
        ring.Prepare();
        pulse.Call([scale = ring.scale, fade = ring.fade] {
            scale.Restart();
            fade.Restart();
        });
        pulse.Wait(kRingInterval);
    }
    return pulse;
}

// Must run only once, as the endless fade is not stored and a second call would add another.
// `_tapScale` is what tells the caller that it has run, so that tween is kept after it ends.
void UIAttackPad::StartTapRing() {
    constexpr float kScale = 0.3f;
    constexpr float kScaleSeconds = 1.0f;
    constexpr float kFadeSeconds = 0.5f;
    _tapScale = Tweens::Scale(*WhiteCircleTap, {kScale, kScale, 0}, kScaleSeconds).Kept();
    if (auto* image = WhiteCircleTap->Find<Image>())
        Tweens::Fade(*image, 0, kFadeSeconds).Looped(Tween::kForever, Loop::Yoyo);
}
