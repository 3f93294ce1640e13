/*
 * Owns a context's entities, the blocks that store their component values and the groups that
 * track them. CreateEntity takes an entity from the reusable list and grows the context by one
 * when that is empty; RecycleEntities puts destroyed ones back there once nothing holds them.
 * GetGroup makes groups on demand, and AddGroup enters them under the components they depend on
 * and offers them the entities that already exist. EntityRecycler does the recycling for the
 * contexts added to it.
 */
#include "engine/ecs/context.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/ecs/context_storage.h"
#include "engine/ecs/group_updates.h"
#include "engine/ecs/value_type.h"

namespace Engine {
namespace {

// The member pointer picks the name to compare. The result is the position in the registry, which
// is the component's number everywhere else.
std::optional<int> IndexOf(std::span<const ComponentType> types, std::string_view text,
                           std::string_view ComponentType::*member) {
    const auto found =
        std::find_if(types.begin(), types.end(), [&](const ComponentType& type) { return type.*member == text; });
    if (found == types.end()) return std::nullopt;
    return static_cast<int>(found - types.begin());
}

}  // namespace

Context::Context(std::string_view name, std::span<const ComponentType> types)
    : _name(name), _types(types), _components(types.size()) {
    for (std::size_t component = 0; component < types.size(); ++component) {
        const ComponentType& type = types[component];
        _components[component].size = type.size;
        // A component without fields counts as plain, since all_of is true for an empty range.
        _components[component].isPlain = std::all_of(type.fields.begin(), type.fields.end(),
                                                     [](const ComponentField& field) { return field.type->isPlain; });
    }
}

Context::~Context() {
    // Collectors and component values hold entities; let them go first.
    _groups.clear();
    _blocks.clear();
    // A tween callback or a view may outlive the context. Its last handle then deletes the entity.
    for (std::unique_ptr<Entity>& owned : _entities) {
        // An entity that nothing holds stays owned and is deleted with the list. A held one is
        // released from it, and its component bits are cleared because the values went with the
        // blocks.
        if (owned->_holders == 0) continue;
        Entity* orphan = owned.release();
        orphan->_context = nullptr;
        orphan->_isEnabled = false;
        std::fill(std::begin(orphan->_bits), std::end(orphan->_bits), 0);
    }
}

std::optional<int> Context::FindComponent(std::string_view name) const {
    return IndexOf(_types, name, &ComponentType::name);
}

std::optional<int> Context::FindComponentByFullName(std::string_view fullName) const {
    return IndexOf(_types, fullName, &ComponentType::fullName);
}

Entity& Context::CreateEntity() {
    if (_reusable.empty()) [[unlikely]]
        Grow();
    Entity& entity = *_reusable.back();
    _reusable.pop_back();
    // A recycled entity gets a new index, so the index follows the order of creation, not of
    // slots.
    entity._creationIndex = _nextCreationIndex++;
    entity._isEnabled = true;
    ++_count;
    return entity;
}

std::vector<Entity*> Context::GetEntities() const {
    std::vector<Entity*> entities;
    for (const std::unique_ptr<Entity>& entity : _entities) {
        if (entity->isEnabled()) entities.push_back(entity.get());
    }
    // The list is in slot order, and a recycled entity in slot 0 may be the newest of all.
    std::sort(entities.begin(), entities.end(),
              [](const Entity* a, const Entity* b) { return a->creationIndex() < b->creationIndex(); });
    return entities;
}

AnyGroup& Context::GetGroup(const AnyMatcher& matcher) {
    // Any one component asked for will do, as AddGroup lists a group under each of them. A matcher
    // that only excludes gives nothing to look under.
    const AnyMatcher::Clause& wanted = matcher.allOf().empty() ? matcher.anyOf() : matcher.allOf();
    if (wanted.empty()) throw EntityError("A group's matcher must ask for at least one component");
    for (AnyGroup* group : _components[*wanted.begin()].groups) {
        if (group->matcher() == matcher) return *group;
    }
    return AddGroup(matcher);
}

AnyGroup& Context::GetGroup(int component) {
    // A reference to the stored pointer, so the first call fills it and later ones skip the
    // search. UniqueEntity reads the same pointer, so this must have run for the component before.
    AnyGroup*& holders = _components[component].holders;
    if (holders == nullptr) holders = &GetGroup(AnyMatcher(component));
    return *holders;
}

void Context::RecycleEntities() {
    std::erase_if(_destroyed, [this](Entity* entity) {
        // An entity still held stays in the list and is looked at again next time.
        if (entity->_holders > 0) return false;
        // Left over only if one of them threw.
        entity->_destroyListeners.clear();
        _reusable.push_back(entity);
        return true;
    });
}

void Context::Reset() {
    // GetEntities returns a list of its own, so the loop does not depend on what Destroy changes
    // in the context.
    for (Entity* entity : GetEntities()) entity->Destroy();
    _nextCreationIndex = 0;
}

void Context::AddPrimaryIndex(int component) {
    // The index starts empty and takes in no existing holders, so add it before any entity gets
    // the component. FindByKey relies on it being there.
    _components[component].index = std::make_unique<PrimaryIndex>();
}

Entity* Context::FindByKey(int component, int key) const {
    return _components[component].index->Find(key);
}

Entity* Context::UniqueEntity(int component) const {
    return _components[component].holders->GetSingleEntity();
}

Entity& Context::RequiredUniqueEntity(int component) const {
    if (Entity* entity = UniqueEntity(component)) return *entity;
    throw EntityError(fmt::format("{} has no entity with {}", _name, _types[component].name));
}

Entity& Context::CreateUniqueEntity(int component) {
    if (UniqueEntity(component) == nullptr) return CreateEntity();
    const ComponentType& type = _types[component];
    // For "HashCode" the text speaks of a "hashCodeEntity" and of "context.ReplaceHashCode()".
    throw EntityError(fmt::format(
        "Could not set {0}!\n{1} already has an entity with {2}!\n"
        "You should check if the context already has a {3}{4}Entity before setting it or use context.Replace{0}().",
        type.name, _name, type.fullName, static_cast<char>(std::tolower(type.name.front())), type.name.substr(1)));
}

void Context::WriteUniqueFlag(int component, bool value) {
    Entity* entity = UniqueEntity(component);
    if (value && entity == nullptr) CreateEntity().AddComponent(component);
    // Clearing destroys the entity with everything else it carries, not just the flag. Writing the
    // value that already holds does nothing.
    if (!value && entity != nullptr) entity->Destroy();
}

void Context::Grow() {
    const std::size_t slot = _entities.size();
    // A block serves a run of kLanes slots. If that were 64, slot 130 would be lane 2 of the third
    // block, made when slot 128 was added.
    if (slot % Block::kLanes == 0) _blocks.push_back(std::make_unique<Block>(_types));
    Entity& entity = *_entities.emplace_back(NewEntity());
    entity._context = this;
    // This pointer stays good because the constructor gives _components its full size at once.
    entity._states = _components.data();
    entity._pages = _blocks.back()->pages();
    entity._slot = static_cast<std::uint32_t>(slot);
    entity._lane = static_cast<std::uint32_t>(slot % Block::kLanes);
    _reusable.push_back(&entity);
}

AnyGroup& Context::AddGroup(const AnyMatcher& matcher) {
    AnyGroup& group = *_groups.emplace_back(NewGroup(matcher));
    // Excluded components are listed too, since gaining or losing one can change who belongs to
    // the group.
    for (const AnyMatcher::Clause& clause : {matcher.allOf(), matcher.anyOf(), matcher.noneOf()}) {
        for (const int component : clause) _components[component].groups.push_back(&group);
    }
    // A holder of an excluded component is no member, and the group of just one component is served directly.
    if (!matcher.IsSingle()) {
        for (const AnyMatcher::Clause& clause : {matcher.allOf(), matcher.anyOf()}) {
            for (const int component : clause) _components[component].replacedGroups.push_back(&group);
        }
    }
    // Catches up with the entities made before the group, in order of creation.
    for (Entity* entity : GetEntities()) group.HandleAdded(*entity);
    return group;
}

void Context::AllocatePage(const Entity& entity, int component) {
    _blocks[entity._slot / Block::kLanes]->AllocatePage(component);
}

void EntityRecycler::Add(Context& context) {
    // Contexts that are gone are dropped only here; Recycle skips them and leaves the list
    // unchanged while walking it.
    std::erase_if(_contexts, [](const Ref<Context>& known) { return !known; });
    _contexts.emplace_back(&context);
}

void EntityRecycler::Recycle() {
    for (const Ref<Context>& context : _contexts) {
        if (context) context->RecycleEntities();
    }
}

}  // namespace Engine
