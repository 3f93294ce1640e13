#pragma once

// What nearly every system and view needs. It is precompiled, so including it costs nothing.

#include <fmt/format.h>

#include "engine/app/log.h"
#include "engine/app/time.h"
#include "engine/content/fields.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/configs/configs_catalog.h"
#include "game/core/dbg.h"
#include "game/core/entities.h"
#include "game/core/instance_heap.h"
#include "game/core/mono_beh_adv.h"
