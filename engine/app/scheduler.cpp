/*
 * Keeps callbacks with their due times in one list, in the order of asking, and runs those whose
 * time has come.
 */
#include "engine/app/scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/app/log.h"
#include "engine/app/time.h"
#include "engine/content/content_node.h"

namespace Engine {

void Scheduler::After(double seconds, std::function<void()> callback) {
    _waiting.push_back({Service<Clocks>().unscaledTime + seconds, std::move(callback)});
}

void Scheduler::RunDue() {
    const auto isLater = [now = Service<Clocks>().unscaledTime](const Entry& entry) { return entry.due > now; };
    if (std::all_of(_waiting.begin(), _waiting.end(), isLater)) return;

    // Stable, so both parts keep their order: at time 3, dues of 1, 5 and 2 leave 5 waiting and
    // run 1, then 2.
    const auto firstDue = std::stable_partition(_waiting.begin(), _waiting.end(), isLater);
    // Taken out before any runs, since a callback may add to the list; what it adds waits for the
    // next call.
    const std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(_waiting.end()));
    _waiting.erase(firstDue, _waiting.end());
    for (const Entry& entry : due) {
        try {
            entry.callback();
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
}

}  // namespace Engine
