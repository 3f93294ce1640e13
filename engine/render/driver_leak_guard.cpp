#include "engine/render/driver_leak_guard.h"

#ifdef __SANITIZE_ADDRESS__
// The graphics driver is loaded while the program runs and keeps thread-local storage of its own. Following that
// storage, the leak checker can meet a stale entry of it when it stops the threads at exit, and dies there, after
// every test has passed. Nothing of ours is held only there, so the checker leaves it alone.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
