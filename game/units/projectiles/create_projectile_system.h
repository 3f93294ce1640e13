/*
 * Turns a complete request entity into a flying projectile: it copies the template into the scene,
 * creates an entity for the copy, and fills that entity from the copy's view and from the request.
 * The request is a separate entity and is destroyed in the same turn, so it is answered once. The
 * kind is settled before the target, because the target is stored differently for homing and
 * straight flights. The flight itself is left to the systems that wait for the kind's flag.
 */
#pragma once

#include <fmt/format.h>

#include "game/units/projectiles/projectile.h"

/// Turns requests into projectiles. The kind comes from the template's class.
class CreateProjectileReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CreateProjectileReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::RequestCreateGameElement())), _game(game) {}

private:
    // React and Create read these components without asking again, so an incomplete request must
    // not get through. Either form of target will do at this point.
    bool Filter(const GameEntity& entity) const override {
        return entity.isProjectile() && entity.hasOriginalPrefab() && entity.originalPrefab().value &&
               entity.hasPosition() &&
               (entity.hasProjectileTargetTransform() || entity.hasProjectileTargetPosition()) &&
               entity.hasProjectileTargetId() && entity.hasDamage();
    }

    void React(GameEntity& request) override {
        if (const auto* original = dynamic_cast<const Projectile*>(&*request.originalPrefab().value)) {
            Create(*original, request);
        } else {
            Dbg::Log("<color=red>CreateProjectileReactSystem</color> :: The projectile type is not defined.");
        }
        request.Destroy();
    }

    void Create(const Projectile& original, const GameEntity& request) {
        const Vector3 origin = request.position().value + original.SpawnPosition();
        SceneObject& object = Instantiate(original.Object(), origin, Quaternion::Identity(), InstanceHeap::Parent());
        auto& view = object.Get<Projectile>();
        GameEntity& projectile = _game.CreateEntity();
        view.Init(projectile);
        object.SetName(fmt::format("{} [{}]", original.Object().Name(), projectile.hashCode().value));

        projectile.isProjectile(true);
        // AddKind has to run before AddTarget below, which asks for the arrow and flask flags.
        object.SetParent(InstanceHeap::ParentInside(AddKind(projectile, view)));
        projectile.AddProjectileDuration(view.Duration());
        projectile.AddProjectileHandleRatio(view.HandleRatio());
        projectile.isProjectileMiss(request.isProjectileMiss());
        projectile.AddOriginalPoint(origin);
        AddTarget(projectile, request);
        projectile.AddDamage(request.damage().value);
        projectile.AddProjectileFlyTime(0.0f);

        projectile.AddPositionListener(&view);
        projectile.AddRotationListener(&view);
        projectile.AddDeathListener(&view);
        projectile.AddProjectileReachedDistanceListener(&view);
    }

    /// Answers the name of the kind's container.
    static std::string_view AddKind(GameEntity& projectile, Projectile& view) {
        // This is not a kind of its own: flasks, fireballs and spits all pass here for their range
        // and get their flag further down.
        if (const auto* bursting = dynamic_cast<const BurstingProjectile*>(&view)) {
            projectile.AddProjectileDamageRange(bursting->DamageRange());
        }
        if (dynamic_cast<const Flask*>(&view)) {
            projectile.isProjectileFlask(true);
            return "-flask";
        }
        if (dynamic_cast<const Fireball*>(&view)) {
            projectile.isProjectileFireball(true);
            return "-fireball";
        }
        if (auto* spit = dynamic_cast<GhastSpit*>(&view)) {
            Dbg::LogYellow("Create Spit");
            projectile.isProjectileGhastSpit(true);
            projectile.AddProjectileRotationToCameraListener(spit);
            return "-ghastSpit";
        }
        // Whatever is none of the above flies as an arrow, a plain Projectile included.
        projectile.isProjectileArrow(true);
        return "-arrow";
    }

    static void AddTarget(GameEntity& projectile, const GameEntity& request) {
        projectile.AddProjectileTargetId(request.projectileTargetId().value);
        // The aim of the request has to suit the kind: these two follow the target's object and
        // need its transform, while the others need the point where it stood.
        if (projectile.isProjectileArrow() || projectile.isProjectileFlask()) {
            projectile.AddProjectileTargetTransform(request.projectileTargetTransform().value);
            return;
        }
        const Vector3 target = request.projectileTargetPosition().value;
        projectile.AddProjectileTargetPosition(target);
        projectile.AddRotation(Quaternion::LookRotation(target - request.position().value));
    }

    GameContext& _game;
};
