#pragma once

#include <string_view>

#include "engine/content/content_node.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// The object that a path like "Body/Hand" names, seen from `start`. The first name is the nearest object so named:
/// among the descendants of `start`, else of its parent, and so on upwards. Each further name is the nearest
/// descendant; "." stays and ".." goes up. `blamed` is reported if there is none.
SceneObject& FollowPath(SceneObject& start, std::string_view path, const ContentNode& blamed);

}  // namespace Engine
