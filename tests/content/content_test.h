#pragma once

#include "engine/content/content_library.h"
#include "engine/navigation/navigation.h"
#include "game/core/configs/game_config.h"
#include "game/core/game_tools.h"
#include "game/flow/levels/game_level_view.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/player/hero/player_start_point.h"
#include "tests/support/game_test.h"

/// For the tests that hold the shipped content to what the rules assume of it. What loading refuses by itself, such as
/// a price of 0, a missing reference or too short a list of looks, is left to the test that loads every file.
class ContentTest : public GameTest {
protected:
    template <class T>
    static const T& Values() {
        return ConfigsCatalogsManager::GetConfig<T>();
    }
    static const GameLevelsConfigData& Table() { return Values<GameLevelsConfigData>(); }
    static const LevelInfo& LastRow() { return Table().Row(Table().RowCount() - 1); }
    static ContentLibrary& Library() { return Service<ContentLibrary>(); }

    /// Every behaviour of that class in the scene, hidden or not.
    template <class T>
    static std::vector<T*> Every() {
        return FindObjectsOfType<T>(Search::IncludeInactive);
    }

    /// The scene's one behaviour of that class. Throws unless there is exactly one.
    template <class T>
    static T& TheOnly() {
        const std::vector<T*> found = Every<T>();
        if (found.size() != 1) throw std::runtime_error(fmt::format("Found {} of {}", found.size(), typeid(T).name()));
        return *found.front();
    }

    /// The objects that a field of a view names. The view must stand in `file` with that field written out.
    static std::vector<Ref<SceneObject>> NamedBy(const Behaviour& view, const std::string& file,
                                                 std::string_view field) {
        const ContentNode value = FieldsOf(view, Library().Read(file)).value()[field];
        const LoadContext context{&view.Object()};
        if (value.IsArray() || value.AsString().ends_with("/*"))
            return LoadValue<std::vector<Ref<SceneObject>>>(value, context);
        return {LoadValue<Ref<SceneObject>>(value, context)};
    }

    static bool IsUnder(const SceneObject& object, const SceneObject& ancestor) {
        return &object == &ancestor || (object.Parent() && IsUnder(*object.Parent(), ancestor));
    }
    static bool IsInStage(const Behaviour& part) { return part.Object().FindInParents<GameLevelView>() != nullptr; }

    static Vector3 PlaceOf(const Behaviour& part) { return part.Object().Position().WithY(0); }
    static Vector3 PlaceOf(const GameEntity& entity) { return entity.transform().value->Position().WithY(0); }
    static Vector3 HeroStart() { return PlaceOf(TheOnly<PlayerStartPoint>()); }

    /// Where a walk from the hero's start towards `goal` ends.
    static Vector3 EndOfWalkTo(Vector3 goal) {
        return Service<Navigation>().FindPath(HeroStart(), goal).corners.back();
    }
    static bool CanWalkTo(Vector3 goal) { return Distance(EndOfWalkTo(goal), goal.WithY(0)) < 0.2f; }
    static bool CanWalkInto(const Bounds& area) { return GameTools::IsInFlatArea(EndOfWalkTo(area.center), area); }

    static void AskForStage(int row) {
        User().ReplaceUserDataGameLevel(row);
        game().CreateEntity().eventLoadNextGameLevel(true);
    }

    void LoadStage(int row) {
        AskForStage(row);
        Step(4);
        ASSERT_EQ(TheOnly<GameLevelView>().Name(), Table().Row(row).LevelName);
    }

    void ForEachStage(const std::function<void()>& check) {
        BootToMenu();
        for (int row = 0; row < Table().RowCount(); ++row) {
            SCOPED_TRACE(Table().Row(row).LevelName);
            ASSERT_NO_FATAL_FAILURE(LoadStage(row));
            check();
        }
    }

private:
    static std::optional<ContentNode> FieldsOf(const Behaviour& view, const ContentNode& object) {
        const std::optional<ContentNode> behaviours = object.Find("behaviours");
        if (auto fields = behaviours ? behaviours->Find(view.GetType().name) : std::nullopt) return fields;
        const std::optional<ContentNode> children = object.Find("children");
        if (!children) return std::nullopt;
        for (const ContentNode& child : children->Items()) {
            if (auto fields = FieldsOf(view, child)) return fields;
        }
        return std::nullopt;
    }
};
