/*
 * Tells the wall-clock time, simulated or the machine's.
 */
#include "engine/app/time.h"

#include <chrono>

namespace Engine {

DateTime Time::WallClock() {
    const Clocks& clocks = Service<Clocks>();
    // With 90 unscaled seconds gone, this is the start plus 900,000,000 ticks.
    if (clocks.simulated) return clocks.simulatedStart.PlusSeconds(clocks.unscaledTime);
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    return {std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count()};
}

}  // namespace Engine
