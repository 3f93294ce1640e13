#include "tools/codegen/text.h"
#include "tools/codegen/writers.h"

namespace Codegen {
namespace {

/// Returns the name of the class.
std::string WriteEventSystem(Source& out, const Registry& registry, const Event& event) {
    const Component& component = *event.component;
    std::string name = event.stem + "EventSystem";
    std::string arguments = "entity";
    for (const Field& field : component.fields) arguments += ", component." + field.name;

    out.Line("struct {} final : Engine::EventSystem {{", name);
    out.Line("    explicit {}(Contexts& contexts)", name);
    out.Line(
        "        : EventSystem(contexts.{0}, {1}ComponentsLookup::{2}, {1}ComponentsLookup::{3}, Audience::{4}) {{}}",
        LowerFirst(registry.context), registry.context, component.name, event.ListenerName(),
        event.isAny ? "Any" : "Self");
    out.Line("    void Notify(Engine::Entity& changed) override {{");
    out.Line("        auto& entity = static_cast<{}Entity&>(changed);", registry.context);
    if (!component.IsFlag()) out.Line("        const auto component = entity.{}();", LowerFirst(component.name));
    out.Line("        while (void* listener = NextListener()) static_cast<{}*>(listener)->{}({});", event.Interface(),
             event.Callback(), arguments);
    out.Line("    }}");
    out.Line("}};");
    return name;
}

/// Returns the name of the class.
std::string WriteCleanupSystem(Source& out, const Registry& registry, const Component& component) {
    const bool destroys = component.cleanup == Cleanup::Destroy;
    const char* base = destroys ? "DestroyHoldersSystem" : "RemoveComponentSystem";
    std::string name = fmt::format("{}{}{}System", destroys ? "Destroy" : "Remove", component.name, registry.context);
    out.Line("struct {} final : Engine::{} {{", name, base);
    out.Line("    explicit {}(Contexts& contexts) : {}(contexts.{}, {}ComponentsLookup::{}) {{}}", name, base,
             LowerFirst(registry.context), registry.context, component.name);
    out.Line("}};");
    return name;
}

void WriteGroup(Source& out, const std::string& group, const std::vector<std::string>& systems) {
    if (systems.empty()) return;
    out.Line();
    out.Line("{0}::{0}(Contexts& contexts) {{", group);
    for (const std::string& system : systems) out.Line("    Add<{}>(contexts);", system);
    out.Line("}}");
}

}  // namespace

std::string WriteSystemsSource(const std::vector<Registry>& registries) {
    Source out;
    for (const char* header : {"engine/ecs/cleanup_systems.h", "engine/ecs/event_system.h", "generated/contexts.h"}) {
        out.Line("#include \"{}\"", header);
    }
    for (const Registry& registry : registries) {
        std::vector<std::string> events;
        std::vector<std::string> cleanups;
        out.Line();
        out.Line("namespace {{");
        for (const Event& event : registry.events) events.push_back(WriteEventSystem(out, registry, event));
        for (const Component* component : registry.cleanups)
            cleanups.push_back(WriteCleanupSystem(out, registry, *component));
        out.Line("}}  // namespace");
        WriteGroup(out, registry.context + "EventSystems", events);
        WriteGroup(out, registry.context + "CleanupSystems", cleanups);
    }
    return out.text();
}

}  // namespace Codegen
