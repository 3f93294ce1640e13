#pragma once

#include <deque>
#include <vector>

#include "engine/tween/timeline.h"

namespace Engine {

/// A timeline of other timelines, callbacks and waits.
class SequenceTimeline final : public Timeline {
public:
    SequenceTimeline() : Timeline(0) {}

    void Append(Timeline& child);
    void Join(Timeline& child);
    void AppendWait(double seconds);
    void AppendCall(Tween::Callback callback);

    void Kill() override;
    [[nodiscard]] bool IsOrphan() const override;

private:
    /// Either a child, which the runner owns, or a callback.
    struct Step {
        double start = 0;
        Timeline* child = nullptr;
        Tween::Callback callback;
        bool called = false;
    };

    bool Advance(double fraction) override;
    void Retreat(double fraction) override;

    std::deque<Step> _steps;  // by start; a deque, so that a callback may add steps while it runs
    std::vector<Timeline*> _children;
    double _lastStart = 0;
};

}  // namespace Engine
