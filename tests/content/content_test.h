#pragma once

#include "engine/camera/virtual_camera.h"
#include "engine/content/content_library.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/render/model_mesh.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/configs/game_config.h"
#include "game/core/detection_area.h"
#include "game/core/game_tools.h"
#include "game/flow/levels/game_level_view.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/player/camera/camera_index.h"
#include "game/player/camera/game_camera_view.h"
#include "game/player/hero/player_start_point.h"
#include "game/player/hero/player_view.h"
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

    /// The scale of `object` within `view` once whatever grows from zero between them has grown to full size.
    static Vector3 GrownScale(const SceneObject& object, const SceneObject& view) {
        Vector3 scale = view.WorldPose().scale;
        for (const SceneObject* step = &object; step && step != &view; step = step->Parent()) {
            const Vector3 own = step->LocalScale();
            scale = Scale(scale, own == Vector3::Zero() ? Vector3::One() : own);
        }
        return scale;
    }

    /// The ground that a zone is drawn as: the flat pads of its view whose middle lies in the zone, or else the
    /// footprint of the models that stand on the ground there, on the view and its children.
    static Bounds PadOf(const DetectionArea& zone) {
        const SceneObject& view = *zone.Object().Parent();
        const Bounds area = zone.Bounds();
        std::optional<Bounds> pad;
        const auto add = [&pad](const Bounds& part) { pad = pad ? pad->Union(part) : part; };
        for (const Canvas* canvas : view.FindAllInChildren<Canvas>(Search::IncludeInactive)) {
            const SceneObject& object = canvas->Object();
            if (canvas->Mode() != CanvasMode::Flat || !GameTools::IsInFlatArea(object.Position(), area)) continue;
            const Rect rect = object.Get<RectTransform>().LocalRect();
            const Vector3 scale = GrownScale(object, view);
            const Vector3 middle = object.TransformPoint({rect.Center().x, 0, rect.Center().y});
            add({middle.WithY(0), Vector3{rect.width * scale.x, 0, rect.height * scale.z} * 0.5f});
        }
        if (pad) return *pad;
        std::vector<const SceneObject*> holders{&view};
        for (const SceneObject* child : view.Children()) holders.push_back(child);
        for (const SceneObject* holder : holders) {
            const auto* model = holder->Find<ModelRenderer>();
            constexpr float kGround = 1;
            const Vector3 place = holder->Position();
            if (!model || !model->Mesh() || place.y > kGround || !GameTools::IsInFlatArea(place, area)) continue;
            const Bounds rest = model->Mesh()->bounds;
            for (const float x : {-1.0f, 1.0f}) {
                for (const float z : {-1.0f, 1.0f}) {
                    const Vector3 corner = rest.center + Vector3{x * rest.extents.x, 0, z * rest.extents.z};
                    add({holder->TransformPoint(corner).WithY(0), Vector3::Zero()});
                }
            }
        }
        return pad.value_or(Bounds{zone.Center().WithY(0), Vector3::Zero()});
    }

    /// The ground on which the hero's feet may stand while his figure is seen on `pad`: his radius around it, and
    /// towards the camera as far again as half his height spans on the ground, seen through the hero's camera.
    static Bounds FootholdOn(const Bounds& pad) {
        const auto& hero = TheOnly<PlayerView>().Object().Get<CharacterController>();
        const auto& shots = TheOnly<GameCamera::GameCameraView>().VirtualCameras();
        const auto& shot = shots.at(CameraIndex::kHero)->Object().Get<VirtualCamera>();
        const Vector3 sight = shot.lookAtOffset - shot.followOffset;
        const Vector3 lean = sight.WithY(0) * (0.5f * hero.height / -sight.y);
        const Vector3 around{hero.radius, 0, hero.radius};
        return Bounds::FromCorners(Min(pad.Min() - lean, pad.Min()) - around,
                                   Max(pad.Max() - lean, pad.Max()) + around);
    }

    /// Every zone takes the hero whom the camera shows on its pad, and no two zones share any ground, but for one that
    /// comes out of another's view to take its place, as a freed villager's chest does.
    static void ExpectZonesCoverTheirFootholdsApart(const std::vector<DetectionArea*>& zones) {
        for (const DetectionArea* zone : zones) {
            SCOPED_TRACE(zone->Object().Path());
            const Bounds area{zone->Center().WithY(0), zone->Bounds().extents.WithY(0)};
            const Bounds foothold = FootholdOn(PadOf(*zone));
            EXPECT_TRUE(area.Contains(foothold.Min()) && area.Contains(foothold.Max()))
                << "the zone runs from " << area.Min().x << ", " << area.Min().z << " to " << area.Max().x << ", "
                << area.Max().z << " and should hold " << foothold.Min().x << ", " << foothold.Min().z << " to "
                << foothold.Max().x << ", " << foothold.Max().z;
            for (const DetectionArea* other : zones) {
                if (other == zone || IsUnder(other->Object(), *zone->Object().Parent()) ||
                    IsUnder(zone->Object(), *other->Object().Parent()))
                    continue;
                EXPECT_FALSE(area.Intersects({other->Center().WithY(0), other->Bounds().extents}))
                    << other->Object().Path();
            }
        }
    }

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
