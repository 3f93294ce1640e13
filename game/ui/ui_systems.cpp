/*
 * Assembles the systems of the interface and binds the scene's screens and elements to entities.
 * The schema is looked up when the systems are built and read only in `Initialize`, so it must be
 * in the scene by the time of construction.
 */
#include "game/ui/ui_systems.h"

#include "game/ads/buttons/reward_button_systems.h"
#include "game/ui/counters/counter_systems.h"
#include "game/ui/hud/hud_systems.h"
#include "game/ui/ui_root_schema.h"

namespace UI {
namespace {

/// Binds every screen, then every element.
class UIRootSchemaInitializeSystem final : public InitializeSystem {
public:
    explicit UIRootSchemaInitializeSystem(UiContext& ui) : _ui(ui) {
        if (const Ref<UIRootSchema> schema = FindObjectOfType<UIRootSchema>()) ui.SetUIRootSchema(schema);
    }

    void Initialize() override {
        // Without a schema a message is logged and nothing is bound.
        if (!_ui.hasUIRootSchema()) return Dbg::Log("<color=#D00000>UiRootSchema not found on scene</color>");
        const UIRootSchema& schema = *_ui.uIRootSchema().value;
        // Each screen and element gets an entity of its own. Screens come first, so an element's
        // `Init` can count on bound screens.
        for (const Ref<UIScreen>& screen : schema.UIScreens()) screen->Init(_ui.CreateEntity());
        for (const Ref<UIElement>& element : schema.UIElements()) element->Init(_ui.CreateEntity());
    }

private:
    UiContext& _ui;
};

}  // namespace

UISystems::UISystems(GameContext& game, StateContext& state, UiContext& ui, AdvContext& /*adv*/) {
    Add<UIRootSchemaInitializeSystem>(ui);

    Add<UIPlayerMoneySystems>(game, state, ui);

    Add<UIAttackPadSystems>(game, ui);
    Add<UIPlayerHUDSystems>(game, ui);

    Add<UILevelProgressOnEnemyDeathReactSystem>(game, ui);
    Add<UILevelProgressOnLoadAndStageChangingReactSystem>(game, ui);
    Add<UIPlayerVillagerExecuteSystem>(game, ui);
    Add<UIPlayerElytraSystems>(game, ui);

    Add<RewardButtonSystems>(Contexts::sharedInstance());
}

}  // namespace UI
