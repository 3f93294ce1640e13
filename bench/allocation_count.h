#pragma once

#include <cstddef>

/// How often the calling thread has asked `operator new` for memory.
std::size_t AllocationCount();
