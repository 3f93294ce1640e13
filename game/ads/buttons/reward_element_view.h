#pragma once

#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"
#include "game/core/prelude.h"
#include "game/core/queries.h"

/// The edge of the screen at which a column of reward buttons stands.
enum class ScreenSide { Left, Right };

/// From that edge to a button that is shown, in interface units.
inline constexpr float kRewardButtonMargin = 15;
inline constexpr float kRewardSlideSeconds = 0.2f;
/// How far a button fades while it yields to what lies under it, and how fast.
inline constexpr float kYieldingAlpha = 0.35f;
inline constexpr float kYieldSeconds = 0.15f;

/// A reward button. Its grid lays it out beyond the screen's edge, and it slides in while it is offered.
class RewardElementView : public MonoBehAdvUi,
                          public PointerHandler,
                          public IUIShowRewardElementListener,
                          public IUiOfferRewardTimerListener {
public:
    void OnUIShowRewardElement(UiEntity& entity, bool value) override;
    void OnOfferRewardTimer(UiEntity& entity, float vlaue) override;

    /// The button's rectangle on the screen, in pixels.
    Rect ScreenRect() const;
    /// Turns the button see-through while something that the player must see lies under it, and back when it has gone.
    /// It takes taps all the same.
    void Yield(bool covers);

protected:
    /// For `Init`. `placement` names the reward in reports; `offerTime` is the seconds that a full `offerFill` stands
    /// for.
    void Bind(UiEntity& entity, ScreenSide side, std::string placement, float offerTime);

    bool IsAdvertisementReady() const { return UIEntity().uIRewardReady().value; }
    void ReportAdvertisement() const;
    void ShowOfferBadge(bool shown) const;

    /// Drains as the offer runs out; its parent is the badge. The magnet has none.
    Ref<Image> offerFill;

private:
    ScreenSide _side = ScreenSide::Left;
    float _offerTime = 0;
    Tween _moveUIElement;
    /// The button's own rectangle, which is its grid's cell and never changes once laid out.
    mutable std::optional<Rect> _localRect;
    bool _yielding = false;
    Tween _fade;
};

/// The button of a timed buff, which shows the time left while the buff runs.
class BuffElementView : public RewardElementView, public IUIBuffActiveListener, public IUIBuffTimerListener {
public:
    void Describe(Fields& fields) override;
    void OnUIBuffActive(UiEntity& entity, bool value) override;
    void OnUIBuffTimer(UiEntity& entity, float value) override;

protected:
    void Bind(UiEntity& entity, std::string placement, float offerTime);
    bool CanBeTaken() const {
        return IsPlaying(SharedGame()) && !UIEntity().hasUIBuffTimer() && IsAdvertisementReady();
    }

private:
    /// Seconds that the buff lasts.
    float time = 0;
    Ref<SceneObject> readyElement;
    Ref<SceneObject> timerElement;
    Ref<Label> timerText;
};

/// The button of a mechanic that only an advertisement buys, which stands with the mechanics.
class BoughtMechanicElementView : public RewardElementView {
protected:
    void Bind(UiEntity& entity, std::string placement, float offerTime) {
        RewardElementView::Bind(entity, ScreenSide::Left, std::move(placement), offerTime);
    }
    bool CanBeTaken() const { return IsPlaying(SharedGame()) && IsAdvertisementReady(); }
};

/// The button of a mechanic that recharges, and is free while it is charged.
class MechanicElementView : public RewardElementView, public IUIRewardMechanicReadyListener {
public:
    void Describe(Fields& fields) override;
    void OnUIRewardMechanicReady(UiEntity& entity, bool value) override;

protected:
    void Bind(UiEntity& entity, std::string placement);
    /// Whether a tap counts. One that needs an advertisement is reported.
    bool Accept(bool isCharged) const;

private:
    Ref<SceneObject> mecanicReady;
    Ref<SceneObject> rewardButton;
};
