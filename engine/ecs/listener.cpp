/*
 * Keeps weak references to listeners in order, the first inside the list itself and the rest in a
 * vector made on first need. Adding compacts away those whose owner is gone; removal shifts the
 * later ones up, so the order holds.
 */
#include "engine/ecs/listener.h"

namespace Engine {

AnyListenerList& AnyListenerList::operator=(const AnyListenerList& other) {
    if (this == &other) return *this;
    _first = other._first;
    if (other._rest && !other._rest->empty()) {
        if (!_rest) _rest = std::make_unique<std::vector<AnyListener>>();
        *_rest = *other._rest;
    } else if (_rest) {
        _rest->clear();
    }
    return *this;
}

void AnyListenerList::Append(AnyListener listener) {
    // Short-lived views listen to entities that last the whole run, and seldom say goodbye.
    std::size_t kept = 0;
    // `kept` never passes `i`, so survivors move down in place: with the second of three gone, the
    // third takes index 1.
    for (std::size_t i = 0; i < size(); ++i) {
        if (At(i).Get() != nullptr) At(kept++) = At(i);
    }
    Truncate(kept);
    if (listener.Get() == nullptr) return;

    if (IsEmpty(_first)) {
        _first = listener;
        return;
    }
    if (!_rest) _rest = std::make_unique<std::vector<AnyListener>>();
    _rest->push_back(listener);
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

// Needs an index below size(), as on an empty list size() - 1 would wrap around.
void AnyListenerList::Erase(std::size_t index) {
    for (std::size_t i = index; i + 1 < size(); ++i) At(i) = At(i + 1);
    Truncate(size() - 1);
}

void AnyListenerList::Truncate(std::size_t size) {
    if (size == 0) _first = {};
    if (_rest) _rest->resize(size > 0 ? size - 1 : 0);
}

}  // namespace Engine
