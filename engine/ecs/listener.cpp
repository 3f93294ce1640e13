#include "engine/ecs/listener.h"

#include <algorithm>

namespace Engine {

void AnyListenerList::Append(AnyListener listener) {
    // Short-lived views listen to entities that last the whole run, and seldom say goodbye.
    std::erase_if(_listeners, [](const AnyListener& held) { return held.Get() == nullptr; });
    _listeners.push_back(listener);
}

void AnyListenerList::RemoveFirst(AnyListener listener) {
    const auto found = std::find_if(_listeners.begin(), _listeners.end(),
                                    [&](const AnyListener& each) { return each.Get() == listener.Get(); });
    if (found != _listeners.end()) _listeners.erase(found);
}

AnyListener AnyListenerList::TakeFirst() {
    const AnyListener first = _listeners.front();
    _listeners.erase(_listeners.begin());
    return first;
}

}  // namespace Engine
