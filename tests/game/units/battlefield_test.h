#pragma once

#include <functional>

#include "game/units/unit_queries.h"
#include "tests/support/engine_test.h"
#include "tests/support/game_access.h"

/// An empty, endless field on which only the rules of units and projectiles run, with the shipped templates.
class BattlefieldTest : public EngineTest, protected GameAccess {
protected:
    /// Counts how often a component appears, so that a test can see one-frame flags and entities.
    class Tally {
    public:
        explicit Tally(const Matcher<GameEntity>& matcher);
        /// How many entities have come to match since the last call.
        int Take();

    private:
        class Counter;
        std::shared_ptr<Counter> _counter;
    };

    explicit BattlefieldTest(float framesPerSecond = 60);

    /// Asks for a unit from content/templates/units/, which the next frame creates.
    static GameEntity& Request(std::string_view kind, Vector3 position, int squad = 0);
    /// Runs the frame that serves `request`, and answers the unit.
    GameEntity& Serve(GameEntity& request);
    /// A unit with so much health that it outlives the test. Takes a frame.
    GameEntity& Place(std::string_view kind, Vector3 position, int squad = 0);
    /// The same, but it never attacks or chases.
    GameEntity& PlaceDummy(std::string_view kind, Vector3 position, int squad = 0);
    /// A hero that only stands there.
    static GameEntity& PlaceHero(Vector3 position);
    static GameEntity& PlaceSquad(int index, Vector3 position);
    /// An entity for a new scene object.
    static GameEntity& PlaceObject(Vector3 position);

    /// Makes `unit` strike at `target` in the next frame, without a search or a wind-up.
    static void StrikeNow(GameEntity& unit, const GameEntity& target);
    static int Wounds(const GameEntity& unit) { return unit.maxHealth().value - unit.health().value; }
    static int IdOf(const GameEntity& entity) { return entity.hashCode().value; }
    static void StartBattle() { game().CreateEntity().isBattleStart(true); }
    /// Takes the frame in which the unit dies.
    void Kill(GameEntity& unit);
    /// False if `isDone` does not come to hold within that much game time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& isDone, float seconds);
};
