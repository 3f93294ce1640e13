#pragma once

#include <optional>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

/// Where interface objects are. Nothing is laid out frame by frame: a change moves what hangs on it at once, and
/// drawing, touches and these questions catch up with the rest.
namespace Engine {

/// The rectangle of any interface object, in its own space.
Rect LocalRectOf(const SceneObject& object);

/// Brings the poses of `root` and of all below it up to date.
void LayOut(SceneObject& root);

/// A pixel of the screen in the space of an object of a screen canvas; nothing if the pose has no width or height.
std::optional<Vector2> ToLocalPlane(const Pose& pose, Vector2 screenPoint);

/// The pixels that an object of a screen canvas covers, cut to the screen. Nothing if it cannot be seen: inactive,
/// faded out by a group, scaled to zero or off screen.
std::optional<Rect> VisibleScreenRect(SceneObject& object);
/// The same for the first visible object of that name.
std::optional<Rect> VisibleScreenRect(std::string_view name);

}  // namespace Engine
