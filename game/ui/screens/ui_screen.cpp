/*
 * Lets one screen take over from another as the game changes state. `Init` deactivates a screen
 * and adds its listener; the state callback then calls `Open`, which puts away the screen recorded
 * in the shared `OpenScreen` service and records the new one. The loading and victory screens also
 * run an endless animation, built the first time they open.
 */
#include "game/ui/screens/ui_screen.h"

#include "engine/ui/label.h"
#include "game/ui/loading_dots.h"

namespace {

struct OpenScreen {
    Ref<UIScreen> screen;
};

}  // namespace

void UIScreen::Init(UiEntity& entity) {
    MonoBehAdvUi::Init(entity);
    // Screens start hidden and at their parent's origin, wherever they were placed in the scene.
    Object().SetActive(false);
    Object().SetLocalPosition({});
}

void UIScreen::Open() {
    // Opening the screen that is already open switches it off and on again, so it still ends up
    // active. The record changes before the activation, so code run by it already finds this
    // screen as the current one.
    if (const Ref<UIScreen> open = currentOpenScreen()) open->Object().SetActive(false);
    Service<OpenScreen>().screen = this;
    Object().SetActive(true);
}

Ref<UIScreen> UIScreen::currentOpenScreen() {
    return Service<OpenScreen>().screen;
}

class UIMainMenuScreen final : public UIScreen, public IAnyMainMenuListener {
public:
    void Init(UiEntity& entity) override {
        UIScreen::Init(entity);
        NewListenerHolder().AddAnyMainMenuListener(this);
    }

    void OnAnyMainMenu(StateEntity& /*appState*/) override { Open(); }
};

class UIDefeatScreen final : public UIScreen, public IAnyDefeatListener {
public:
    void Init(UiEntity& entity) override {
        UIScreen::Init(entity);
        NewListenerHolder().AddAnyDefeatListener(this);
    }

    void OnAnyDefeat(StateEntity& /*appState*/) override { Open(); }
};

class UILoadingScreen final : public UIScreen, public IAnyLoadingListener {
public:
    void Describe(Fields& fields) override {
        UIScreen::Describe(fields);
        fields.Add("loadingText", loadingText).Required();
    }

    void Init(UiEntity& entity) override {
        UIScreen::Init(entity);
        NewListenerHolder().AddAnyLoadingListener(this);
    }

    void OnAnyLoading(StateEntity& /*appState*/) override {
        Open();
        if (!_dots) {
            _dots = AnimateLoadingDots(*loadingText).OwnedBy(Object()).OnUpdate([this] {
                // A screen gets no call when another one closes it, so the endless dots check for
                // themselves and stop. This is also why `Open` comes before `Restart`: on an
                // inactive object the next update would pause them again.
                if (!Object().IsActiveSelf()) _dots.Pause();
            });
        }
        _dots.Restart();
    }

private:
    Ref<Label> loadingText;
    Tween _dots;
};

class UIVictoryScreen final : public UIScreen, public IAnyVictoryListener {
public:
    void Describe(Fields& fields) override {
        UIScreen::Describe(fields);
        fields.Add("BackGroundRays", BackGroundRays).Required();
    }

    void Init(UiEntity& entity) override {
        UIScreen::Init(entity);
        NewListenerHolder().AddAnyVictoryListener(this);
    }

    void OnAnyVictory(StateEntity& /*appState*/) override {
        constexpr float kSecondsPerTurn = 5.0f;
        Open();
        if (RotateOnZTween) return;  // still turning since the last victory
        // A whole turn at constant speed ends where it began, so the loop shows no seam. 360
        // degrees in 5 seconds make 72 a second.
        RotateOnZTween = Tweens::Rotate(*BackGroundRays, {0, 0, 360}, kSecondsPerTurn, RotateMode::Euler)
                             .Eased(Ease::Linear)
                             .Looped(Tween::kForever)
                             .Kept();
    }

private:
    Ref<SceneObject> BackGroundRays;
    Tween RotateOnZTween;
};

const RegisterBehaviour<UIMainMenuScreen> kUIMainMenuScreen("UIMainMenuScreen");
const RegisterBehaviour<UIDefeatScreen> kUIDefeatScreen("UIDefeatScreen");
const RegisterBehaviour<UILoadingScreen> kUILoadingScreen("UILoadingScreen");
const RegisterBehaviour<UIVictoryScreen> kUIVictoryScreen("UIVictoryScreen");
