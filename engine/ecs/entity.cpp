/*
 * Changes an entity's components and keeps its records in step: the bits that say which it has,
 * the values in the block's pages, the primary indices, and the groups and collectors that follow
 * them. Additions run through MarkAdded and replacements through PlaceReplaced, and both notify
 * before the caller writes the value. Removal clears the bit and drops the value before the groups
 * hear of it. Handles count their holders, and the last one deletes an entity whose context is
 * gone.
 */
#include "engine/ecs/entity.h"

#include <fmt/format.h>

#include <bit>
#include <utility>

#include "engine/ecs/context.h"
#include "engine/ecs/context_storage.h"
#include "engine/ecs/group_updates.h"
#include "engine/ecs/value_type.h"
#include "engine/scene/slot_pool.h"

namespace Engine {

Entity::~Entity() = default;

SlotPools& Detail::EntitySlots() {
    // Never destroyed: a handle in a static may let the last entity go after the statics made before it are gone.
    static SlotPools& pools = *new SlotPools;
    return pools;
}

void* Entity::operator new(std::size_t size) {
    return Detail::EntitySlots().Take(size);
}

void Entity::operator delete(void* slot, std::size_t size) {
    Detail::EntitySlots().Give(slot, size);
}

void Entity::Destroy() {
    if (!_isEnabled) return;
    // Cleared first, so that a nested Destroy returns at once and a callback can add neither
    // components nor destroy listeners, which also lets the loop below come to an end.
    _isEnabled = false;
    DropComponents();
    _context->Retire(*this);
    // One at a time, so that a listener may unsubscribe itself or another.
    while (!_destroyListeners.empty()) {
        if (void* listener = _destroyListeners.TakeFirst().Get()) {
            static_cast<IDestroyListener*>(listener)->OnDestroyEntity(*this);
        }
    }
}

void Entity::AddDestroyListener(Listener<IDestroyListener> listener) {
    if (!_isEnabled) throw EntityError(fmt::format("Cannot listen to {}: it is destroyed", ToString()));
    _destroyListeners.Append(listener);
}

void Entity::RemoveDestroyListener(Listener<IDestroyListener> listener) {
    _destroyListeners.RemoveFirst(listener);
}

void Entity::AddComponent(int component) {
    // An indexed component starts with key 0, which throws if another entity holds that key. A
    // destroyed entity skips this branch and fails in MarkAdded.
    if (_isEnabled && _states[component].index) return AddKey(component, 0);
    void* storage = PlaceAdded(component);
    // The storage may still hold the plain value of an earlier removal, which DropValue left
    // there.
    ResetFields(_context->componentTypes()[component], storage);
}

void Entity::RemoveComponent(int component) {
    if (!HasComponent(component)) Fail("remove", component, "does not have it");
    // The word stays marked in `_usedWords`, which costs DropComponents no more than a look at an
    // empty word.
    _bits[WordOf(component)] &= ~BitOf(component);
    DropValue(component);
    for (AnyGroup* group : _states[component].groups) group->HandleRemoved(*this);
}

std::string Entity::ToString() const {
    if (_context == nullptr) return fmt::format("entity {}", _creationIndex);
    std::vector<std::string_view> names;
    for (int component = 0; component < _context->totalComponents(); ++component) {
        if (HasComponent(component)) names.push_back(_context->componentTypes()[component].name);
    }
    return fmt::format("{} entity {} ({})", _context->name(), _creationIndex, fmt::join(names, ", "));
}

void* Entity::PlaceAdded(int component) {
    if (HasComponent(component)) Fail("add", component, "already has it");
    MarkAdded(component);
    return StorageOf(component);
}

void* Entity::PlaceReplaced(int component) {
    if (!HasComponent(component)) return PlaceAdded(component);
    const ComponentState& state = _states[component];
    for (Collector* collector : state.replacedCollectors) collector->Collect(*this);
    for (AnyGroup* group : state.replacedGroups) group->HandleReplaced(*this);
    return _pages[component] + _lane * state.size;
}

void Entity::AddKey(int component, int key) {
    if (HasComponent(component)) Fail("add", component, "already has it");
    ReplaceKey(component, key);
}

void Entity::ReplaceKey(int component, int key) {
    if (!_isEnabled) Fail("add", component, "is destroyed");
    PrimaryIndex& index = *_states[component].index;
    // Checked before anything changes, so a refused key leaves the entity and the index as they
    // were. Giving the entity the key it already has passes.
    if (const Entity* holder = index.Find(key); holder != nullptr && holder != this) {
        throw EntityError(fmt::format("Cannot give {} {} to {}: it belongs to {}",
                                      _context->componentTypes()[component].name, key, ToString(), holder->ToString()));
    }
    // The old key is read from storage, so it must leave the index before the new one overwrites
    // it.
    if (HasComponent(component)) index.Erase(*static_cast<int*>(StorageOf(component)));
    index.Insert(key, *this);
    *static_cast<int*>(PlaceReplaced(component)) = key;
}

const AnyListenerList& Entity::ListenersOf(int component) const {
    return *static_cast<const AnyListenerList*>(ValueOf(component, sizeof(AnyListenerList)));
}

void Entity::AddListeners(int component, const AnyListenerList& listeners) {
    *static_cast<AnyListenerList*>(PlaceAdded(component)) = listeners;
}

void Entity::ReplaceListeners(int component, const AnyListenerList& listeners) {
    *static_cast<AnyListenerList*>(PlaceReplaced(component)) = listeners;
}

void Entity::AddListener(int component, AnyListener listener) {
    static_cast<AnyListenerList*>(PlaceReplaced(component))->Append(listener);
}

void Entity::RemoveListener(int component, AnyListener listener, bool removeComponentWhenEmpty) {
    if (!HasComponent(component)) Fail("remove", component, "does not have it");
    auto& listeners = *static_cast<AnyListenerList*>(StorageOf(component));
    listeners.RemoveFirst(listener);
    if (removeComponentWhenEmpty && listeners.empty()) return RemoveComponent(component);
    // The list was edited in place; this call only reports the replacement, so its result is not
    // needed.
    PlaceReplaced(component);
}

void Entity::Fail(const char* verb, int component, const char* reason) const {
    const std::string_view name = _context != nullptr ? _context->componentTypes()[component].name : "a component";
    throw EntityError(fmt::format("Cannot {} {}: {} {}", verb, name, ToString(), _isEnabled ? reason : "is destroyed"));
}

void Entity::ToggleFlag(int component) {
    if (HasComponent(component)) return RemoveComponent(component);
    MarkAdded(component);
}

void Entity::MarkAdded(int component) {
    if (!_isEnabled) Fail("add", component, "is destroyed");
    _bits[WordOf(component)] |= BitOf(component);
    _usedWords |= 1U << WordOf(component);
    for (AnyGroup* group : _states[component].groups) group->HandleAdded(*this);
}

void* Entity::StorageOf(int component) {
    const std::size_t size = _states[component].size;
    // A component of size 0 gets no page here. For the rest, lane 3 of a component of 8 bytes lies
    // at byte 24 of the page.
    if (_pages[component] == nullptr && size != 0) [[unlikely]]
        _context->AllocatePage(*this, component);
    return _pages[component] + _lane * size;
}

/// A plain value is simply left where it lies; anything else gives up what it holds.
inline void Entity::DropValue(int component) {
    const ComponentState& state = _states[component];
    // The key is read from the value, so this must come before the reset.
    if (state.index) state.index->Erase(*static_cast<int*>(StorageOf(component)));
    if (!state.isPlain) ResetFields(_context->componentTypes()[component], StorageOf(component));
}

/// Nothing is re-matched on the way, so the entity never joins a group for having lost an excluded component first.
void Entity::DropComponents() {
    for (std::uint32_t words = std::exchange(_usedWords, 0); words != 0; words &= words - 1) {
        const int word = std::countr_zero(words);
        // Takes the lowest set bit each time: component 70 is bit 6 of word 1, and 1 * 64 + 6
        // gives 70 back. The word is emptied first, so HasComponent is already false for all of
        // its components when the groups are called.
        for (std::uint64_t bits = std::exchange(_bits[word], 0); bits != 0; bits &= bits - 1) {
            const int component = word * static_cast<int>(kWordBits) + std::countr_zero(bits);
            DropValue(component);
            for (AnyGroup* group : _states[component].groups) group->HandleDestroyed(*this);
        }
    }
}

AnyEntityRef& AnyEntityRef::operator=(const AnyEntityRef& other) {
    // The copy counts the new entity before the old one is let go, so assigning a handle to itself
    // cannot drop the last hold.
    AnyEntityRef copy(other);
    std::swap(_entity, copy._entity);
    return *this;
}

AnyEntityRef::~AnyEntityRef() {
    if (_entity == nullptr) return;
    // While the context lives it owns the entity, and a count of 0 only lets it be recycled once
    // destroyed.
    const bool isLastOfOrphan = --_entity->_holders == 0 && _entity->_context == nullptr;
    if (isLastOfOrphan) delete _entity;
}

void AnyEntityRef::FailEmpty() {
    throw EntityError("Used an empty entity handle");
}

}  // namespace Engine
