/*
 * Builds two texts side by side: a header with the generated classes, and a source with the bodies
 * that are kept out of it. Each registry yields its index constants, entity, matcher, context and
 * groups, in an order where inline code finds the names it uses. The concepts for shared
 * components and the Contexts class follow once the entity and context classes are complete.
 * Spelling prepares the names and parameter lists of one component for both the entity's and the
 * context's accessors, and WriteApart splits an accessor between the two texts.
 */
#include <algorithm>
#include <functional>

#include "tools/codegen/text.h"
#include "tools/codegen/writers.h"

// Every file of the game instantiates again each template that an inline accessor uses, precompiled header or not. So
// the inline ones call no function template, and those that copy or move class types are defined in accessors.cpp.

namespace Codegen {
namespace {

/// Declares a member function in the header and defines it in the source.
void WriteApart(Interface& out, const std::string& owner, const std::string& result, const std::string& signature,
                const std::string& body) {
    // The signature is used word for word in both places, so it may end in const but must not hold
    // a default argument, which C++ forbids repeating in the definition. The result type stands
    // before the owner's name, so it has to be valid outside the class. The body comes without its
    // last semicolon.
    out.header.Line("    {} {};", result, signature);
    out.source.Line("{} {}::{} {{ {}; }}", result, owner, signature, body);
}

/// The pieces from which the accessors of one declared component are put together.
struct Spelling {
    // The getter and the index are made from the member name, so name has to stay declared before
    // them: members are initialized in the order of their declarations, not of this list.
    Spelling(const Registry& registry, const Component& component)
        : entity(registry.context + "Entity"),
          context(registry.context + "Context"),
          name(component.name),
          getter(LowerFirst(name)),
          type(QualifiedClass(component)),
          index(fmt::format("{}ComponentsLookup::{}", registry.context, name)) {
        for (const Field& field : component.fields) {
            const std::string parameter = "new" + UpperFirst(field.name);
            // Chosen before either list grows, so that both get their commas in the same places.
            const char* separator = parameters.empty() ? "" : ", ";
            parameters += fmt::format("{}{} {}", separator, field.type, parameter);
            // The cast does the work of std::move without calling a function template. A field
            // value of type int adds "int newValue" to the parameters and
            // "static_cast<int&&>(newValue)" to the arguments.
            arguments += fmt::format("{}static_cast<{}&&>({})", separator, field.type, parameter);
        }
    }

