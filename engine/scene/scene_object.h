#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/pose.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/cache_line.h"
#include "engine/scene/layers.h"
#include "engine/scene/slot_pool.h"

namespace Engine {

namespace Detail {

SlotPools& SceneObjectSlots();

}  // namespace Detail

/// Whether a search looks at inactive objects too.
enum class Search { ActiveOnly, IncludeInactive };

/// A node of the scene: a name, a pose, behaviours and children. Its parent owns it; everyone else holds a `Ref`.
class SceneObject final : public Trackable {
public:
    /// Makes an empty, active object in the scene, at the origin of `parent` or of the world.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    /// An object outside the scene, such as a template. Its behaviours sleep.
    explicit SceneObject(std::string name) : _name(std::move(name)) {}
    ~SceneObject();

    /// Objects lie together, in the order in which they were made.
    static void* operator new(std::size_t size) { return Detail::SceneObjectSlots().Take(size); }
    static void operator delete(void* slot, std::size_t size) { Detail::SceneObjectSlots().Give(slot, size); }

    /// Counts from 1 and is never reused in a run; 0 outside the scene.
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    /// Frees the object and its descendants at the end of the frame. Asking twice is harmless.
    void Destroy();
    /// Frees them now. It is for authoring tools: during a frame, others may still be using the object.
    void DestroyImmediately();
    /// True once this object or an ancestor awaits destruction.
    bool IsDestroyed() const;

    // The hierarchy. Child order is stable.
    SceneObject* Parent() const { return _parent; }
    std::span<SceneObject* const> Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    /// The nearest descendant of that name, or null.
    SceneObject* FindDescendant(std::string_view name) const;
    /// Makes this the last child of `parent`, or a root. Either the world pose or the local pose is kept.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    void MoveToFirstSibling();
    /// Appends a child to a tree that is being built outside the scene.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    /// Takes such a tree apart again.
    std::vector<std::unique_ptr<SceneObject>> TakeChildren();

    // The pose relative to the parent.
    const Pose& LocalPose() const { return _local; }
    Vector3 LocalPosition() const { return _local.position; }
    Quaternion LocalRotation() const { return _local.rotation; }
    Vector3 LocalEulerAngles() const { return _local.rotation.EulerAngles(); }
    Vector3 LocalScale() const { return _local.scale; }
    void SetLocalPose(const Pose& pose);
    void SetLocalPosition(Vector3 position) { SetLocalPose({position, _local.rotation, _local.scale}); }
    void SetLocalRotation(Quaternion rotation) { SetLocalPose({_local.position, rotation, _local.scale}); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
    void SetLocalScale(Vector3 scale) { SetLocalPose({_local.position, _local.rotation, scale}); }

    // The pose in the world.
    const Pose& WorldPose() const {
        if (_worldStale) RefreshWorldPose();
        return _world;
    }
    Vector3 Position() const { return WorldPose().position; }
    Quaternion Rotation() const { return WorldPose().rotation; }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 TransformPoint(Vector3 local) const { return WorldPose().TransformPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldPose().InverseTransformPoint(world); }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    /// Faces `point`; keeps the rotation when standing on it.
    void LookAt(Vector3 point);

    // Behaviours, in the order in which they were added. `T` may be a base class or an interface.
    std::span<const std::unique_ptr<Behaviour>> Behaviours() const { return _behaviours; }
    /// In the scene, the behaviour wakes at once.
    Behaviour& Add(const BehaviourType& type);
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(Detail::behaviourType<T>));
    }

    /// For authoring tools, as `DestroyImmediately` is.
    void RemoveImmediately(Behaviour& behaviour);

    template <class T>
    T* Find() const {
        for (const auto& behaviour : _behaviours) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
        }
        return nullptr;
    }

    /// Like `Find`, but throws if there is none.
    template <class T>
    T& Get() const {
        T* found = Find<T>();
        if (!found) ThrowMissingBehaviour();
        return *found;
    }

    /// Looks at this object, then its ancestors.
    template <class T>
    T* FindInParents() const {
        T* found = Find<T>();
        return found || !_parent ? found : _parent->FindInParents<T>();
    }

    /// Looks at this object, whether active or not, then at its descendants, depth first.
    template <class T>
    T* FindInChildren(Search search = Search::ActiveOnly) const {
        if (T* found = Find<T>()) return found;
        for (const SceneObject* child : _children) {
            if (T* found = child->IsSearched(search) ? child->FindInChildren<T>(search) : nullptr) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        for (Behaviour* behaviour : BehavioursInChildren(search)) {
            if (auto* match = dynamic_cast<T*>(behaviour)) found.push_back(match);
        }
        return found;
    }

    /// The behaviours of this object and of its descendants, depth first.
    std::vector<Behaviour*> BehavioursInChildren(Search search) const;

private:
    friend class Scene;
    struct Layout;

    bool IsSearched(Search search) const { return !_destroyed && (_activeSelf || search == Search::IncludeInactive); }
    void CollectBehaviours(Search search, std::vector<Behaviour*>& found) const;
    void RefreshWorldPose() const;
    void MarkWorldStale();
    void RefreshActivity();
    std::vector<SceneObject*>& Siblings() const;
    [[noreturn]] void ThrowMissingBehaviour() const;

    // What a frame reads of most objects, their place in the world and whether they are active, up to `_destroyed`,
    // fills the first cache line of their slot. On the desktop an object is a whole number of lines, so each slot
    // starts on one; in the browser, whose pointers are 4 bytes, it is not, and those bytes may straddle two lines.
    mutable Pose _world;
    /// When set, it is set on every descendant too.
    mutable bool _worldStale = true;
    /// When set, every child's `_worldStale` is set.
    bool _childrenStale = false;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    SceneObject* _parent = nullptr;
    Pose _local;
    int _id = 0;
    int _layer = Layers::kDefault;
    /// Owned.
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
    std::string _name;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // see `IsOnOneLine`
struct SceneObject::Layout {
    static_assert(offsetof(SceneObject, _destroyed) + sizeof(bool) <= kCacheLine);
    static_assert(sizeof(void*) < 8 || sizeof(SceneObject) % kCacheLine == 0);
};
#pragma GCC diagnostic pop

/// Copies a template or a live object into the scene, under `parent` with the original's local pose. References
/// inside the copied tree point at the copy.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
/// The same, placed in the world before it wakes.
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);

}  // namespace Engine
