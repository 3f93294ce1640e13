#pragma once

#include "game/core/prelude.h"

class BotLogicAreaView;
class StartAttackPointView;

/// Marks where the base ends and the battlefield begins.
class FrontBorder final : public Behaviour {
public:
    float Line() const { return Object().Position().z; }
};

/// The root of the base. Binding it makes the entities of everything that stands there.
class BaseView final : public MonoBehAdvGame {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    Ref<BotLogicAreaView> botLogicAreaView;
    Ref<StartAttackPointView> startAttackPointView;
    Ref<FrontBorder> frontBorder;
    // These stand outside the base's template, so the scene names them. One that it leaves out is skipped.
    Ref<MonoBehAdvGame> storage;
    Ref<MonoBehAdvGame> elytraAirport;
    Ref<MonoBehAdvGame> wardendungeonView;
};
