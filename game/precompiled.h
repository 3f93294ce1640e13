#pragma once

#include "engine/precompiled.h"
#include "game/core/entities.h"
