#pragma once

#include <functional>
#include <vector>

namespace Engine {

/// Runs callbacks between frames, on the unscaled clock, never inside the call that asks for them.
class Scheduler {
public:
    /// Callbacks due in one frame run in the order in which they were asked for.
    void After(double seconds, std::function<void()> callback);
    void NextFrame(std::function<void()> callback) { After(0.0, std::move(callback)); }

    void RunDue();
    void OnApplicationEnd() { _waiting.clear(); }

private:
    struct Entry {
        double due;
        std::function<void()> callback;
    };

    std::vector<Entry> _waiting;
};

}  // namespace Engine
