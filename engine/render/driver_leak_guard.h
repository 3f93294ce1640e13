#pragma once

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine {

/// The graphics driver never frees what it allocates for a context. While a guard lives, the leak checker looks away.
class DriverLeakGuard {
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler _disabler;
#endif
};

}  // namespace Engine
