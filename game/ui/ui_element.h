#pragma once

#include "game/core/prelude.h"

/// A part of the interface that is no screen. The root schema lists these, and they are bound at the start.
class UIElement : public MonoBehAdvUi {};
