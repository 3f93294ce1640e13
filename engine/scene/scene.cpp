/*
 * Holds the live trees and calls the hooks of their behaviours. A tree comes in through `Attach`,
 * which gives it ids and settles its activity, and is woken only after that. Enlisted behaviours
 * stand in one list per phase, where a behaviour's `_phaseSlots` must match its place in the list.
 * `Run` closes the gaps that leavers made, then walks the list by its bits. Destroyed objects are
 * queued for `FreeDestroyed`, which runs their last hooks before it frees them.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/app/log.h"

namespace Engine {
namespace {

// `Run` indexes this by the number of the `Phase`, so the entries must keep that enum's order.
constexpr std::array<void (Behaviour::*)(), kPhaseCount> kPhaseHooks{
    &Behaviour::FixedUpdate, &Behaviour::Update, &Behaviour::Animate, &Behaviour::LateUpdate, &Behaviour::OnGui};

constexpr std::size_t kWordBits = 64;

// The bit of a slot within its own word: slot 70 is bit 6 of word 1.
constexpr std::uint64_t Bit(std::size_t slot) {
    return std::uint64_t{1} << (slot % kWordBits);
}

}  // namespace

void Scene::PhaseList::Push(Behaviour* behaviour, bool isCallable) {
    // A new word is due once the earlier ones are full: the 65th behaviour, in slot 64, needs
    // `callable[1]` before its bit can be written.
    if (behaviours.size() % kWordBits == 0) callable.push_back(0);
    behaviours.push_back(behaviour);
    SetCallable(behaviours.size() - 1, isCallable);
}

void Scene::PhaseList::SetCallable(std::size_t slot, bool isCallable) {
    std::uint64_t& word = callable[slot / kWordBits];
    word = isCallable ? word | Bit(slot) : word & ~Bit(slot);
}

std::vector<Behaviour*> Scene::Behaviours(Search search) const {
    std::vector<Behaviour*> found;
    for (const SceneObject* root : _roots) {
        if (root->IsSearched(search)) root->CollectBehaviours(search, found);
    }
    return found;
}

SceneObject* Scene::FindByName(std::string_view name) const {
    std::vector<SceneObject*> queue = _roots;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SceneObject* object = queue[i];
        if (object->_destroyed) continue;
        if (object->Name() == name) return object;
        queue.insert(queue.end(), object->_children.begin(), object->_children.end());
    }
    return nullptr;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    SceneObject& root = Attach(std::move(tree), parent);
    Wake(root.BehavioursInChildren(Search::IncludeInactive));
    return root;
}

void Scene::Populate(std::vector<std::unique_ptr<SceneObject>> trees) {
    std::vector<Behaviour*> behaviours;
    // Nothing wakes until the last tree is attached, so an `Awake` can already find the objects of
    // the other trees.
    for (auto& tree : trees) Attach(std::move(tree), nullptr).CollectBehaviours(Search::IncludeInactive, behaviours);
    Wake(behaviours);
}

SceneObject& Scene::Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    if (parent && parent->_id == 0) throw std::logic_error("A live object cannot be put under a template");
    SceneObject& root = parent ? parent->AddChild(std::move(tree)) : *_roots.emplace_back(tree.release());
    // Ids come before activity, because `RefreshActivity` holds any object with id 0 inactive.
    Enter(root);
    root.RefreshActivity();
    return root;
}

void Scene::Enter(SceneObject& object) {
    object._id = ++_lastId;
    ++_objectCount;
    for (SceneObject* child : object._children) Enter(*child);
}

// The list is gathered before the first `Awake`. A behaviour that a hook adds to a live object is
// not in it, as `SceneObject::Add` wakes that one itself.
void Scene::Wake(const std::vector<Behaviour*>& behaviours) {
    for (Behaviour* behaviour : behaviours) {
        behaviour->Awake();
        behaviour->_awake = true;
        behaviour->RefreshLiveness();
    }
}

void Scene::Clear() {
    while (!_roots.empty()) {
        for (SceneObject* root : _roots) root->Destroy();
        FreeDestroyed();
    }
}

void Scene::Enlist(Behaviour& behaviour) {
    if (!behaviour._started) _unstarted.emplace_back(behaviour);
    for (std::size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (!behaviour.GetType().phases[phase]) continue;
        behaviour._phaseSlots[phase] = static_cast<std::uint32_t>(_phases[phase].behaviours.size());
        _phases[phase].Push(&behaviour, !behaviour._resting[phase]);
    }
}

void Scene::Delist(Behaviour& behaviour) {
    for (std::size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (!behaviour.GetType().phases[phase]) continue;
        // The slot is emptied rather than erased, which would shift the later behaviours away from
        // their `_phaseSlots`. Its bit is cleared as well, so that `Run` does not reach the null.
        _phases[phase].behaviours[behaviour._phaseSlots[phase]] = nullptr;
        _phases[phase].SetCallable(behaviour._phaseSlots[phase], false);
        _phases[phase].hasGaps = true;
    }
}

void Scene::SetResting(const Behaviour& behaviour, std::size_t phase) {
    _phases[phase].SetCallable(behaviour._phaseSlots[phase], !behaviour._resting[phase]);
}

// Moves the remaining behaviours down in place, in their old order: of A, null, B, the last goes
// to slot 1 and is told so. `slot` never passes `i`, so no entry is overwritten before it is read.
// The bits are cleared first, then set afresh from `_resting`.
void Scene::CloseGaps(std::size_t phase) {
    PhaseList& list = _phases[phase];
    if (!std::exchange(list.hasGaps, false)) return;
    std::fill(list.callable.begin(), list.callable.end(), 0);
    std::uint32_t slot = 0;
    for (std::size_t i = 0; i < list.behaviours.size(); ++i) {
        Behaviour* behaviour = list.behaviours[i];
        if (!behaviour) continue;
        list.behaviours[slot] = behaviour;
        list.SetCallable(slot, !behaviour->_resting[phase]);
        behaviour->_phaseSlots[phase] = slot++;
    }
    list.behaviours.resize(slot);
    list.callable.resize((slot + kWordBits - 1) / kWordBits);
}

void Scene::StartPending() {
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {  // a start may activate more
        Behaviour* behaviour = _unstarted[i].Get();
        // One that is not live is dropped here, and `Enlist` enters it again later, as `_started`
        // is still false. The mark is set before the call, so a second entry for the same
        // behaviour is skipped.
        if (!behaviour || !behaviour->_live || std::exchange(behaviour->_started, true)) continue;
        Guarded([behaviour] { behaviour->Start(); });
    }
    _unstarted.clear();
}

void Scene::Run(Phase phase) {
    const auto index = static_cast<std::size_t>(phase);
    CloseGaps(index);
    const PhaseList& list = _phases[index];
    // Only the engine's own step takes behaviours that have not started, so that what appears is drawn posed.
    const bool needsStart = phase != Phase::Animate;
    // A word at a time, the bits above the last call read afresh: one that an earlier behaviour wakes is called in the
    // same pass, and those that join during it wait for the next.
    const std::size_t count = list.behaviours.size();
    for (std::size_t word = 0; word * kWordBits < count; ++word) {
        std::uint64_t ahead = ~std::uint64_t{0};
        while (const std::uint64_t bits = list.callable[word] & ahead) {
            const std::size_t slot = word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
            if (slot >= count) break;
            // Keeps only the bits above this slot: after slot 5, bits 6 and up; after bit 63 the
            // shift gives 0 and the mask comes out empty, which ends the word. It is set before
            // the check for a start, or a skipped behaviour would be met again forever.
            ahead = ~((Bit(slot) << 1U) - 1);
            Behaviour* behaviour = list.behaviours[slot];
            if (needsStart && !behaviour->_started) continue;
            Guarded([&] { (behaviour->*kPhaseHooks[index])(); });
        }
    }
}

void Scene::Broadcast(const std::function<void(Behaviour&)>& notice) {
    for (Behaviour* behaviour : Behaviours(Search::ActiveOnly)) Guarded([&] { notice(*behaviour); });
}

void Scene::FreeDestroyed() {
    // By index, since a hook may destroy more. An object that went with its ancestor is an empty entry.
    for (std::size_t i = 0; i < _destroyed.size(); ++i) {
        if (SceneObject* object = _destroyed[i].Get()) Free(*object);
    }
    _destroyed.clear();
}

void Scene::Free(SceneObject& object) {
    // The whole tree goes inactive before the first `OnDestroy`, and is unlinked only after the
    // last, so the hooks still find the object under its parent.
    object.SetActive(false);
    Leave(object);
    std::erase(object.Siblings(), &object);
    delete &object;
}

void Scene::Leave(SceneObject& object) {
    --_objectCount;
    for (std::size_t i = 0; i < object._behaviours.size(); ++i) Retire(*object._behaviours[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i) Leave(*object._children[i]);
}

void Scene::Retire(Behaviour& behaviour) {
    // Clearing the mark first makes a second call do nothing. A behaviour that never woke gets no
    // `OnDestroy`.
    if (!std::exchange(behaviour._awake, false)) return;
    behaviour.RefreshLiveness();
    Guarded([&] { behaviour.OnDestroy(); });
}

}  // namespace Engine
