#pragma once

#include <type_traits>

#include "engine/scene/scene_object.h"

namespace Engine {

/// A tree outside the scene to make copies of. `T` is the behaviour on its root, or `SceneObject` for any tree.
template <class T = SceneObject>
class Template {
public:
    Template() = default;
    explicit Template(Ref<T> prototype) : _prototype(prototype) {}
    /// A template of a class is one of its bases too.
    template <std::derived_from<T> U>
    Template(const Template<U>& other) : _prototype(other._prototype) {}

    explicit operator bool() const { return static_cast<bool>(_prototype); }
    /// The template's own values.
    const T& operator*() const { return *_prototype; }
    const T* operator->() const { return &*_prototype; }
    bool operator==(const Template&) const = default;

    T& Instantiate(SceneObject* parent = nullptr) const { return Pick(Engine::Instantiate(Root(), parent)); }
    T& Instantiate(Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) const {
        return Pick(Engine::Instantiate(Root(), position, rotation, parent));
    }

    const SceneObject& Root() const {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return *_prototype;
        } else {
            return _prototype->Object();
        }
    }

private:
    template <class>
    friend class Template;

    static T& Pick(SceneObject& root) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return root;
        } else {
            return root.Get<T>();
        }
    }

    Ref<T> _prototype;
};

}  // namespace Engine
