/*
 * Runs the screen of play: its popup, its hints and its debug panel follow the game through
 * listener callbacks. `Init` hides the popup and signs the screen up; after that each change
 * arrives in an `On...` method. Tweens are built on first use, kept, and restarted for later
 * events, so they hold on to the end value, duration and ease they were built with. An available
 * flag also hides the villager hint, while the enemy count touches the villager hint alone.
 */
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ads/rewards/reward_config.h"
#include "game/core/queries.h"
#include "game/ui/clock_text.h"
#include "game/ui/screens/ui_screen.h"

namespace {

/// Something on the screen that swells: the level-up popup, or a hint that pulses.
struct Swelling {
    Ref<SceneObject> object;
    /// What a pulse scales; the popup scales its object.
    Ref<SceneObject> transform;
    Vector3 endValue = Vector3::One();
    float duration = 0.5f;
    Ease ease = Ease::OutQuad;
    Tween tween;

    // The pulse is built once, with the values held at the first call. Each yoyo leg lasts
    // `duration`, so the default 0.5 swells for half a second and returns in the next, one full
    // beat a second.
    void RestartPulse() {
        if (!tween)
            tween =
                Tweens::Scale(*transform, endValue, duration).Eased(ease).Looped(Tween::kForever, Loop::Yoyo).Kept();
        tween.Restart();
    }

    // The endless pulse is paused along with the object, so it doesn't go on working out of sight.
    // It is kept, and `RestartPulse` takes it from the start again, but activating the object is
    // left to the caller.
    void Hide() const {
        tween.Pause();
        object->SetActive(false);
    }
};

void Light(Image& lamp, bool isOn) {
    lamp.color = isOn ? Color::Green() : Color::Red();
}

}  // namespace

/// The screen of play, with the level-up popup, the hints of what is left to do and the interstitials' debug panel.
class UIGameScreen final : public UIScreen,
                           public IAnyGameListener,
                           public IPlayerLevelUpListener,
                           public IAnyAliveEnemiesCountListener,
                           public IUiAvailableWinnerFlagListener,
                           public IDebugInterstitialCombatModeListener,
                           public IDebugInterstitialReadyListener,
                           public IDebugInterstitialTimerReadyListener,
                           public IInterstitialTimerListener,
                           public IShowInterstitialListener {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

    void OnAnyGame(StateEntity& /*appState*/) override { Open(); }
    void OnPlayerLevelUp(GameEntity& user) override;
    void OnAnyAliveEnemiesCount(GameEntity& entity, int count) override;
    void OnAvailableWinnerFlag(UiEntity& entity, bool isAvailable) override;

    void OnDebugInterstitialCombatMode(GameEntity& /*debug*/, bool value) override {
        Light(*interstitialCombatModeImage, value);
    }
    void OnDebugInterstitialReady(GameEntity& /*debug*/, bool value) override { Light(*interstitialReadyImage, value); }
    void OnDebugInterstitialTimerReady(GameEntity& /*debug*/, bool value) override {
        Light(*interstitialTimerReadyImage, value);
    }
    void OnInterstitialTimer(GameEntity& interstitial, float seconds) override;
    void OnShowInterstitial(GameEntity& interstitial) override;

private:
    void ListenForDebugPanel(GameContext& game);

    Swelling _levelUp;
    Tween _levelUpSequence;
    Swelling _flagHint;
    Swelling _villagerHint;
    Ref<Label> levleText;

    Ref<SceneObject> debugParent;
    Ref<Label> timerDebugText;
    Ref<Image> interstitialTimerReadyImage;
    Ref<Image> interstitialReadyImage;
    Ref<Image> interstitialCombatModeImage;
    Ref<Label> interstitialTriggerText;
};

const RegisterBehaviour<UIGameScreen> kUIGameScreen("UIGameScreen");

void UIGameScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Add("lvlUpScreenGO", _levelUp.object).Required();
    fields.Add("lvlUpScreenEndValue", _levelUp.endValue);
    // Both limits follow from `OnPlayerLevelUp`, which takes 0.1 off this value for the growth and
    // takes this value off 2 for the wait. Outside the range one of those times would be negative.
    fields.Add("lvlUpScreenAnimDuration", _levelUp.duration).Between(0.1, 2);
    fields.Add("lvlUpScreenEaseMod", _levelUp.ease);
    fields.Add("textScaleGo", _flagHint.object).Required();
    fields.Add("textScaleTransform", _flagHint.transform).Required();
    fields.Add("textScaleEndValue", _flagHint.endValue);
    fields.Add("textScaleAnimDuration", _flagHint.duration).Above(0);
    fields.Add("textScaleEaseMod", _flagHint.ease);
    fields.Add("textVillagerScaleGO", _villagerHint.object).Required();
    fields.Add("textVillagerScaleTransform", _villagerHint.transform).Required();
    fields.Add("textVillagerScaleEndValue", _villagerHint.endValue);
    fields.Add("textVillagerScaleAnimDuration", _villagerHint.duration).Above(0);
    fields.Add("textVillagerScaleEaseMod", _villagerHint.ease);
    fields.Add("levleText", levleText).Required();
    fields.Add("debugParent", debugParent).Required();
    fields.Add("timerDebugText", timerDebugText).Required();
    fields.Add("interstitialTimerReadyImage", interstitialTimerReadyImage).Required();
    fields.Add("interstitialReadyImage", interstitialReadyImage).Required();
    fields.Add("interstitialCombatModeImage", interstitialCombatModeImage).Required();
    fields.Add("interstitialTriggerText", interstitialTriggerText).Required();
}

