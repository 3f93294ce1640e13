/*
 * Writes the header through which the game reaches its entities: for each registry an index table,
 * an entity class, a matcher, a context and the system features, and at the end `Contexts`, which
 * holds one of every context. The typed accessors are thin shells that pass a component's index to
 * untyped functions of the engine's base classes and cast the result. `Spelling` works out the
 * names and argument lists once, so that entity and context accessors agree. Entries without a
 * declared component belong to listeners and get their accessors from the registry's events.
 */
#include "tools/codegen/text.h"
#include "tools/codegen/writers.h"

// The accessors call no function templates: every file of the game would instantiate them all again, precompiled
// header or not.

namespace Codegen {
namespace {

/// The pieces from which the accessors of one declared component are put together.
struct Spelling {
    Spelling(const Registry& registry, const Component& component)
        : name(component.name),
          getter(LowerFirst(name)),
          type(QualifiedClass(component)),
          index(fmt::format("{}ComponentsLookup::{}", registry.context, name)) {
        for (const Field& field : component.fields) {
            // Fields `x:int y:float` give the parameters `int newX, float newY` and the arguments
            // `static_cast<int&&>(newX), static_cast<float&&>(newY)`. The cast does the work of
            // `std::move` without instantiating a function template.
            const std::string parameter = "new" + UpperFirst(field.name);
            // Chosen before either list grows. Both grow in step, so one test serves for the two.
            const char* separator = parameters.empty() ? "" : ", ";
            parameters += fmt::format("{}{} {}", separator, field.type, parameter);
            arguments += fmt::format("{}static_cast<{}&&>({})", separator, field.type, parameter);
        }
    }

