#pragma once

#include <vector>

#include "engine/content/content_node.h"
#include "engine/math/pose.h"

namespace Engine {

/// Where the copies of a child stand, relative to where the child itself would: one for each entry of its "at",
/// "row", "grid" or "scatter". Nothing if it has none of them.
std::optional<std::vector<Pose>> ReadPlacements(const ContentNode& child);

}  // namespace Engine
