#pragma once

namespace Engine {}

// The game is written in the engine's vocabulary throughout, so it names the engine's types without their namespace.
using namespace Engine;
