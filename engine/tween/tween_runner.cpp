/*
 * Keeps timelines in reusable slots and updates them in the order in which they were added. A
 * handle is good only while its serial matches that of its slot. Dead timelines stay in place
 * until FreeDead removes them, which waits for the end of a running Update.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <utility>

#include "engine/app/log.h"
#include "engine/tween/timeline.h"

namespace Engine {

// Defined here because the header only declares Timeline, and destroying the slots needs the whole
// type.
TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Add(std::unique_ptr<Timeline> timeline) {
    if (_freeSlots.empty()) {
        _freeSlots.push_back(static_cast<std::uint32_t>(_slots.size()));
        _slots.emplace_back();
    }
    const std::uint32_t slot = _freeSlots.back();
    _freeSlots.pop_back();
    // Counting up first makes 1 the first serial, which leaves 0 to empty handles.
    _slots[slot] = {std::move(timeline), ++_lastSerial};
    _order.push_back(slot);
    return {slot, _lastSerial};
}

Timeline* TweenRunner::Find(Tween tween) const {
    if (tween._serial == 0 || tween._slot >= _slots.size()) return nullptr;
    const Slot& slot = _slots[tween._slot];
    // The serial must be compared first: a freed slot has serial 0 and a null timeline.
    if (slot.serial != tween._serial || slot.timeline->IsDead() || slot.timeline->Root().IsOrphan()) return nullptr;
    return slot.timeline.get();
}

void TweenRunner::Update(float seconds) {
    _updating = true;
    // The count is taken beforehand, so tweens added by callbacks wait for the next frame.
    for (std::size_t index = 0, count = _order.size(); index < count; ++index) {
        Timeline& timeline = *_slots[_order[index]].timeline;
        if (timeline.IsNested()) continue;
        // Callbacks are guarded one by one. What gets here is a getter or setter, which would fail in every frame.
        bool succeeded = false;
        Guarded([&] {
            timeline.Update(seconds);
            succeeded = true;
        });
        if (!succeeded) timeline.Kill();
    }
    _updating = false;
    FreeDead();
}

void TweenRunner::KillAll() {
    for (const std::uint32_t slot : _order) _slots[slot].timeline->Kill();
    // Freeing during an update would destroy the timeline whose callback is running and shorten
    // the list under the loop.
    if (!_updating) FreeDead();
}

int TweenRunner::Count() const {
    const auto isAlive = [this](std::uint32_t slot) { return !_slots[slot].timeline->IsDead(); };
    return static_cast<int>(std::count_if(_order.begin(), _order.end(), isAlive));
}

void TweenRunner::FreeDead() {
    // Freed only once the lists are in order, because what a callback captured may use tweens as it goes.
    std::vector<std::unique_ptr<Timeline>> dead;
    std::erase_if(_order, [&](std::uint32_t slot) {
        if (!_slots[slot].timeline->IsDead()) return false;
        dead.push_back(std::exchange(_slots[slot], {}).timeline);
        _freeSlots.push_back(slot);
        return true;
    });
}

}  // namespace Engine
