#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "game/core/engine_names.h"

/// Geometry and searches that the rules share. "Flat" means on the ground plane, whatever the heights. A range
/// includes its edge; an area does not.
namespace GameTools {

constexpr float GetFlatSqrDistance(Vector3 source, Vector3 target) {
    const Vector3 d = source - target;
    return d.x * d.x + d.z * d.z;
}

constexpr bool IsInFlatRange(Vector3 source, Vector3 target, float range) {
    return GetFlatSqrDistance(source, target) <= range * range;
}

/// `sqrDistance` is set whatever the answer.
constexpr bool IsInRange(Vector3 source, Vector3 target, float range, float& sqrDistance) {
    sqrDistance = (source - target).SqrMagnitude();
    return sqrDistance <= range * range;
}

constexpr bool IsInRange(Vector3 source, Vector3 target, float range) {
    return (source - target).SqrMagnitude() <= range * range;
}

constexpr bool IsInFlatArea(Vector3 source, const Bounds& area) {
    const Vector3 min = area.Min();
    const Vector3 max = area.Max();
    return min.x < source.x && source.x < max.x && min.z < source.z && source.z < max.z;
}

constexpr bool IsInArea(Vector3 source, const Bounds& area) {
    return IsInFlatArea(source, area) && area.Min().y < source.y && source.y < area.Max().y;
}

/// The point `offset` short of `target`, coming from `source`. It lies behind `source` when that is nearer already,
/// and is `source` itself when the two coincide.
Vector3 GetOffsetPosition(Vector3 source, Vector3 target, float offset);

/// The level rotation that faces from the target towards the source: its owner has its back to the target.
Quaternion LookAtTarget(Vector3 sourcePosition, Vector3 targetPosition);

/// The smallest box around the points. Without points its centre is not a number.
Bounds GetBoundsOfPoints(std::span<const Vector3> points);

/// The highest of the layers 0 to 30 in the mask; 0 if it is empty or holds layer 31.
int GetLayerIndexFromLayerMask(LayerMask layerMask);

/// The channels as they would be written in code, such as "1f, 0.5f, 0f, 1f".
std::string RGBAToStringFromColor(Color color);

/// Appends the `T` of every descendant, active or not, parents before their children. `transform` itself is not
/// looked at.
template <class T>
void FindComponentsInParent(const SceneObject& transform, std::vector<Ref<T>>& components) {
    for (const SceneObject* child : transform.Children()) {
        if (T* found = child->Find<T>()) components.emplace_back(found);
        FindComponentsInParent(*child, components);
    }
}

/// Finds the first `T` on `transform` or below it, active or not; `component` is null when there is none.
template <class T>
bool GetFirstComponent(const SceneObject& transform, T*& component) {
    component = transform.FindInChildren<T>(Search::IncludeInactive);
    return component != nullptr;
}

/// The first item for each distinct key, in their order. Meant for short lists.
template <class T, class Property>
std::vector<T> DistinctBy(const std::vector<T>& items, Property property) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<Property&, const T&>>> keys;
    std::vector<T> firsts;
    for (const T& item : items) {
        auto key = std::invoke(property, item);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(std::move(key));
        firsts.push_back(item);
    }
    return firsts;
}

/// An enumeration that names its values 0, 1, 2... with `EnumNames`, as content needs it to.
template <class T>
concept NamedEnum = std::is_enum_v<T> &&(!EnumNames(T{}).empty());

template <NamedEnum T>
constexpr int GetMinIndexOfEnum() {
    return 0;
}

template <NamedEnum T>
constexpr int GetMaxIndexOfEnum() {
    return static_cast<int>(EnumNames(T{}).size()) - 1;
}

namespace Bezier {

/// The point at `t`, clamped to 0..1, of the curve from `p0` to `p2` that bends towards `p1`.
Vector3 QuadraticBezierCurvePoint(Vector3 p0, Vector3 p1, Vector3 p2, float t);

/// The point at `t` of a projectile's arc. Its control point stands `handleRatio` of the way along, at a world height
/// that grows with the square of the distance, so a short shot between two high points dips.
Vector3 QuadraticBezierCurvePoint(Vector3 originPoint, Vector3 targetPoint, float handleRatio, float t);

/// The curve as a line of `numPoints` segments, four at least, with both ends.
std::vector<Vector3> QuadraticBezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, int numPoints);

}  // namespace Bezier
}  // namespace GameTools
