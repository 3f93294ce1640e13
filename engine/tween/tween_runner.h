#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_handle.h"

namespace Engine {

class Timeline;

/// Owns every tween and plays them, oldest first. Reached as `Service<TweenRunner>()`.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();

    Tween Add(std::unique_ptr<Timeline> timeline);

    /// Null for an empty handle and for a tween that is over or whose owner is destroyed.
    [[nodiscard]] Timeline* Find(Tween tween) const;

    /// One frame. A tween made by a callback first moves in the next.
    void Update(float seconds);

    /// Kills every tween without completing it.
    void KillAll();
    void OnApplicationEnd() { KillAll(); }

    /// Tweens that exist, with the paused, the kept and the steps of sequences.
    [[nodiscard]] int Count() const;

private:
    struct Slot {
        std::unique_ptr<Timeline> timeline;
        std::uint32_t serial = 0;
    };

    void FreeDead();

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _order;  // the slots in use, oldest first
    std::uint32_t _lastSerial = 0;
    bool _updating = false;
};

}  // namespace Engine
