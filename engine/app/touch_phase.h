/*
 * Names the stages of a touch, from beginning to end or cancellation.
 */
#pragma once

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace Engine
