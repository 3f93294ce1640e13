#pragma once

#include "game/core/configs/game_config.h"
#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/units/unit_factory.h"
#include "game/units/views/bot.h"

namespace Saving {

/// At the start of a run, asks for the saved warriors at the lowest free wait points. Other allies do not come back.
class CreateBotToPointReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CreateBotToPointReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, Added(GameMatcher::BotWaitPointAreaFinishInit())),
          _game(contexts.game),
          _config(ConfigsCatalogsManager::GetConfig<GameConfig>()),
          _points(contexts.game.GetGroup(GameMatcher::BotWaitPoint())) {}

private:
    void React(GameEntity& /*area*/) override {
        for (const SavableAliveBot& record : _game.userDataEntity()->listOfAliveBot().value) {
            GameEntity* point = GetWaitPoint();
            if (!point) return;
            if (!record.isWarrior) continue;
            const Template<Bot> prefab = _config.GetUnit(record.type);
            if (!prefab) {
                Log::Warning(fmt::format(R"(A saved warrior is left out: no ally is of the class "{}")", record.type));
                continue;
            }
            Request(record, prefab, *point);
            point->ReplaceBotWaitPointPositionEmpty(false);
        }
    }

    /// The free point of the lowest number, open or not, or null.
    GameEntity* GetWaitPoint() const {
        GameEntity* lowest = nullptr;
        for (GameEntity& point : _points) {
            if (!point.botWaitPointPositionEmpty().value) continue;
            if (!lowest || point.botWaitPointIndexPoint().value < lowest->botWaitPointIndexPoint().value)
                lowest = &point;
        }
        return lowest;
    }

    void Request(const SavableAliveBot& record, const Template<Bot>& prefab, const GameEntity& point) const {
        const Vector3 position = PositionOf(point);
        Bot& view = prefab.Instantiate(position, Quaternion::Identity(), InstanceHeap::Parent());
        view.Object().SetName(prefab.Root().Name());

        GameEntity& request = RequestAlly(_game, view, position, record.armorLevel);
        request.isSavedUnit(true);
        request.ReplaceWeaponLevel(record.weaponLevel);
        request.AddBotWaitPointIndex(point.botWaitPointIndexPoint().value);
    }

    GameContext& _game;
    const GameConfig& _config;
    GameGroup& _points;
};

/// Builds those warriors, standing in their places. They outlast the loading of a stage until a flag is captured.
class CreateSavedUnitReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CreateSavedUnitReactSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, Added(GameMatcher::RequestCreateGameElement())), _game(contexts.game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return IsCompleteUnitRequest(entity) && entity.isSavedUnit();
    }

    void React(GameEntity& request) override {
        if (GameEntity* unit = CreateUnit(_game, request)) {
            unit->isSavedUnit(true);
            unit->isMoveStateOnWaitPoint(true);
            unit->AddAiPathSetDestination(PositionOf(*unit));
            unit->isAiPathDestinationReachedHold(true);
            unit->isAlive(true);
            unit->RemoveUnitCorpseStartSinkAnimationListener();  // a veteran lies where he falls until the stage ends
        }
        request.Destroy();
    }

    GameContext& _game;
};

}  // namespace Saving
