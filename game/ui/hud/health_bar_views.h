#pragma once

#include "game/core/prelude.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine

/// A bar that is in sight only while its health changes. It listens to an entity without being bound to it.
class HealthBarView : public MonoBehAdvUi {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

    float TimeBeforeStartHide() const { return timeBeforeStartHide; }

protected:
    explicit HealthBarView(float secondsInSight) : timeBeforeStartHide(secondsInSight) {}

    void FadeIn(float seconds) { FadeTo(1, seconds); }
    void FadeOut();

    Ref<Image> hpBar;
    /// The whole bar; it carries the `CanvasGroup`.
    Ref<SceneObject> pad;

private:
    void FadeTo(float alpha, float seconds);

    float timeBeforeStartHide;
    Ref<CanvasGroup> _group;
    Tween _fade;
};

class UIPlayerHUD final : public HealthBarView,
                          public IHealthListener,
                          public IUIPlayerHUDShowListener,
                          public IUIPlayerHUDHideListener {
public:
    UIPlayerHUD() : HealthBarView(2) {}

    void Describe(Fields& fields) override;

    void OnHealth(GameEntity& hero, int value) override;
    void OnUIPlayerHUDShow(UiEntity& entity) override;
    void OnUIPlayerHUDHide(UiEntity& /*entity*/) override { FadeOut(); }

private:
    Ref<SceneObject> lowHPScreen;
    /// The share of full health at or below which `lowHPScreen` shows.
    float hpPercent = 0.3f;
    Tween _fill;
};

class UIWardenHUD final : public HealthBarView,
                          public IWardenHealhListener,
                          public IWardenActiveListener,
                          public IUIWardenHUDShowListener,
                          public IUIWardenHUDHideListener {
public:
    UIWardenHUD() : HealthBarView(1) {}

    void OnWardenActive(GameEntity& hero, bool isWarden) override;
    void OnWardenHealh(GameEntity& hero, int value) override;
    void OnUIWardenHUDShow(UiEntity& entity) override;
    void OnUIWardenHUDHide(UiEntity& /*entity*/) override { FadeOut(); }

private:
    /// What the present form began with; a level gained meanwhile does not change it.
    int _fullHealth = 1;
};
