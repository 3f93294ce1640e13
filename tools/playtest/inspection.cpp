/*
 * Looks into the running game, and changes it, by names given as text. A context and its
 * components are first looked up by name, and a name that matches nothing ends the request with a
 * CommandError. Entities are then turned into JSON by one shared description, which serves both
 * the queries and the hash of the whole state. Writing goes the other way, from a JSON value into
 * a component of an existing or a new entity.
 */
#include "tools/playtest/inspection.h"

#include "engine/app/quoted.h"
#include "engine/ecs/component_json.h"
#include "tools/playtest/headless_game.h"

namespace Playtest {
namespace {

using Json = nlohmann::ordered_json;

// StateHash joins the contexts in this order, so reordering them changes its result for the same
// state.
std::array<Context*, 8> AllContexts() {
    Contexts& c = Contexts::sharedInstance();
    return {&c.game, &c.ui, &c.state, &c.input, &c.audio, &c.adv, &c.analytic, &c.level};
}

Context& ContextNamed(std::string_view name) {
    for (Context* context : AllContexts()) {
        if (context->name() == name) return *context;
    }
    throw CommandError(fmt::format("there is no context {}", Engine::Quoted(name)));
}

int ComponentNamed(const Context& context, std::string_view name) {
    const std::optional<int> index = context.FindComponent(name);
    if (!index) throw CommandError(fmt::format("{} has no component {}", context.name(), Engine::Quoted(name)));
    return *index;
}

const SceneObject* TransformOf(const Entity& entity) {
    const auto* inGame = dynamic_cast<const GameEntity*>(&entity);
    return inGame && inGame->hasTransform() ? inGame->transform().value.Get() : nullptr;
}

Json Describe(const Entity& entity) {
    Json description{{"id", entity.creationIndex()}};
    if (const SceneObject* object = TransformOf(entity)) {
        const Vector3 at = object->Position();
        description["at"] = {at.x, at.y, at.z};
    }
    // An ordered_json object keeps its members in a vector, so adding another key to the
    // description while this reference is in use could leave it dangling.
    Json& components = description["components"] = Json::object();
    int index = 0;
    for (const ComponentType& type : entity.context().componentTypes()) {
        if (entity.HasComponent(index)) components[type.name] = ComponentJson::Read(entity, index);
        // Counts the types that the entity lacks too, since a type's place in the list is its
        // component index.
        ++index;
    }
    return description;
}

Entity& EntityWithId(const Context& context, int id) {
    for (Entity* entity : context.GetEntities()) {
        if (entity->creationIndex() == id) return *entity;
    }
    throw CommandError(fmt::format("{} has no entity {}", context.name(), id));
}

}  // namespace

Json DescribeEntities(std::string_view contextName, std::span<const std::string> components) {
    Context& context = ContextNamed(contextName);
    std::vector<int> indices;
    for (const std::string& name : components) indices.push_back(ComponentNamed(context, name));

    Json entities = Json::array();
    if (indices.empty()) {
        for (const Entity* entity : context.GetEntities()) entities.push_back(Describe(*entity));
        return entities;
    }
    // The first name chooses the group, and so the order of the answer; the other names only
    // filter it.
    for (const Entity& entity : context.GetGroup(indices.front())) {
        if (std::ranges::all_of(indices, [&](int index) { return entity.HasComponent(index); }))
            entities.push_back(Describe(entity));
    }
    return entities;
}

int SetComponent(std::string_view contextName, std::optional<int> id, std::string_view component, const Json& value) {
    Context& context = ContextNamed(contextName);
    const int index = ComponentNamed(context, component);
    // Comes before an entity is made, so that a value refused here leaves no empty entity behind.
    ComponentJson::Check(context.componentTypes()[index], value);
    Entity& entity = id ? EntityWithId(context, *id) : context.CreateEntity();
    ComponentJson::Write(entity, index, value);
    return entity.creationIndex();
}

bool AnyGameEntityHas(std::string_view component) {
    Context& game = Contexts::sharedInstance().game;
    return !game.GetGroup(ComponentNamed(game, component)).empty();
}

int EntityCount() {
    int count = 0;
    for (const Context* context : AllContexts()) count += context->count();
    return count;
}

std::string StateHash() {
    std::string state;
    for (const Context* context : AllContexts()) {
        for (const Entity* entity : context->GetEntities()) {
            state += Describe(*entity).dump();
            if (const SceneObject* object = TransformOf(*entity)) {
                // The description holds the position alone, so rotation and scale are added here;
                // otherwise an object that only turned would hash the same.
                const auto [position, q, scale] = object->WorldPose();
                state += Json{q.x, q.y, q.z, q.w, scale.x, scale.y, scale.z}.dump();
            }
        }
    }
    // Padded with zeros to sixteen digits: 255 becomes 00000000000000ff.
    return fmt::format("{:016x}", std::hash<std::string>()(state));
}

}  // namespace Playtest
