/*
 * Stamps each segment with its end in game time, for a later sweep to compare.
 */
#include "engine/app/debug_draw.h"

#include "engine/app/time.h"

namespace Engine {

void DebugDraw::Line(Vector3 from, Vector3 to, Color color, float duration) {
    _segments.push_back({from, to, color, Time::Now() + duration});
}

void DebugDraw::DropExpired() {
    // A segment whose end equals the present time stays.
    std::erase_if(_segments, [now = Time::Now()](const Segment& segment) { return segment.until < now; });
}

}  // namespace Engine
