/*
 * Brings the convertor into the game and decides when the hero may use it. At start-up the view
 * found in the scene is bound to a new entity. From then on a flag on that entity follows the
 * level cap in the user data, and the tick starter here grants a spend tick only while the flag is
 * true.
 */
#include "game/economy/convertor/convertor_systems.h"

#include "game/economy/convertor/convertor_view.h"
#include "game/economy/spending/spend_tick.h"

namespace {

class ConvertorInitSystem final : public InitializeSystem {
public:
    explicit ConvertorInitSystem(GameContext& game) : _game(game) {}

    void Initialize() override {
        const Ref<ConvertorView> view = FindObjectOfType<ConvertorView>();
        // Without a view no entity is made, so the two systems below find no convertor to act on.
        if (!view) return Dbg::LogWarning("Convertor was not found at current scene!");
        view->Init(_game.CreateEntity());
    }

private:
    GameContext& _game;
};

// A payment asks for the next tick, so the filter is applied again coin by coin, and shutting the
// convertor also ends a visit under way.
class PlayerInConvertorAreaReactiveSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    bool Filter(const GameEntity& zone) const override { return zone.isConvertor() && zone.availableConvertor().value; }
};

/// The convertor is open while the hero stands at the level's cap.
class AvailableConvertorReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit AvailableConvertorReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::UserDataMaxPlayerLevelReached())),
          _convertors(game.GetGroup(GameMatcher::Convertor())) {}

private:
    void React(GameEntity& user) override {
        for (GameEntity& convertor : _convertors)
            convertor.ReplaceAvailableConvertor(user.userDataMaxPlayerLevelReached().value);
    }

    GameGroup& _convertors;
};

}  // namespace

ConvertorSystems::ConvertorSystems(Contexts& contexts) {
    Add<ConvertorInitSystem>(contexts.game);
    Add<PlayerInConvertorAreaReactiveSystem>(contexts.game);
    Add<AvailableConvertorReactiveSystem>(contexts.game);
}
