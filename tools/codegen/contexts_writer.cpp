/*
 * Builds the text of the generated source that defines members which the generated interface only
 * declares: the tables of component names and types, the constructor and factories of each
 * context, and the members of Contexts. For each registry the tables come first and the context's
 * members second, all appended to one Source; what spans the registries closes the text. The
 * tables list registry.entries in order, and the generated index constants rely on that same
 * order. Doubled braces in the patterns come out as single ones.
 */
#include "tools/codegen/text.h"
#include "tools/codegen/writers.h"

namespace Codegen {
namespace {

void WriteFields(Source& out, const Registry& registry, const Component& component) {
    std::vector<std::string> rows;
    for (const Field& field : component.fields) {
        // The first field is given offset 0 without offsetof, so the class generated for the
        // component has to begin with it. With fields x and y the rows hold 0 and then an offsetof
        // for y.
        const std::string offset =
            rows.empty() ? "0" : fmt::format("offsetof({}, {})", QualifiedClass(component), field.name);
        rows.push_back(fmt::format("{{\"{}\", {}, &Engine::kValueTypeOf<{}>}}", field.name, offset, field.type));
        if (!component.isSaved) continue;
        // The message carries the place of the declaration, so a field type without a JSON form
        // stops the build and names the .components line.
        out.Line("static_assert(Engine::JsonValues::HasForm<{}>(), \"{}:{}: {} is saved, but has no JSON form\");",
                 field.type, component.location.file, component.location.line, component.name);
    }
    out.Line("constexpr Engine::ComponentField k{}{}Fields[] = {{{}}};", registry.context, component.name,
             fmt::join(rows, ", "));
}

/// The members of a `ComponentType` that follow its names.
std::string DescribeValue(const Registry& registry, const Entry& entry) {
    // A null component marks an entry for listeners. Such entries share one field table, and their
    // value is a list of fixed size.
    if (entry.component == nullptr) return "Kind::Listener, false, sizeof(Engine::AnyListenerList), kListenerFields";
    if (entry.component->IsFlag()) return "Kind::Flag, false, 0, {}";
    // The table's name must match the one WriteFields builds from component.name. A saved
    // component Health of context Game ends in kGameHealthFields.
    return fmt::format("Kind::Data, {}, sizeof({}), k{}{}Fields", entry.component->isSaved,
                       QualifiedClass(*entry.component), registry.context, entry.name);
}

void WriteTables(Source& out, const Registry& registry) {
    for (const Entry& entry : registry.entries) {
        // A flag gets no field table, as C++ allows no array without elements. The tables come
        // first because the rows of componentTypes name them.
        if (entry.component != nullptr && !entry.component->IsFlag()) WriteFields(out, registry, *entry.component);
    }
    const std::size_t total = registry.entries.size();
    out.Line();
    out.Line("constinit const std::array<std::string_view, {}> {}ComponentsLookup::componentNames = {{{{", total,
             registry.context);
    for (const Entry& entry : registry.entries) out.Line("    \"{}\",", entry.name);
    out.Line("}}}};");
    out.Line();
    out.Line("constinit const std::array<Engine::ComponentType, {}> {}ComponentsLookup::componentTypes = {{{{", total,
             registry.context);
    for (const Entry& entry : registry.entries) {
        out.Line("    {{\"{}\", \"{}\", {}}},", entry.name, entry.fullName, DescribeValue(registry, entry));
    }
    out.Line("}}}};");
}

void WriteContextMembers(Source& out, const Registry& registry) {
    const std::string& context = registry.context;
    out.Line("{0}Context::{0}Context() : ContextOf(\"{0}\", {0}ComponentsLookup::componentTypes) {{", context);
    for (const Entry& entry : registry.entries) {
        if (entry.component == nullptr) continue;
        if (entry.component->isUnique) out.Line("    AddUniqueComponent({}ComponentsLookup::{});", context, entry.name);
        if (entry.component->isIndexed) out.Line("    AddPrimaryIndex({}ComponentsLookup::{});", context, entry.name);
    }
    out.Line("}}");
    out.Line();
    // The static_casts in the generated accessors rely on this factory making the context's own
    // entity class.
    out.Line("Engine::Entity* {0}Context::NewEntity() {{ return new {0}Entity; }}", context);
    out.Line(
        "Engine::AnyGroup* {0}Context::NewGroup(const Engine::AnyMatcher& matcher) {{ return new {0}Group(*this, "
        "matcher); }}",
        context);
}

void WriteContextsMembers(Source& out, const std::vector<Registry>& registries) {
    std::vector<std::string> addresses;
    for (const Registry& registry : registries) addresses.push_back(fmt::format("&{}", LowerFirst(registry.context)));
    out.Line("Contexts& Contexts::sharedInstance() {{ return Engine::Service<Contexts>(); }}");
    out.Line();
    // The member contexts are already constructed when this body runs, so allContexts can hand out
    // their addresses.
    out.Line("Contexts::Contexts() {{");
    out.Line(
        "    for (Engine::Context* context : allContexts()) Engine::Service<Engine::EntityRecycler>().Add(*context);");
    out.Line("}}");
    out.Line();
    out.Line("Contexts::~Contexts() = default;");
    out.Line();
    out.Line("std::array<Engine::Context*, {}> Contexts::allContexts() {{ return {{{}}}; }}", registries.size(),
             fmt::join(addresses, ", "));
    out.Line();
    out.Line("void Contexts::Reset() {{");
    out.Line("    for (Engine::Context* context : allContexts()) context->Reset();");
    out.Line("}}");
}

}  // namespace

std::string WriteContextsSource(const std::vector<Registry>& registries) {
    Source out;
    for (const char* header : {"generated/contexts.h", "engine/app/service.h", "engine/ecs/value_type_of.h"}) {
        out.Line("#include \"{}\"", header);
    }
    out.Line();
    // DescribeValue writes Kind and kListenerFields by these short names, so both have to stand
    // before the first table.
    out.Line("using Kind = Engine::ComponentKind;");
    out.Line(
        "constexpr Engine::ComponentField kListenerFields[] = {{{{\"value\", 0, "
        "&Engine::kValueTypeOf<Engine::AnyListenerList>}}}};");
    for (const Registry& registry : registries) {
        out.Line();
        WriteTables(out, registry);
        out.Line();
        WriteContextMembers(out, registry);
    }
    out.Line();
    WriteContextsMembers(out, registries);
    return out.text();
}

}  // namespace Codegen
