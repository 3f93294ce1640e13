/*
 * Writes the header that defines the component structs and, for events, the listener interfaces
 * with the components that hold the listeners. The order of the output follows C++'s need to
 * declare before use: includes, entity and other forward declarations, component structs, then
 * listeners, whose callbacks take an entity and the component's fields. Both writers' lines are
 * gathered in one `Source`, whose text is returned.
 */
#include "tools/codegen/text.h"
#include "tools/codegen/writers.h"

namespace Codegen {
namespace {

void WriteForward(Source& out, const Forward& forward) {
    // The last `::` parts the namespace from the name, so a class `A::B::C` becomes `namespace
    // A::B { class C; }`. A name without one is declared globally.
    const std::size_t colons = forward.name.rfind("::");
    if (colons == std::string::npos) return out.Line("{} {};", forward.keyword, forward.name);
    out.Line("namespace {} {{ {} {}; }}", forward.name.substr(0, colons), forward.keyword,
             forward.name.substr(colons + 2));
}

void WriteClass(Source& out, const Component& component) {
    std::string text = fmt::format("struct {} {{", component.ClassName());
    for (const Field& field : component.fields) text += fmt::format(" {} {};", field.type, field.name);
    // A flag gives `struct AliveComponent {};`, and a component with `value:int` gives `struct
    // AliveCountComponent { int value; };`.
    text += component.IsFlag() ? "};" : " };";
    if (!component.comment.empty()) out.Line("///{}", component.comment);
    if (component.nameSpace.empty()) return out.Line("{}", text);
    out.Line("namespace {} {{ {} }}", WithColons(component.nameSpace), text);
}

void WriteListener(Source& out, const Registry& registry, const Event& event) {
    std::string parameters = fmt::format("{}Entity& entity", registry.context);
    for (const Field& field : event.component->fields) {
        parameters += fmt::format(", {} {}", field.type, LowerFirst(field.name));
    }
    out.Line();
    out.Line("class {} {{", event.Interface());
    out.Line("public:");
    out.Line("    virtual void {}({}) = 0;", event.Callback(), parameters);
    out.Line("protected:");
    // Protected and not virtual, so that nobody can delete a listener through its interface.
    out.Line("    ~{}() = default;", event.Interface());
    out.Line("}};");
    out.Line("struct {}Component {{ Engine::ListenerList<{}> value; }};", event.ListenerName(), event.Interface());
}

}  // namespace

std::string QualifiedClass(const Component& component) {
    // The leading `::` makes the name resolve from the global namespace, wherever the generated
    // code uses it.
    return "::" + WithColons(component.FullName());
}

std::string WriteComponentsHeader(const Declarations& declarations, const std::vector<Registry>& registries) {
    Source out;
    out.Line("#pragma once");
    out.Line();
    for (const char* header : {"cstdint", "memory", "string", "vector"}) out.Line("#include <{}>", header);
    out.Line();
    out.Line("#include \"engine/ecs/entity.h\"");
    for (const std::string& header : declarations.includes) out.Line("#include {}", header);
    out.Line();
    for (const Registry& registry : registries) out.Line("class {}Entity;", registry.context);
    for (const Forward& forward : declarations.forwards) WriteForward(out, forward);
    out.Line();
    for (const Component& component : declarations.components) WriteClass(out, component);
    // Listeners go by registry: a component shared by `Game` and `Ui` gets one interface for each,
    // with that context's entity as parameter.
    for (const Registry& registry : registries) {
        for (const Event& event : registry.events) WriteListener(out, registry, event);
    }
    return out.text();
}

}  // namespace Codegen