    std::string entity;
    std::string context;
    std::string name;
    std::string getter;
    std::string type;
    std::string index;
    std::string parameters;
    std::string arguments;
};

void WriteLookup(Source& out, const Registry& registry) {
    out.Line("struct {}ComponentsLookup {{", registry.context);
    // The numbers follow registry.entries, as do the rows of componentNames and componentTypes; if
    // one order changed alone, components would get the wrong names and types. For the entries
    // Health and Position the constants are 0 and 1, and TotalComponents is 2.
    int index = 0;
    for (const Entry& entry : registry.entries) out.Line("    static constexpr int {} = {};", entry.name, index++);
    out.Line("    static constexpr int TotalComponents = {};", index);
    out.Line("    static const std::array<std::string_view, TotalComponents> componentNames;");
    out.Line("    static const std::array<Engine::ComponentType, TotalComponents> componentTypes;");
    out.Line("}};");
}

void WriteFlagAccessors(Source& out, const Component& component, const Spelling& x) {
    // Reader and writer are overloads of one name: the prefix "is" and the name Moving give
    // isMoving() and isMoving(bool).
    out.Line("    bool {}{}() const {{ return HasComponent({}); }}", component.prefix, x.name, x.index);
    out.Line("    void {}{}(bool value) {{ WriteFlag({}, value); }}", component.prefix, x.name, x.index);
}

void WriteDataAccessors(Interface& out, const Component& component, const Spelling& x) {
    // The getter casts what ValueOf returns to the component's class, so index and class must
    // belong to the same component. Both come from one Spelling.
    out.header.Line(
        "    Engine::ComponentView<{0}> {1}() const {{ return *static_cast<const {0}*>(ValueOf({2}, sizeof({0}))); }}",
        x.type, x.getter, x.index);
    out.header.Line("    bool has{}() const {{ return HasComponent({}); }}", x.name, x.index);
    for (const auto& [verb, place] : {std::pair("Add", "PlaceAdded"), std::pair("Replace", "PlaceReplaced")}) {
        const std::string signature = fmt::format("{}{}({})", verb, x.name, x.parameters);
        // The whole component is built anew from the arguments and assigned to the place that the
        // engine returns. The braces fill the fields by position, so the arguments have to keep
        // the order of the declared fields.
        std::string body =
            fmt::format("*static_cast<{0}*>({1}({2})) = {0}{{{3}}}", x.type, place, x.index, x.arguments);
        // An indexed component passes its key to AddKey or ReplaceKey instead of being written
        // through a pointer. The parser allows it exactly one field, an int, so the arguments are
        // a single value here.
        if (component.isIndexed) body = fmt::format("{}Key({}, {})", verb, x.index, x.arguments);
        // One field whose type contains "::" is enough to move both bodies into the source. That
        // includes a field declared as long, which the parser turns into ::std::int64_t.
        if (std::all_of(component.fields.begin(), component.fields.end(), std::mem_fn(&Field::IsBuiltIn))) {
            out.header.Line("    void {} {{ {}; }}", signature, body);
        } else {
            WriteApart(out, x.entity, "void", signature, body);
        }
    }
    out.header.Line("    void Remove{}() {{ RemoveComponent({}); }}", x.name, x.index);
}

void WriteListenerAccessors(Interface& out, const Registry& registry, const Event& event) {
    // An entry of this name has to be among registry.entries, because the index constants are
    // written from those alone.
    const std::string name = event.ListenerName();
    const std::string index = fmt::format("{}ComponentsLookup::{}", registry.context, name);
    const std::string one = fmt::format("Engine::Listener<{}> value", event.Interface());
    const std::string list = fmt::format("const Engine::ListenerList<{}>& newValue", event.Interface());
    // The component is returned by value, wrapped around what ListenersOf gives. Each run of four
    // braces comes out as two.
    WriteApart(out, registry.context + "Entity", fmt::format("const {}Component", name), LowerFirst(name) + "() const",
               fmt::format("return {{{{ListenersOf({})}}}}", index));
    Source& header = out.header;
    header.Line("    bool has{}() const {{ return HasComponent({}); }}", name, index);
    header.Line("    void Add{}({}) {{ AddListeners({}, newValue); }}", name, list, index);
    header.Line("    void Replace{}({}) {{ ReplaceListeners({}, newValue); }}", name, list, index);
    header.Line("    void Remove{}() {{ RemoveComponent({}); }}", name, index);
    // Add and Remove are overloaded: Add takes a whole list or one listener, while Remove without
    // a listener removes the component itself.
    header.Line("    void Add{}({}) {{ AddListener({}, value); }}", name, one, index);
    header.Line("    void Remove{}({}, bool removeComponentWhenEmpty = true) {{", name, one);
    header.Line("        RemoveListener({}, value, removeComponentWhenEmpty);", index);
    header.Line("    }}");
}

void WriteEntity(Interface& out, const Registry& registry) {
    Source& header = out.header;
    header.Line("class {}Entity final : public Engine::Entity {{", registry.context);
    header.Line("public:");
    // The file that defines it gets the only copy of the class's debug information.
    header.Line("    ~{}Entity() override;", registry.context);
    out.source.Line("{0}Entity::~{0}Entity() = default;", registry.context);
    for (const Entry& entry : registry.entries) {
        // Listener entries have no declared component; their accessors come from registry.events
        // in the loop below.
        if (entry.component == nullptr) continue;
        const Component& component = *entry.component;
        header.Line();
        // The comment still begins with the blank that followed the '#' in the .components file,
        // so none is added after the slashes.
        if (!component.comment.empty()) header.Line("    ///{}", component.comment);
        if (component.IsFlag()) {
            WriteFlagAccessors(header, component, Spelling(registry, component));
        } else {
            WriteDataAccessors(out, component, Spelling(registry, component));
        }
    }
    for (const Event& event : registry.events) {
        header.Line();
        WriteListenerAccessors(out, registry, event);
    }
    header.Line();
    header.Line("private:");
    // The constructor is private, so outside the class only the context can make an entity, which
    // it does in NewEntity.
    header.Line("    friend class {}Context;", registry.context);
    header.Line("    {}Entity() = default;", registry.context);
    header.Line("}};");
}

void WriteMatcher(Source& out, const Registry& registry) {
    const std::string matcher = fmt::format("Engine::Matcher<{}Entity>", registry.context);
    out.Line("struct {}Matcher {{", registry.context);
    for (const char* clause : {"AllOf", "AnyOf"}) {
        out.Line("    static {0} {1}(const auto&... parts) {{ return {0}().{1}(parts...); }}", matcher, clause);
    }
    // Listener entries get a function too, so groups can match on them like on declared
    // components.
    for (const Entry& entry : registry.entries) {
        out.Line("    static {0} {1}() {{ return {0}({2}ComponentsLookup::{1}); }}", matcher, entry.name,
                 registry.context);
    }
    out.Line("}};");
}

void WriteUniqueAccessors(Interface& out, const Component& component, const Spelling& x) {
    Source& header = out.header;
    header.Line();
    // The result can be null: the accessors below read a null from UniqueEntity as "there is
    // none", and static_cast leaves a null pointer null.
    header.Line("    {0}* {1}Entity() const {{ return static_cast<{0}*>(UniqueEntity({2})); }}", x.entity, x.getter,
                x.index);
    if (component.IsFlag()) {
        header.Line("    bool {}{}() const {{ return UniqueEntity({}) != nullptr; }}", component.prefix, x.name,
                    x.index);
        header.Line("    void {}{}(bool value) {{ WriteUniqueFlag({}, value); }}", component.prefix, x.name, x.index);
        // A flag has no value to get, set or replace, so the two accessors above are enough.
        return;
    }
    // RequiredUniqueEntity yields a reference and so cannot report a missing entity by a null. A
    // caller who is not sure that the entity exists has to ask the has accessor first.
    WriteApart(out, x.context, fmt::format("Engine::ComponentView<{}>", x.type), x.getter + "() const",
               fmt::format("return static_cast<{}&>(RequiredUniqueEntity({})).{}()", x.entity, x.index, x.getter));
    header.Line("    bool has{}() const {{ return UniqueEntity({}) != nullptr; }}", x.name, x.index);
    WriteApart(out, x.context, x.entity + "&", fmt::format("Set{}({})", x.name, x.parameters),
               fmt::format("auto& entity = static_cast<{}&>(CreateUniqueEntity({})); entity.Add{}({}); return entity",
                           x.entity, x.index, x.name, x.arguments));
    // Replace works with or without a present entity: it takes the one that carries the component,
    // or else creates a plain one, and calls the entity's own Replace on it. Set, in contrast,
    // goes through CreateUniqueEntity every time.
    WriteApart(
        out, x.context, "void", fmt::format("Replace{}({})", x.name, x.parameters),
        fmt::format("(has{0}() ? *{1}Entity() : CreateEntity()).Replace{0}({2})", x.name, x.getter, x.arguments));
    // This destroys the entity that carries the component, along with whatever else the entity
    // holds, and does not just take the component off.
    header.Line("    void Remove{}() {{ RequiredUniqueEntity({}).Destroy(); }}", x.name, x.index);
}

void WriteContext(Interface& out, const Registry& registry) {
    Source& header = out.header;
    header.Line("class {0}Context final : public Engine::ContextOf<{0}Entity> {{", registry.context);
    header.Line("public:");
    header.Line("    {}Context();", registry.context);
    for (const Entry& entry : registry.entries) {
        if (entry.component == nullptr) continue;
        const Spelling x(registry, *entry.component);
        // The options unique and index are independent, so a component can get both kinds of
        // accessor, one or neither.
        if (entry.component->isUnique) WriteUniqueAccessors(out, *entry.component, x);
        if (!entry.component->isIndexed) continue;
        header.Line();
        // The parameter can be a plain int because the parser accepts an index only on a single
        // field of that type.
        header.Line("    {0}* GetEntityWith{1}(int value) const {{ return static_cast<{0}*>(FindByKey({2}, value)); }}",
                    x.entity, x.name, x.index);
    }
    header.Line();
    header.Line("private:");
    header.Line("    Engine::Entity* NewEntity() override;");
    header.Line("    Engine::AnyGroup* NewGroup(const Engine::AnyMatcher& matcher) override;");
    header.Line("}};");
}

void WriteSystemsGroup(Source& out, const std::string& name) {
    out.Line();
    out.Line("class {} final : public Engine::Feature {{", name);
    out.Line("public:");
    // The constructor is only declared, so its body has to come from a generated source. Contexts
    // is still incomplete at this point of the header; a reference needs no more than the forward
    // declaration.
    out.Line("    explicit {}(Contexts& contexts);", name);
    out.Line("}};");
}

void WriteGroups(Source& out, const Registry& registry) {
    out.Line("using {0}Group = Engine::Group<{0}Entity>;", registry.context);
    // Each class exists only if the context has events or cleanups, so code that defines or uses
    // one has to depend on the same condition.
    if (!registry.events.empty()) WriteSystemsGroup(out, registry.context + "EventSystems");
    if (!registry.cleanups.empty()) WriteSystemsGroup(out, registry.context + "CleanupSystems");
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
        // WriteContextsMembers takes the addresses of these members, so both places have to derive
        // the name in the same way, by LowerFirst.
        out.Line("    {}Context {};", registry.context, LowerFirst(registry.context));
    }
    out.Line("}};");
}

/// Lets a function template accept any entity that can carry a shared component.
void WriteSharedConcept(Source& out, const Component& component) {
    std::vector<std::string> tests;
    // For a component of the contexts Game and Input the tests join to "std::same_as<E,
    // GameEntity> || std::same_as<E, InputEntity>".
    for (const std::string& context : component.contexts)
        tests.push_back(fmt::format("std::same_as<E, {}Entity>", context));
    out.Line("template <class E> concept I{}Entity = {};", component.name, fmt::join(tests, " || "));
}

}  // namespace

Interface WriteInterface(const Declarations& declarations, const std::vector<Registry>& registries) {
    Interface out;
    Source& header = out.header;
    header.Line("#pragma once");
    header.Line();
    for (const char* name : {"array", "concepts", "string_view"}) header.Line("#include <{}>", name);
    header.Line();
    for (const char* name : {"engine/ecs/context.h", "engine/ecs/system.h", "generated/components.h"}) {
        header.Line("#include \"{}\"", name);
    }
    header.Line();
    header.Line("class Contexts;");
    out.source.Line("#include \"generated/contexts.h\"");
    for (const Registry& registry : registries) {
        header.Line();
        WriteLookup(header, registry);
        WriteEntity(out, registry);
        WriteMatcher(header, registry);
        WriteContext(out, registry);
        WriteGroups(header, registry);
    }
    header.Line();
    for (const Component& component : declarations.components) {
        // A component of a single context needs no concept, since its one entity class can be
        // named directly.
        if (component.contexts.size() > 1) WriteSharedConcept(header, component);
    }
    header.Line();
    // Contexts holds the contexts by value, so their classes have to be complete by now.
    WriteContexts(header, registries);
    return out;
}

}  // namespace Codegen
