#pragma once

#include "engine/ui/label.h"
#include "game/ui/ui_element.h"

/// A number of coins on the screen.
class UICoinCounter : public UIElement {
public:
    void Describe(Fields& fields) override;

protected:
    /// Marks the counter's entity with `kind`, and has the view hear that counter's three events.
    template <class View, class OnShow, class OnHide, class OnValue>
    static void Listen(UiEntity& entity, View& view, void (UiEntity::*kind)(bool),
                       void (UiEntity::*listenToShow)(Engine::Listener<OnShow>),
                       void (UiEntity::*listenToHide)(Engine::Listener<OnHide>),
                       void (UiEntity::*listenToValue)(Engine::Listener<OnValue>)) {
        (entity.*kind)(true);
        (entity.*listenToShow)(&view);
        (entity.*listenToHide)(&view);
        (entity.*listenToValue)(&view);
    }

    // What each of the three events does; the generated interfaces give each counter its own names for them.
    void Show() const { Object().SetActive(true); }
    void Hide() const { Object().SetActive(false); }
    void Write(int value) const { moneyTextField->text = std::to_string(value); }

private:
    Ref<Label> moneyTextField;
};

class UIPlayerGoldView final : public UICoinCounter,
                               public IUIPlayerGoldShowListener,
                               public IUIPlayerGoldHideListener,
                               public IUIPlayerGoldValueListener {
public:
    void Init(UiEntity& entity) override;

private:
    void OnUIPlayerGoldShow(UiEntity& /*entity*/) override { Show(); }
    void OnUIPlayerGoldHide(UiEntity& /*entity*/) override { Hide(); }
    void OnUIPlayerGoldValue(UiEntity& /*entity*/, int value) override { Write(value); }
};

class UIPlayerSilverView final : public UICoinCounter,
                                 public IUIPlayerSilverShowListener,
                                 public IUIPlayerSilverHideListener,
                                 public IUIPlayerSilverValueListener {
public:
    void Init(UiEntity& entity) override;

private:
    void OnUIPlayerSilverShow(UiEntity& /*entity*/) override { Show(); }
    void OnUIPlayerSilverHide(UiEntity& /*entity*/) override { Hide(); }
    void OnUIPlayerSilverValue(UiEntity& /*entity*/, int value) override { Write(value); }
};

/// A counter for any other currency. No system feeds it.
class UIPlayerMoneyView final : public UICoinCounter,
                                public IUIPlayerMoneyShowListener,
                                public IUIPlayerMoneyHideListener,
                                public IUIPlayerMoneyValueListener {
public:
    void Init(UiEntity& entity) override;

private:
    void OnUIPlayerMoneyShow(UiEntity& /*entity*/) override { Show(); }
    void OnUIPlayerMoneyHide(UiEntity& /*entity*/) override { Hide(); }
    void OnUIPlayerMoneyValue(UiEntity& /*entity*/, int value) override { Write(value); }
};
