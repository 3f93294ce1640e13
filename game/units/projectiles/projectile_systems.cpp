/*
 * Takes projectiles from request to removal. Each kind passes through the same four stages: its
 * flag triggers the choice of an offset from the target, the offset admits it to the move system,
 * the end of its time raises the reached flag, and landing deals the damage and sets a delay after
 * which it is removed. The stages share no state but the components on the projectile's entity, so
 * a component added or removed is what hands it on. Arrows and flasks home in on a moving target,
 * while fireballs and spits fly to a fixed point.
 */
#include "game/units/projectiles/projectile_systems.h"

#include "engine/tween/tweens.h"
#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/units/combat/hits.h"
#include "game/units/projectiles/create_projectile_system.h"
#include "game/units/unit_queries.h"
#include "game/units/views/unit.h"

namespace {

/// The matcher of the flag of one kind of projectile.
using Kind = Matcher<GameEntity> (*)();

/// Seconds from the landing until a projectile is put away.
constexpr float kSpentSeconds = 5.0f;
// The sinking comes on top of this, so a missed arrow is gone about 3 + 5 = 8 seconds after it
// lands.
constexpr float kMissedArrowSeconds = 3.0f;

/// Where a homing projectile's target stands, or last stood if its object is gone.
Vector3 TrackTarget(GameEntity& projectile) {
    // Each sighting is saved on the entity, and that saved point is what the fallback below reads
    // once the object is gone.
    if (const Ref<SceneObject> target = projectile.projectileTargetTransform().value) {
        projectile.ReplaceProjectileTargetPosition(target->Position());
    }
    // If the target vanished before it was ever seen, the projectile's own starting point stands
    // in for it.
    return projectile.hasProjectileTargetPosition() ? projectile.projectileTargetPosition().value
                                                    : projectile.originalPoint().value;
}

// The curve is worked out anew from the starting point on each call, so a target that moves shifts
// the whole arc and no error adds up from frame to frame.
Vector3 PointOnArc(const GameEntity& projectile, Vector3 end, float progress) {
    return GameTools::Bezier::QuadraticBezierCurvePoint(projectile.originalPoint().value, end,
                                                        projectile.projectileHandleRatio().value, progress);
}

/// Chooses the spot that a homing projectile really flies at: the target's upper body, or the ground beside it.
template <Kind OfKind>
class OnHomingCreatedReactSystem final : public ReactiveSystem<GameEntity> {
public:
    // The kind's flag is the trigger. Creation sets it before the other components, but they are
    // all in place by the time this system has its turn.
    explicit OnHomingCreatedReactSystem(GameContext& game) : ReactiveSystem(game, Added(OfKind())) {}

private:
    // Heights above the target's position, between which an arrow or flask that does not miss is
    // aimed.
    static constexpr float kLowestHit = 1.25f;
    static constexpr float kHighestHit = 2.0f;
    static constexpr float kWidestMiss = 1.5f;

    bool Filter(const GameEntity& entity) const override {
        return entity.hasOriginalPoint() && entity.hasProjectileTargetTransform() && entity.hasProjectileHandleRatio();
    }

    void React(GameEntity& projectile) override {
        if (projectile.isProjectileArrow()) {
            // A new arrow has no earlier step to take its heading from, so it looks at a point
            // slightly along its arc. The frame time serves as that small share: 0.02 gives the
            // point 2 percent of the way.
            const Vector3 ahead = PointOnArc(projectile, TrackTarget(projectile), Time::DeltaTime());
            projectile.ReplaceRotation(Quaternion::LookRotation(ahead - projectile.originalPoint().value));
        }
        // A miss is flattened after it is scaled, so it lands at most 1.5 from the target and
        // often nearer. The direction (0.6, 0.8, 0) becomes (0.9, 1.2, 0) and then (0.9, 0, 0), a
        // spot 0.9 to the side at the height of the target's position.
        projectile.AddProjectileTargetOffsetPosition(
            projectile.isProjectileMiss() ? (Random().InsideUnitSphere().Normalized() * kWidestMiss).WithY(0.0f)
                                          : Vector3::Up() * Random().Range(kLowestHit, kHighestHit));
    }
};

template <Kind OfKind>
class OnStraightCreatedReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit OnStraightCreatedReactSystem(GameContext& game) : ReactiveSystem(game, Added(OfKind())) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.hasOriginalPoint() && entity.hasProjectileTargetPosition() && entity.hasProjectileHandleRatio();
    }
    // A straight flight makes no use of the offset. The zero is there because the move system
    // takes up only projectiles that have one.
    void React(GameEntity& projectile) override { projectile.AddProjectileTargetOffsetPosition(Vector3::Zero()); }
};

