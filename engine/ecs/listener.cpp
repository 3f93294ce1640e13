#include "engine/ecs/listener.h"

namespace Engine {

void AnyListenerList::Append(AnyListener listener) {
    // Short-lived views listen to entities that last the whole run, and seldom say goodbye.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        if (At(i).Get() != nullptr) At(kept++) = At(i);
    }
    Truncate(kept);

    if (_hasFirst) {
        _rest.push_back(listener);
    } else {
        _first = listener;
        _hasFirst = true;
    }
}

void AnyListenerList::RemoveFirst(AnyListener listener) {
    for (std::size_t i = 0; i < size(); ++i) {
        if (At(i).Get() == listener.Get()) return Erase(i);
    }
}

AnyListener AnyListenerList::TakeFirst() {
    const AnyListener first = _first;
    Erase(0);
    return first;
}

void AnyListenerList::CopyTo(std::vector<AnyListener>& copy) const {
    copy.clear();
    if (!_hasFirst) return;
    copy.push_back(_first);
    copy.insert(copy.end(), _rest.begin(), _rest.end());
}

void AnyListenerList::Erase(std::size_t index) {
    for (std::size_t i = index; i + 1 < size(); ++i) At(i) = At(i + 1);
    Truncate(size() - 1);
}

void AnyListenerList::Truncate(std::size_t size) {
    _hasFirst = size > 0;
    _rest.resize(size > 0 ? size - 1 : 0);
}

}  // namespace Engine
