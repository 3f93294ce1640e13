#pragma once

#include <deque>
#include <string>
#include <utility>

#include "engine/scene/template.h"

namespace Core::PoolService {

/// Reuses instances of a scene object or behaviour class, which it keeps under one named object. Switching them on and
/// off is left to the caller.
template <class T>
class Pool {
public:
    explicit Pool(std::string poolName) : _poolParent(Engine::SceneObject::Create(std::move(poolName))) {}

    /// The instance that was released longest ago, just as it was left, or else a copy of `original`.
    T& Instantiate(const Engine::Template<T>& original) {
        if (_content.empty()) return original.Instantiate(&*_poolParent);
        const Engine::Ref<T> reused = _content.front();
        _content.pop_front();
        return *reused;
    }

    void Release(T& poolObject) { _content.emplace_back(poolObject); }

private:
    std::deque<Engine::Ref<T>> _content;
    Engine::Ref<Engine::SceneObject> _poolParent;
};

}  // namespace Core::PoolService
