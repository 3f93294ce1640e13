#pragma once

// All that a system or a view needs to work with entities; docs/entities.md is the guide.

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/system.h"
#include "game/core/engine_names.h"
#include "generated/contexts.h"
