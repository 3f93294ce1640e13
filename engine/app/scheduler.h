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

    /// What a callback throws is logged, and the rest go on, but for a `ContentError`: content is read once, so what
    /// cannot be loaded now never can be in this run. That is thrown on, and the callbacks after it are dropped.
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
