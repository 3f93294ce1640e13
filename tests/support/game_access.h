/*
 * Gives tests static shorthands over the shared contexts: matcher lookups go through `All`, and
 * the named entities are either a context's unique entity or the first one of a group. No state is
 * kept here, so a helper sees what the contexts hold at the moment of the call. The returned
 * references point into the running game, which must therefore be booted far enough for the entity
 * to exist.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/core/configs/game_config.h"
#include "game/core/queries.h"

/// The words in which tests speak of the running game, whichever of its systems they run.
class GameAccess {
protected:
    static Contexts& contexts() { return Contexts::sharedInstance(); }
    static GameContext& game() { return contexts().game; }
    static const GameConfig& Config() { return ConfigsCatalogsManager::GetConfig<GameConfig>(); }

    /// The entities that match, in group order.
    static GameGroup& All(const Matcher<GameEntity>& matcher) { return game().GetGroup(matcher); }
    static int Count(const Matcher<GameEntity>& matcher) { return All(matcher).count(); }
    /// Throws when nothing matches.
    static GameEntity& First(const Matcher<GameEntity>& matcher) {
        GameEntity* entity = All(matcher).First();
        if (!entity) throw std::runtime_error("No entity matches");
        return *entity;
    }

    // Precondition for this and the next two: the unique entity exists, since its pointer is
    // dereferenced directly. `First` throws instead.
    static GameEntity& User() { return *game().userDataEntity(); }
    static GameEntity& CurrentGame() { return *game().currentGameEntity(); }
    static StateEntity& AppStateEntity() { return *contexts().state.appStateEntity(); }
    static GameEntity& Hero() { return First(GameMatcher::Player()); }
    /// The one that is bought first.
    static GameEntity& Barracks() {
        return First(GameMatcher::AllOf(GameMatcher::BotSpawnPoint(), GameMatcher::FirstBuild()));
    }
    static GameEntity& Armoury() { return First(GameMatcher::Armoury()); }
    static GameEntity& Launcher() { return First(GameMatcher::Launcher()); }
    static GameEntity& Airport() { return First(GameMatcher::ElytraAirport()); }

    static int Silver() { return User().userDataSilver().value; }
    static int Gold() { return User().userDataGold().value; }
    static bool CanSteer() { return First(GameMatcher::Joystick()).joystickActive().value; }
    // The first camera in group order whose priority is above zero. There must be one, as the
    // result of the search is dereferenced.
    static GameEntity& LiveCameraEntity() {
        return *All(GameMatcher::VirtualCamera()).Find([](const GameEntity& camera) {
            return camera.virtualCameraPriority().value > 0;
        });
    }
    /// Its `CameraIndex`.
    static int LiveCamera() { return LiveCameraEntity().virtualCameraIndex().value; }

    static SceneObject& PartOf(const GameEntity& entity, std::string_view name) {
        return *ObjectOf(entity).FindDescendant(name);
    }
    // Moves the scene object alone; `GameTest::PlaceHero` replaces the `Position` component as
    // well.
    static void MoveTo(const GameEntity& entity, Vector3 position) { ObjectOf(entity).SetPosition(position); }

    /// What the notices on the screen say.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (const Label* label : FindObjectsOfType<Label>()) {
            // The label's direct parent must be named `Notice`. A label without a parent is
            // skipped.
            const SceneObject* card = label->Object().Parent();
            if (card && card->Name() == "Notice") texts.push_back(label->text);
        }
        return texts;
    }
};