    // Must stay declared before `getter`, whose initialiser reads it: members are initialised in
    // the order of declaration.
    std::string name;
    std::string getter;
    std::string type;
    std::string index;
    std::string parameters;
    std::string arguments;
};

// A component's index is its position among the entries, listeners included. Three entries get 0,
// 1 and 2, and `TotalComponents` becomes 3. The two arrays are only declared here and must be
// defined in the same order.
void WriteLookup(Source& out, const Registry& registry) {
    out.Line("struct {}ComponentsLookup {{", registry.context);
    int index = 0;
    for (const Entry& entry : registry.entries) out.Line("    static constexpr int {} = {};", entry.name, index++);
    out.Line("    static constexpr int TotalComponents = {};", index);
    out.Line("    static const std::array<std::string_view, TotalComponents> componentNames;");
    out.Line("    static const std::array<Engine::ComponentType, TotalComponents> componentTypes;");
    out.Line("}};");
}

// Reader and writer are overloads of one name: prefix `is` and name `NextStageState` give
// `isNextStageState()` and `isNextStageState(bool value)`.
void WriteFlagAccessors(Source& out, const Component& component, const Spelling& x) {
    out.Line("    bool {}{}() const {{ return HasComponent({}); }}", component.prefix, x.name, x.index);
    out.Line("    void {}{}(bool value) {{ WriteFlag({}, value); }}", component.prefix, x.name, x.index);
}

void WriteDataAccessors(Source& out, const Component& component, const Spelling& x) {
    // The size passed along is that of the very type to which the returned pointer is cast, so the
    // two must keep naming the same class.
    out.Line(
        "    Engine::ComponentView<{0}> {1}() const {{ return *static_cast<const {0}*>(ValueOf({2}, sizeof({0}))); }}",
        x.type, x.getter, x.index);
    out.Line("    bool has{}() const {{ return HasComponent({}); }}", x.name, x.index);
    for (const auto& [verb, place] : {std::pair("Add", "PlaceAdded"), std::pair("Replace", "PlaceReplaced")}) {
        // An indexed component hands over its value as a key, the counterpart of
        // `GetEntityWith...(int value)` in the context. Any other is built from its arguments and
        // assigned into the place that the engine returns for it. Writing an indexed one straight
        // into its place would go past the key functions.
        const std::string body = component.isIndexed ? fmt::format("{}Key({}, {})", verb, x.index, x.arguments)
                                                     : fmt::format("*static_cast<{0}*>({1}({2})) = {0}{{{3}}}", x.type,
                                                                   place, x.index, x.arguments);
        out.Line("    void {}{}({}) {{ {}; }}", verb, x.name, x.parameters, body);
    }
    out.Line("    void Remove{}() {{ RemoveComponent({}); }}", x.name, x.index);
}

void WriteListenerAccessors(Source& out, const Registry& registry, const Event& event) {
    const std::string name = event.ListenerName();
    const std::string index = fmt::format("{}ComponentsLookup::{}", registry.context, name);
    const std::string listener = fmt::format("Engine::Listener<{}> value", event.Interface());
    // The doubled braces come out as `return {{ListenersOf(...)}};`, the outer pair for the
    // component struct and the inner for its `value` list.
    out.Line("    const {}Component {}() const {{ return {{{{ListenersOf({})}}}}; }}", name, LowerFirst(name), index);
    out.Line("    bool has{}() const {{ return HasComponent({}); }}", name, index);
    // These take a whole listener list. The `Add` form shares its name with the one below that
    // takes a single listener, and the parameter type tells them apart.
    for (const char* verb : {"Add", "Replace"}) {
        out.Line("    void {0}{1}(const Engine::ListenerList<{2}>& newValue) {{ {0}Listeners({3}, newValue); }}", verb,
                 name, event.Interface(), index);
    }
    // Without an argument the whole component goes. The overload below takes out one listener and
    // by default asks for the component to be removed once the list is empty.
    out.Line("    void Remove{}() {{ RemoveComponent({}); }}", name, index);
    out.Line("    void Add{}({}) {{ AddListener({}, value); }}", name, listener, index);
    out.Line(
        "    void Remove{}({}, bool removeComponentWhenEmpty = true) {{ RemoveListener({}, value, "
        "removeComponentWhenEmpty); }}",
        name, listener, index);
}

void WriteEntity(Source& out, const Registry& registry) {
    out.Line("class {}Entity final : public Engine::Entity {{", registry.context);
    out.Line("public:");
    // Defined in contexts.cpp, which thereby gets the only copy of the class's debug information.
    out.Line("    ~{}Entity() override;", registry.context);
    for (const Entry& entry : registry.entries) {
        // Listener entries have an index but no declared component. The loop over the events below
        // writes their accessors.
        if (entry.component == nullptr) continue;
        const Component& component = *entry.component;
        out.Line();
        if (!component.comment.empty()) out.Line("    ///{}", component.comment);
        (component.IsFlag() ? WriteFlagAccessors : WriteDataAccessors)(out, component, Spelling(registry, component));
    }
    for (const Event& event : registry.events) {
        out.Line();
        WriteListenerAccessors(out, registry, event);
    }
    out.Line();
    out.Line("private:");
    // The constructor is private, so entities come from their context.
    out.Line("    friend class {}Context;", registry.context);
    out.Line("    {}Entity() = default;", registry.context);
    out.Line("}};");
}

void WriteMatcher(Source& out, const Registry& registry) {
    const std::string matcher = fmt::format("Engine::Matcher<{}Entity>", registry.context);
    out.Line("struct {}Matcher {{", registry.context);
    // Both start from an empty matcher and pass their parts on, so that a test can write
    // `GameMatcher::AllOf(...)` without making a matcher first.
    for (const char* clause : {"AllOf", "AnyOf"}) {
        out.Line("    static {0} {1}(const auto&... parts) {{ return {0}().{1}(parts...); }}", matcher, clause);
    }
    // Listener entries are not skipped here: they have an index like the others, so systems can
    // match on them.
    for (const Entry& entry : registry.entries) {
        out.Line("    static {0} {1}() {{ return {0}({2}ComponentsLookup::{1}); }}", matcher, entry.name,
                 registry.context);
    }
    out.Line("}};");
}

// Written into the context for a component that one entity at most carries. The `...Entity()`
// accessor gives null when there is none, whereas reading the value and removing go through
// `RequiredUniqueEntity`.
void WriteUniqueAccessors(Source& out, const std::string& entity, const Component& component, const Spelling& x) {
    out.Line();
    out.Line("    {0}* {1}Entity() const {{ return static_cast<{0}*>(UniqueEntity({2})); }}", entity, x.getter,
             x.index);
    // A flag has no value to set or replace, so its accessors end here. It reads as true exactly
    // when the unique entity exists.
    if (component.IsFlag()) {
        out.Line("    bool {}{}() const {{ return UniqueEntity({}) != nullptr; }}", component.prefix, x.name, x.index);
        out.Line("    void {}{}(bool value) {{ WriteUniqueFlag({}, value); }}", component.prefix, x.name, x.index);
        return;
    }
    out.Line(
        "    Engine::ComponentView<{0}> {1}() const {{ return static_cast<{2}&>(RequiredUniqueEntity({3})).{1}(); }}",
        x.type, x.getter, entity, x.index);
    out.Line("    bool has{}() const {{ return UniqueEntity({}) != nullptr; }}", x.name, x.index);
    // `Set` goes through `CreateUniqueEntity` and returns the new entity, so that a caller can add
    // more components to it.
    out.Line("    {}& Set{}({}) {{", entity, x.name, x.parameters);
    out.Line("        auto& entity = static_cast<{}&>(CreateUniqueEntity({}));", entity, x.index);
    out.Line("        entity.Add{}({});", x.name, x.arguments);
    out.Line("        return entity;");
    out.Line("    }}");
    // Works with or without an entity: the one that carries the component is reused, else a new
    // one is created, and its own `Replace` then does the writing.
    out.Line("    void Replace{0}({1}) {{ (has{0}() ? *{2}Entity() : CreateEntity()).Replace{0}({3}); }}", x.name,
             x.parameters, x.getter, x.arguments);
    // Destroys the whole entity, and with it any other components it carries. The entity's own
    // `Remove` takes off just the one component.
    out.Line("    void Remove{}() {{ RequiredUniqueEntity({}).Destroy(); }}", x.name, x.index);
}

void WriteContext(Source& out, const Registry& registry) {
    const std::string entity = registry.context + "Entity";
    out.Line("class {}Context final : public Engine::ContextOf<{}> {{", registry.context, entity);
    out.Line("public:");
    out.Line("    {}Context();", registry.context);
    for (const Entry& entry : registry.entries) {
        if (entry.component == nullptr) continue;
        const Spelling x(registry, *entry.component);
        // Unique and indexed are independent of each other, so a component that is both gets both
        // sets of accessors.
        if (entry.component->isUnique) WriteUniqueAccessors(out, entity, *entry.component, x);
        if (!entry.component->isIndexed) continue;
        out.Line();
        out.Line("    {0}* GetEntityWith{1}(int value) const {{ return static_cast<{0}*>(FindByKey({2}, value)); }}",
                 entity, x.name, x.index);
    }
    out.Line();
    out.Line("private:");
    // Overridden so that the untyped base class can make entities and groups of this context's own
    // types.
    out.Line("    Engine::Entity* NewEntity() override;");
    out.Line("    Engine::AnyGroup* NewGroup(const Engine::AnyMatcher& matcher) override;");
    out.Line("}};");
}

void WriteGroups(Source& out, const Registry& registry) {
    out.Line("using {0}Group = Engine::Group<{0}Entity>;", registry.context);
    // Gives for instance `GameEventSystems` and `GameCleanupSystems`. Both constructors take the
    // `Contexts`, which is why that class is declared ahead at the top of the header.
    for (const char* kind : {"Event", "Cleanup"}) {
        out.Line();
        out.Line("class {}{}Systems final : public Engine::Feature {{", registry.context, kind);
        out.Line("public:");
        out.Line("    explicit {}{}Systems(Contexts& contexts);", registry.context, kind);
        out.Line("}};");
    }
}

void WriteContexts(Source& out, const std::vector<Registry>& registries) {
    out.Line("/// One of every context.");
    out.Line("class Contexts {{");
    out.Line("public:");
    out.Line("    /// The contexts of the running game, made on first use.");
    out.Line("    static Contexts& sharedInstance();");
    out.Line();
    out.Line("    Contexts();");
    out.Line("    ~Contexts();");
    out.Line("    std::array<Engine::Context*, {}> allContexts();", registries.size());
    out.Line("    /// Destroys every entity of every context.");
    out.Line("    void Reset();");
    out.Line();
    for (const Registry& registry : registries) {
        // The member is named after its context, as in `GameContext game;`. It is held by value,
        // so the context classes must be complete before this class is written.
        out.Line("    {}Context {};", registry.context, LowerFirst(registry.context));
    }
    out.Line("}};");
}

/// Lets a function template accept any entity that can carry a shared component.
void WriteSharedConcept(Source& out, const Component& component) {
    // `Ads` in `Game` and `Ui` gives `IAdsEntity = std::same_as<E, GameEntity> || std::same_as<E,
    // UiEntity>`.
    std::vector<std::string> tests;
    for (const std::string& context : component.contexts)
        tests.push_back(fmt::format("std::same_as<E, {}Entity>", context));
    out.Line("template <class E> concept I{}Entity = {};", component.name, fmt::join(tests, " || "));
}

}  // namespace

std::string WriteContextsHeader(const Declarations& declarations, const std::vector<Registry>& registries) {
    Source out;
    out.Line("#pragma once");
    out.Line();
    for (const char* header : {"array", "concepts", "string_view"}) out.Line("#include <{}>", header);
    out.Line();
    for (const char* header : {"engine/ecs/context.h", "engine/ecs/system.h", "generated/components.h"}) {
        out.Line("#include \"{}\"", header);
    }
    out.Line();
    out.Line("class Contexts;");
    for (const Registry& registry : registries) {
        // The order counts: entity, matcher and context use the constants of the lookup, and the
        // matcher, context and group name the entity class.
        for (const auto write : {WriteLookup, WriteEntity, WriteMatcher, WriteContext, WriteGroups}) {
            out.Line();
            write(out, registry);
        }
    }
    out.Line();
    for (const Component& component : declarations.components) {
        // A component of a single context needs no concept, since its entity type can be named
        // directly.
        if (component.contexts.size() > 1) WriteSharedConcept(out, component);
    }
    out.Line();
    WriteContexts(out, registries);
    return out.text();
}

}  // namespace Codegen
