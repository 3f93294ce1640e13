#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// A list of callbacks, called in the order in which they were added.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// Returns the ticket that `Remove` takes.
    int Add(Callback callback) {
        _callbacks.emplace_back(++_lastTicket, std::move(callback));
        return _lastTicket;
    }

    void Remove(int ticket) {
        std::erase_if(_callbacks, [ticket](const auto& entry) { return entry.first == ticket; });
    }

    void Clear() { _callbacks.clear(); }

    /// Calls the list as it is now, whatever the callbacks add or remove.
    void operator()(Args... args) const {
        const auto callbacks = _callbacks;
        for (const auto& entry : callbacks) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Callback>> _callbacks;
    int _lastTicket = 0;
};

}  // namespace Engine
