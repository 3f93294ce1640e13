#pragma once

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

/// The behaviours of one kind that have signed in, oldest first: usually `Service<Roster<T>>()`, joined in `OnEnable`
/// and left in `OnDisable`.
template <class T>
class Roster {
public:
    void Add(T& member) {
        if (!_slots.emplace(&member, _members.size()).second) return;
        _members.push_back(&member);
        ++_revision;
    }

    void Remove(T& member) {
        const auto slot = _slots.find(&member);
        if (slot == _slots.end()) return;
        _members[slot->second] = nullptr;
        _slots.erase(slot);
        ++_revision;
        if (_members.size() > 2 * _slots.size() + kSpareSlots) CloseGaps();
    }

    /// Good until the next `Add` or `Remove`.
    std::span<T* const> Members() {
        if (_members.size() != _slots.size()) CloseGaps();
        return _members;
    }

    /// Changes whenever the members do.
    unsigned Revision() const { return _revision; }

private:
    static constexpr std::size_t kSpareSlots = 64;

    void CloseGaps() {
        const auto firstGap =
            static_cast<std::size_t>(std::find(_members.begin(), _members.end(), nullptr) - _members.begin());
        std::erase(_members, nullptr);
        for (std::size_t slot = firstGap; slot < _members.size(); ++slot) _slots[_members[slot]] = slot;
    }

    std::vector<T*> _members;
    std::unordered_map<const T*, std::size_t> _slots;
    unsigned _revision = 0;
};

}  // namespace Engine
