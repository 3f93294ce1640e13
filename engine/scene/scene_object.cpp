/*
 * Keeps each node's place in its tree, its activity and its pose, and copies whole trees. An id of
 * 0 marks a node outside the scene: it stays inactive, and its behaviours wait for `Scene::Adopt`
 * to wake them. Activity is pushed down the tree as soon as it changes, while world poses are only
 * marked stale and worked out when read. Copies are built outside the scene, completed, and then
 * adopted like any other tree.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/content/fields.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

using BehaviourPairs = std::vector<std::pair<Behaviour*, Behaviour*>>;

/// The kind of life of a copied tree's root. Systems walk the roots of copies, such as the units, and read each one's
/// life through a reference: together, they fill lines of the table.
const char kCopiedRoot = 0;

// Builds the nodes and behaviours without their fields, and notes each original with its twin. The
// twins do not wake, as the copy has no id yet. `kind` applies to this node's own life alone:
// children are given null, and `Add` sets the kind for behaviours.
std::unique_ptr<SceneObject> CopyStructure(const SceneObject& original, const void* kind, CopyMap& copies,
                                           BehaviourPairs& behaviours) {
    std::unique_ptr<SceneObject> copy;
    {
        const LifeKindScope scope(kind);
        copy = std::make_unique<SceneObject>(original.Name());
    }
    copy->SetLocalPose(original.LocalPose());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.IsActiveSelf());
    copies.Add(original, *copy);
    for (const auto& behaviour : original.Behaviours()) {
        Behaviour& twin = copy->Add(behaviour->GetType());
        twin.SetEnabled(behaviour->IsEnabled());
        copies.Add(*behaviour, twin);
        behaviours.emplace_back(behaviour.get(), &twin);
    }
    for (const SceneObject* child : original.Children())
        copy->AddChild(CopyStructure(*child, nullptr, copies, behaviours));
    return copy;
}

std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) {
    CopyMap copies;
    BehaviourPairs behaviours;
    std::unique_ptr<SceneObject> copy = CopyStructure(original, &kCopiedRoot, copies, behaviours);
    // Fields wait until the whole tree stands, since a field of the first behaviour may refer to
    // an object or behaviour made last, which `copies` must already know.
    for (const auto& [from, to] : behaviours) CopyFields(*from, *to, copies);
    return copy;
}

}  // namespace

SlotPools& Detail::SceneObjectSlots() {
    // Never destroyed, as the behaviours' pools are.
    static SlotPools& pools = *new SlotPools;
    return pools;
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return Service<Scene>().Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// Frees the subtree only. It neither calls hooks nor unlinks this object from its parent, so a
// live object has to go through `Scene::Free`, which does both first.
SceneObject::~SceneObject() {
    for (SceneObject* child : _children) delete child;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetActive(bool active) {
    _activeSelf = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    const bool active = _id != 0 && _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // A node whose state is unchanged ends the walk, since its descendants depend on it and not on
    // what lies above. A child switched on under an inactive parent stops here too; its
    // `_activeSelf` is kept, and takes effect when the parent's own change reaches it.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    // By index, since a hook may add behaviours and children.
    for (std::size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->RefreshLiveness();
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActivity();
}

void SceneObject::Destroy() {
    if (_id == 0) throw std::logic_error("\"" + Path() + "\" is a template and cannot be destroyed");
    if (!std::exchange(_destroyed, true)) Service<Scene>()._destroyed.emplace_back(this);
}

void SceneObject::DestroyImmediately() {
    // Turns templates away, and marks the object so that scene searches skip it while its hooks
    // run. The entry this queues is empty by the time `FreeDestroyed` comes to it.
    Destroy();
    Service<Scene>().Free(*this);
}

bool SceneObject::IsDestroyed() const {
    return _destroyed || (_parent && _parent->IsDestroyed());
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    std::vector<SceneObject*> queue = _children;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SceneObject* object = queue[i];
        if (object->_name == name) return object;
        queue.insert(queue.end(), object->_children.begin(), object->_children.end());
    }
    return nullptr;
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : Service<Scene>()._roots;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    if (_id == 0 || (parent && parent->_id == 0)) throw std::logic_error("A template cannot be re-parented");
    for (const SceneObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) throw std::logic_error("\"" + Path() + "\" cannot be its own ancestor");
    }
    if (keepWorldPose) {
        // Both poses are read while the old parent still holds. For an object at x = 5 and an
        // unturned, unscaled parent at x = 2, the new local x is 3.
        const Pose world = WorldPose();
        const Pose frame = parent ? parent->WorldPose() : Pose{};
        _local = {frame.InverseTransformPoint(world.position), (frame.rotation.Inverse() * world.rotation).Normalized(),
                  frame.Unscale(world.scale)};
    }
    // `Siblings` goes by `_parent`, so the old list must be left before that changes, and the new
    // one joined after.
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    MarkWorldStale();
    RefreshActivity();
}

void SceneObject::MoveToFirstSibling() {
    std::vector<SceneObject*>& siblings = Siblings();
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    std::rotate(siblings.begin(), self, self + 1);
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    child->_parent = this;
    // The parent's `_childrenStale` may be set already, which promises that every child is stale,
    // so a newcomer has to be stale as well.
    child->MarkWorldStale();
    return *_children.emplace_back(child.release());
}

std::vector<std::unique_ptr<SceneObject>> SceneObject::TakeChildren() {
    std::vector<std::unique_ptr<SceneObject>> children;
    // The list is emptied as it is taken, so the destructor here no longer frees children that the
    // caller now owns.
    for (SceneObject* child : std::exchange(_children, {})) {
        child->_parent = nullptr;
        child->MarkWorldStale();
        children.emplace_back(child);
    }
    return children;
}

void SceneObject::SetLocalPose(const Pose& pose) {
    _local = pose;
    MarkWorldStale();
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * rotation : rotation);
}

void SceneObject::LookAt(Vector3 point) {
    const Vector3 direction = point - Position();
    if (direction.Magnitude() > kTinyLength) SetRotation(Quaternion::LookRotation(direction));
}

// Stops wherever the marks show that the nodes below are stale already. The first move of a parent
// marks its children; if only the parent is read before the next move, that move marks the parent
// again and stops at `_childrenStale`.
void SceneObject::MarkWorldStale() {
    if (std::exchange(_worldStale, true)) return;
    // Children that no one has looked at since they were last marked are left alone, as a crowd's models are.
    if (std::exchange(_childrenStale, true)) return;
    for (SceneObject* child : _children) child->MarkWorldStale();
}

void SceneObject::RefreshWorldPose() const {
    if (_parent) {
        _world = _parent->WorldPose() * _local;
        // This child is about to be fresh, so the parent's promise no longer holds. Were it left
        // set, the parent's next move would not reach this child, which would keep an outdated
        // pose.
        _parent->_childrenStale = false;
    } else {
        _world = _local;
    }
    _worldStale = false;
}

Behaviour& SceneObject::Add(const BehaviourType& type) {
    // A frame walks behaviours of one class together, and checks their lives through references.
    const LifeKindScope kind(&type);
    Behaviour& behaviour = *_behaviours.emplace_back(type.create());
    behaviour._object = this;
    behaviour._type = &type;
    // Comes last, as the hooks may ask for the owner and type set above.
    if (_id != 0) Scene::Wake({&behaviour});
    return behaviour;
}

void SceneObject::RemoveImmediately(Behaviour& behaviour) {
    Scene::Retire(behaviour);
    std::erase_if(_behaviours, [&](const auto& own) { return own.get() == &behaviour; });
}

std::vector<Behaviour*> SceneObject::BehavioursInChildren(Search search) const {
    std::vector<Behaviour*> found;
    CollectBehaviours(search, found);
    return found;
}

// Takes this object's own behaviours without testing it, so a caller that minds must test the
// starting object, as `Scene::Behaviours` does with the roots. A child that fails the test hides
// its whole subtree.
void SceneObject::CollectBehaviours(Search search, std::vector<Behaviour*>& found) const {
    for (const auto& behaviour : _behaviours) found.push_back(behaviour.get());
    for (const SceneObject* child : _children) {
        if (child->IsSearched(search)) child->CollectBehaviours(search, found);
    }
}

void SceneObject::ThrowMissingBehaviour() const {
    throw std::logic_error("\"" + Path() + "\" lacks a behaviour that is asked of it");
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    return Service<Scene>().Adopt(CopyTree(original), parent);
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = CopyTree(original);
    const Pose frame = parent ? parent->WorldPose() : Pose{};
    // Turns the world position and rotation into the parent's frame, while the scale stays the
    // original's local one. It is done before `Adopt`, so that each `Awake` sees the final place.
    copy->SetLocalPose(
        {frame.InverseTransformPoint(position), frame.rotation.Inverse() * rotation, copy->LocalScale()});
    return Service<Scene>().Adopt(std::move(copy), parent);
}

}  // namespace Engine
