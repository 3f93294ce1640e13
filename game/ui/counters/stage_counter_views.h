/*
 * Two counters driven wholly by listener callbacks on their ui entity. The hide callbacks switch
 * the view's whole object, while the text callbacks write the label without asking whether it is
 * hidden.
 */
#pragma once

#include "engine/ui/label.h"
#include "game/ui/ui_element.h"

/// The villagers freed, out of those in the stage.
class UIPlayerVillagerView final : public UIElement,
                                   public IUIPlayerVillagerMaxValueListener,
                                   public IUIPlayerVillagerValueListener,
                                   public IUIPlayerVillagerHideListener {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

private:
    // Only stored, with no redraw: the label changes at the next value, so the maximum has to
    // arrive before the value it belongs to.
    void OnUIPlayerVillagerMaxValue(UiEntity& /*entity*/, int value) override { maxAmount = value; }
    /// `value` counts those still caged.
    void OnUIPlayerVillagerValue(UiEntity& entity, int value) override;
    void OnUIPlayerVillagerHide(UiEntity& /*entity*/, bool hide) override { Object().SetActive(!hide); }

    Ref<Label> textUI;
    // Kept between callbacks because the value callback brings the caged count alone.
    int maxAmount = 0;
};

/// The bombs left in a flight.
class UIPlayerElytraView final : public UIElement,
                                 public IUIPLayerElytraCountListener,
                                 public IUIPLayerElytraHideListener {
public:
    void Describe(Fields& fields) override;
    void Init(UiEntity& entity) override;

private:
    void OnUIPLayerElytraCount(UiEntity& /*entity*/, int value) override { textUI->text = std::to_string(value); }
    void OnUIPLayerElytraHide(UiEntity& /*entity*/, bool value) override { Object().SetActive(!value); }

    Ref<Label> textUI;
};