/// Carries the projectiles of a kind one frame further. A flight takes the same time whatever its length.
template <Kind OfKind>
class MoveSystem final : public ExecuteSystem {
public:
    // Leaving out those that have arrived keeps a landed projectile still, and keeps an arrow from
    // being turned by a step of no length.
    explicit MoveSystem(GameContext& game)
        : _flying(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::Projectile(), OfKind(), GameMatcher::ProjectileTargetOffsetPosition())
                  .NoneOf(GameMatcher::ProjectileReachedDistance()))) {}

    void Execute() override {
        for (GameEntity& projectile : _flying) {
            const float flown = projectile.projectileFlyTime().value + Time::DeltaTime();
            // The clamp keeps a long frame from overshooting. With a duration of 1 second, 0.99
            // flown and a frame of 0.02, the ratio 1.01 becomes 1, which is exactly the end point
            // and raises the flag below.
            const float progress = Clamp01(flown / projectile.projectileDuration().value);
            projectile.isProjectileReachedDistance(progress >= 1.0f);

            const Vector3 position = PointOnWay(projectile, progress);
            if (projectile.isProjectileArrow()) {
                // This comes before the position is replaced, because the heading runs from the
                // old point to the new one.
                projectile.ReplaceRotation(Quaternion::LookRotation(position - PositionOf(projectile)));
            }
            projectile.ReplacePosition(position);
            projectile.ReplaceProjectileFlyTime(flown);
        }
    }

private:
    static Vector3 PointOnWay(GameEntity& projectile, float progress) {
        // The transform tells the two ways of flying apart. The target position cannot, since
        // TrackTarget gives one to homing projectiles too.
        if (!projectile.hasProjectileTargetTransform()) {
            return LerpUnclamped(projectile.originalPoint().value, projectile.projectileTargetPosition().value,
                                 progress);
        }
        // The offset is added to where the target is now, so a hit stays at the same height on a
        // running target and a miss keeps the same distance beside it.
        return PointOnArc(projectile, TrackTarget(projectile) + projectile.projectileTargetOffsetPosition().value,
                          progress);
    }

    GameGroup& _flying;
};

/// What becomes of a projectile of one kind in the frame in which it lands.
class LandingSystem : public ReactiveSystem<GameEntity> {
protected:
    LandingSystem(GameContext& game, Kind kind)
        : ReactiveSystem(game, Added(GameMatcher::ProjectileReachedDistance())),
          _game(game),
          _fighters(game.GetGroup(Units::LivingFighters())),
          _armed(game.GetGroup(GameMatcher::AllOf(GameMatcher::Projectile(), kind(), GameMatcher::ProjectileTargetId(),
                                                  GameMatcher::Damage()))) {}

    GameContext& _game;
    GameGroup& _fighters;

private:
    // Any landing wakes the landing system of every kind, and this group lets through only its
    // own. It also ensures the target id and the damage that the React methods read.
    bool Filter(const GameEntity& entity) const final { return _armed.Contains(entity); }

    GameGroup& _armed;
};

/// An arrow with no standing body to hold it falls to the ground under its parent.
void DropArrow(SceneObject& arrow) {
    constexpr float kLyingHeight = 0.15f;
    constexpr float kFallSeconds = 0.35f;
    // The height is local, so it counts from the container for a loose arrow and from the body for
    // one stuck in a unit. The easing starts slowly and speeds up, as a fall does.
    Tweens::LocalMoveY(arrow, kLyingHeight, kFallSeconds).Eased(Ease::InQuad);
}