void UIGameScreen::Init(UiEntity& entity) {
    UIScreen::Init(entity);
    NewListenerHolder().AddAnyGameListener(this);
    entity.isUIGameScreen(true);
    entity.AddAvailableWinnerFlag(false);

    GameContext& game = SharedGame();
    // The user data entity must exist before the screen is bound, since it is dereferenced right
    // here.
    game.userDataEntity()->AddPlayerLevelUpListener(this);
    game.userDataEntity()->AddAnyAliveEnemiesCountListener(this);
    entity.AddUiAvailableWinnerFlagListener(this);

    const bool showsDebugPanel = ConfigsCatalogsManager::GetConfig<RewardConfig>().debugInterstitial;
    debugParent->SetActive(showsDebugPanel);
    // The popup is hidden by a scale of zero and not by deactivating it. The growth starts from
    // this size and later shrinks back to it.
    _levelUp.object->SetLocalScale({});
    // Without the panel none of the five debug listeners is added, so its lamps and labels are
    // never written to.
    if (showsDebugPanel) ListenForDebugPanel(game);
}

void UIGameScreen::ListenForDebugPanel(GameContext& game) {
    GameEntity& debug = *game.debugInterstitialEntity();
    debug.AddDebugInterstitialCombatModeListener(this);
    debug.AddDebugInterstitialTimerReadyListener(this);
    debug.AddDebugInterstitialReadyListener(this);
    game.interstitialEntity()->AddInterstitialTimerListener(this);
    game.interstitialEntity()->AddShowInterstitialListener(this);
}

void UIGameScreen::OnPlayerLevelUp(GameEntity& user) {
    constexpr float kPopupSeconds = 2.0f;
    constexpr float kScaleLead = 0.1f;
    levleText->text = std::to_string(user.userDataPlayerLevel().value);
    if (!_levelUpSequence) {
        // Paused at once, so that it moves only when the sequence below calls for it.
        _levelUp.tween = Tweens::Scale(*_levelUp.object, _levelUp.endValue, _levelUp.duration - kScaleLead)
                             .Eased(_levelUp.ease)
                             .Kept()
                             .Pause();
        // With the default duration of 0.5 the popup grows for 0.4 s, stands until 1.5 s have
        // passed, then shrinks for 0.4 s and is gone after 1.9 s. The calls take no time of their
        // own, so the wait counts from the start of the growth.
        _levelUpSequence = Tweens::Sequence(Object())
                               .Call([grow = _levelUp.tween] { grow.Restart(); })
                               .Wait(kPopupSeconds - _levelUp.duration)
                               .Call([grow = _levelUp.tween] { grow.PlayBackwards(); })
                               .Kept();
    }
    // A second level-up during the popup starts it over with the new number and queues nothing.
    _levelUpSequence.Restart();
}

void UIGameScreen::OnAnyAliveEnemiesCount(GameEntity& /*entity*/, int count) {
    if (count != 0) return _villagerHint.Hide();
    _villagerHint.object->SetActive(true);
    _villagerHint.RestartPulse();
}

void UIGameScreen::OnAvailableWinnerFlag(UiEntity& /*entity*/, bool isAvailable) {
    if (!isAvailable) {
        _flagHint.Hide();
        _flagHint.object->SetLocalScale(Vector3::One());
        return;
    }
    _flagHint.object->SetActive(true);
    // The flag hint takes the villager hint's place. Losing the flag doesn't bring the villager
    // hint back; that takes another report of zero enemies.
    _villagerHint.Hide();
    _flagHint.RestartPulse();
}

void UIGameScreen::OnInterstitialTimer(GameEntity& /*interstitial*/, float seconds) {
    // Rounded down, so 12.8 seconds are shown as 12.
    timerDebugText->text = ClockText(static_cast<int>(std::floor(seconds)));
}

void UIGameScreen::OnShowInterstitial(GameEntity& interstitial) {
    // The first trigger that is set wins, so a captured flag is named even when a level-up is set
    // too. With none of the three set, the label keeps its last text.
    if (interstitial.triggerInterstitialCapturedFlag()) {
        interstitialTriggerText->text = "Captured_Flag";
    } else if (interstitial.triggerInterstitialLevelUp()) {
        interstitialTriggerText->text = "Level_Up";
    } else if (interstitial.triggerInterstitialVillagerFree()) {
        interstitialTriggerText->text = "Villager_Free";
    }
}
