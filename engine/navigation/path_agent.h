#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/vector.h"
#include "engine/navigation/avoidance_controller.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/walkable_surface.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/cache_line.h"

namespace Engine {

class Navigation;

/// Walks its object over the walkable surface to a destination, in the fixed step, facing the way it goes.
/// The transform is the truth: whoever else moves the object only gives the agent a new start.
/// While disabled it accepts every call, reports no velocity and leaves the transform alone.
class alignas(kCacheLine) PathAgent final : public Behaviour {
public:
    /// The room it keeps from other agents. Walls are passed at the same distance by all.
    /// It opens the agent's second cache line, which in the browser, whose behaviours are shorter, it would not do of
    /// itself.
    alignas(kCacheLine) float radius = 0.3f;
    /// How near to the end of its way it counts as having reached it. It walks the rest all the same.
    float endReachedDistance = 0.2f;
    /// Holds it where it stands, keeping its destination.
    bool isStopped = false;

    /// Infinitely far, and so unlike any point, until one is set.
    [[nodiscard]] Vector3 Destination() const { return _destination; }
    /// The way is planned at the next step. An unwalkable point means the nearest walkable one.
    void SetDestination(Vector3 destination);
    /// Plans the way now.
    void SearchPath();
    /// Whether it stands near the end of its way at this moment; false while it has no destination.
    [[nodiscard]] bool ReachedDestination() const;
    [[nodiscard]] Vector3 Velocity() const { return isStopped ? Vector3() : _velocity.AtHeight(0); }

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AvoidanceController;
    friend class Navigation;
    /// Holds each copy of state kept elsewhere against what it copies. The tests define it.
    friend struct PathAgentCopies;
    struct Layout;
    static constexpr float kNowhere = std::numeric_limits<float>::infinity();

    void Step(Navigation& navigation, float seconds);
    void Plan(const WalkableSurface& surface);
    void CheckCourse(const WalkableSurface& surface);
    void ChooseDodge(const Crowd& crowd, float seconds);
    void Walk(const WalkableSurface& surface, float seconds);
    void ChangeCourse(Flat heading, float distance, float seconds);
    void PassCorner();
    void FaceHeading(float seconds);
    /// Ends the walk: it stands, and forgets its speed and how it was dodging.
    void Halt();

    [[nodiscard]] bool HasDestination() const { return _hasDestination; }
    [[nodiscard]] bool HasArrived() const { return _arrived; }
    [[nodiscard]] bool IsOnLastLeg() const { return _corner + 1 == _corners.size(); }
    [[nodiscard]] bool Avoids() const { return _avoids; }
    [[nodiscard]] SceneObject& Transform() const { return *_transform; }
    /// Takes up the state of its avoidance controller.
    void ReadAvoidance();
    [[nodiscard]] CrowdMember AsCrowdMember() const;

    // The fields lie by cache lines. What others read of it in every frame (the crowd, and whoever asks for its
    // velocity or whether it has arrived), and all that a step reads of an agent that stands, shares the line of the
    // public fields above, up to `_surfaceRevision`; with the address of its object among them, no other line of an
    // agent that stands is read. `Layout`, below the class, checks it.
    /// A copy of whether its avoidance controller is live.
    bool _avoids = false;
    bool _hasDestination = false;
    bool _arrived = true;  // at the end of its way
    bool _needsPlan = false;
    bool _strayed = false;
    bool _halted = true;                // since the last `Halt`, which so need not be repeated
    SceneObject* _transform = nullptr;  // its object, whose pose it reads and moves
    /// A copy of its avoidance controller's layer.
    int _avoidanceLayer = 0;
    std::uint32_t _id = 0;  // its object's
    Flat _velocity;
    Flat _end;     // where the way ends
    Flat _leftAt;  // where this agent last put or found the transform
    unsigned _surfaceRevision = 0;

    // The way.
    std::vector<Flat> _corners;
    std::uint32_t _corner = 0;  // the one it is making for
    SurfacePlace _place;
    float _closestToCorner = kNowhere;
    /// A copy of the layers that its avoidance controller avoids.
    int _avoidedLayers = 0;
    float _secondsBalked = 0;

public:
    // How it walks.
    /// Metres a second.
    float maxSpeed = 3.5f;
    /// Metres a second squared, for braking too; 0 is no limit.
    float acceleration = 20;
    /// Degrees a second.
    float rotationSpeed = 360;

private:
    // The walk.
    Flat _heading;
    float _speed = 0;
    Dodge _dodge;
    float _swerve = 0;  // radians; follows the dodge's angle smoothly
    float _secondsHoldingCourse = 0;
    /// A copy of the corner it is making for, so that a walk leaves the way's own memory alone.
    Flat _towards;

    // Read when it is given a destination or plans its way.
    Ref<AvoidanceController> _avoidance;
    Vector3 _destination{kNowhere, kNowhere, kNowhere};
    Flat _goal;  // the destination, and a hair beyond
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // see `IsOnOneLine`
struct PathAgent::Layout {
    static_assert(IsOnOneLine(offsetof(PathAgent, radius), offsetof(PathAgent, _surfaceRevision) + sizeof(unsigned)));
};
#pragma GCC diagnostic pop

}  // namespace Engine