/// An arrow hurts only its target, and stays stuck in it for a while.
class ArrowReachedDistanceReactSystem final : public LandingSystem {
public:
    explicit ArrowReachedDistanceReactSystem(GameContext& game) : LandingSystem(game, &GameMatcher::ProjectileArrow) {}

private:
    void React(GameEntity& arrow) override {
        // A miss creates no hit and is not attached to anything. It stays where it landed until
        // the remove system sinks it.
        if (arrow.isProjectileMiss()) {
            arrow.AddDelay(Time::Now() + kMissedArrowSeconds);
            return;
        }
        const int targetId = arrow.projectileTargetId().value;
        // The hit needs only the id, so it is created even if the target fell during the flight.
        // Finding the target among the living decides just what becomes of the arrow.
        CreateHit(_game, targetId, arrow.damage().value);
        if (const GameEntity* target = Units::FindIn(_game, _fighters, targetId)) {
            Lodge(arrow, *target);
        } else {
            DropArrow(*arrow.transform().value);
        }
        arrow.AddDelay(Time::Now() + kSpentSeconds);
    }

    /// Arrows are aimed at a man's height, which is above a beetle and below a bat.
    static void Lodge(const GameEntity& arrow, const GameEntity& target) {
        constexpr float kLodgeSeconds = 0.08f;
        SceneObject& object = *arrow.transform().value;
        // As a child, the arrow moves along with the target. This must come before the tween
        // below, which works in the parent's local height.
        object.SetParent(target.transform().value.Get());
        // Without a view to ask, the arrow keeps the height at which it struck.
        if (!target.hasUnitView()) return;
        // The offset's height is the one drawn at creation, from 1.25 to 2, and the view turns it
        // into a height that suits its body.
        const float struckAt = arrow.projectileTargetOffsetPosition().value.y;
        Tweens::LocalMoveY(object, target.unitView().value->LodgingHeight(struckAt), kLodgeSeconds);
    }
};

/// The arrows in a unit go down with it. The hero is on his feet again too soon for that.
class DropArrowsOfTheDeadSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit DropArrowsOfTheDeadSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Death())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isBot() || entity.isEnemy(); }

    void React(GameEntity& corpse) override {
        // Lodge makes arrows direct children of the unit they hit, so they are found here among
        // its other parts.
        for (SceneObject* child : corpse.transform().value->Children()) {
            if (child->Find<Arrow>()) DropArrow(*child);
        }
    }
};

// Hero stands for everyone on the hero's side, allies included, and Enemy for the other fighters.
enum class Side { Hero, Enemy };

/// A burst hurts everyone of the `Struck` side around it, however badly it was aimed.
template <Kind OfKind, Side Struck>
class BurstSystem final : public LandingSystem {
public:
    explicit BurstSystem(GameContext& game) : LandingSystem(game, OfKind) {}

private:
    void React(GameEntity& projectile) override {
        // The move system has already written the end point in this frame, so the burst is centred
        // where the flight ended.
        const Vector3 center = projectile.position().value;
        const float range = projectile.projectileDamageRange().value;
        for (const GameEntity& unit : _fighters) {
            // The comparison picks the side: for a fireball the right half is false, so only units
            // not on the hero's side pass. Neither the target id nor the miss flag is asked, and
            // the damage is the same at the centre and at the edge.
            if (Units::IsOnHerosSide(unit) == (Struck == Side::Hero) &&
                GameTools::IsInFlatRange(center, PositionOf(unit), range)) {
                CreateHit(_game, unit.hashCode().value, projectile.damage().value);
            }
        }
        // The wait leaves the view in place while its burst effect plays.
        projectile.AddDelay(Time::Now() + kSpentSeconds);
    }
};

/// Releases spent projectiles. An arrow or a flask that missed first sinks into the ground.
template <Kind OfKind>
class RemoveSystem final : public ExecuteSystem {
public:
    explicit RemoveSystem(GameContext& game)
        : _spent(game.GetGroup(GameMatcher::AllOf(GameMatcher::Projectile(), OfKind(), GameMatcher::Delay()))) {}

