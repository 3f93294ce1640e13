#pragma once

#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/skeleton.h"

namespace Engine {

/// The clips of a model's "clips" member, in the file's order, their moves multiplied by `scale`.
std::vector<Clip> ReadClips(const ContentNode& clips, const Skeleton& skeleton, float scale);

}  // namespace Engine
