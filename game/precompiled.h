#pragma once

#include "engine/precompiled.h"
#include "game/core/prelude.h"