    void Execute() override {
        const float now = Time::Now();
        for (GameEntity& projectile : _spent) {
            // The delay holds the moment of removal, not a length of time.
            if (projectile.delay().value > now) continue;
            // It has to go before the sinking starts. A sinking projectile lives on for seconds,
            // and with its expired delay it would be sunk anew each frame.
            projectile.RemoveDelay();
            // The miss flag is copied to fireballs and spits as well, but they have no target
            // transform and so are destroyed at once.
            if (projectile.isProjectileMiss() && projectile.hasProjectileTargetTransform()) {
                Sink(projectile);
            } else {
                projectile.Destroy();
            }
        }
    }

private:
    static constexpr float kSinkDepth = 2.0f;
    static constexpr float kSinkSeconds = 5.0f;

    static void Sink(GameEntity& projectile) {
        SceneObject& object = *projectile.transform().value;
        // The callback runs long after this loop has ended, so it carries its own EntityRef. The
        // entity is destroyed only when the tween completes, which keeps the object there to be
        // moved.
        Tweens::Move(object, object.Position() - Vector3::Up() * kSinkDepth, kSinkSeconds)
            .OnComplete([sunk = EntityRef<GameEntity>(projectile)] { sunk->Destroy(); });
    }

    GameGroup& _spent;
};

using OnArrowCreatedReactSystem = OnHomingCreatedReactSystem<&GameMatcher::ProjectileArrow>;
using ArrowMoveSystem = MoveSystem<&GameMatcher::ProjectileArrow>;
using RemoveMissArrowSystem = RemoveSystem<&GameMatcher::ProjectileArrow>;

using OnFlaskCreatedReactSystem = OnHomingCreatedReactSystem<&GameMatcher::ProjectileFlask>;
using FlaskMoveSystem = MoveSystem<&GameMatcher::ProjectileFlask>;
using FlaskReachedDistanceReactSystem = BurstSystem<&GameMatcher::ProjectileFlask, Side::Hero>;
using RemoveMissFlaskSystem = RemoveSystem<&GameMatcher::ProjectileFlask>;

using OnFireballCreatedReactSystem = OnStraightCreatedReactSystem<&GameMatcher::ProjectileFireball>;
using FireballMoveSystem = MoveSystem<&GameMatcher::ProjectileFireball>;
using FireballReachedDistanceReactSystem = BurstSystem<&GameMatcher::ProjectileFireball, Side::Enemy>;
using RemoveFireballSystem = RemoveSystem<&GameMatcher::ProjectileFireball>;

using OnGhastSpitCreatedReactSystem = OnStraightCreatedReactSystem<&GameMatcher::ProjectileGhastSpit>;
using GhastSpitMoveSystem = MoveSystem<&GameMatcher::ProjectileGhastSpit>;
using GhastSpitReachedDistanceReactSystem = BurstSystem<&GameMatcher::ProjectileGhastSpit, Side::Hero>;
using RemoveGhastSpitSystem = RemoveSystem<&GameMatcher::ProjectileGhastSpit>;

}  // namespace

// The order lets a projectile be created, get its offset and take its first step in one frame, and
// lets a landing be handled in the frame of the last step. Moving a stage ahead of the one that
// feeds it would delay its work by a frame.
ProjectileSystems::ProjectileSystems(GameContext& game) {
    Add<CreateProjectileReactSystem>(game);

    Add<OnArrowCreatedReactSystem>(game);
    Add<ArrowMoveSystem>(game);
    Add<ArrowReachedDistanceReactSystem>(game);
    Add<RemoveMissArrowSystem>(game);
    Add<DropArrowsOfTheDeadSystem>(game);

    Add<OnFlaskCreatedReactSystem>(game);
    Add<FlaskMoveSystem>(game);
    Add<FlaskReachedDistanceReactSystem>(game);
    Add<RemoveMissFlaskSystem>(game);

    Add<OnFireballCreatedReactSystem>(game);
    Add<FireballMoveSystem>(game);
    Add<FireballReachedDistanceReactSystem>(game);
    Add<RemoveFireballSystem>(game);

    Add<OnGhastSpitCreatedReactSystem>(game);
    Add<GhastSpitMoveSystem>(game);
    Add<GhastSpitReachedDistanceReactSystem>(game);
    Add<RemoveGhastSpitSystem>(game);
}
