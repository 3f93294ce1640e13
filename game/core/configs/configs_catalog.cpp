/*
 * Loads the catalogs and the configurations they name, and looks configurations up by exact class
 * name. LoadCatalogs reads each catalog file, whose slots load their own value files on the way;
 * LoadConfigs then indexes the filled slots, and one catalog of a class is selected if none was.
 * RequireConfig searches the selected catalogs only. The loaded catalogs live in one service that
 * the manager's static methods share, so lookups find nothing before LoadCatalogs has run or after
 * Reset.
 */
#include "game/core/configs/configs_catalog.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/content_library.h"

namespace {

constexpr std::string_view kCatalogFolder = "Configs";
constexpr std::string_view kValuesFolder = "Configs/values";

struct LoadedCatalogs {
    std::vector<std::unique_ptr<ConfigsCatalog>> _catalogs;
};

std::vector<std::unique_ptr<ConfigsCatalog>>& Loaded() {
    return Service<LoadedCatalogs>()._catalogs;
}

}  // namespace

template <>
struct Engine::FieldTraits<Core::Configs::ConfigSlot> {
    static void Load(Core::Configs::ConfigSlot& slot, const ContentNode& name, const LoadContext& /*context*/) {
        // A null leaves the slot empty, which LoadConfigs allows and skips.
        if (name.IsNull()) return;
        ContentLibrary& content = Service<ContentLibrary>();
        slot.config = Core::Configs::AssetTypes<Config>::Load(content.Read(content.FileNamedBy(name, kValuesFolder)));
        // The class is known only once the value file is loaded, so the check comes last. It
        // blames the name in the catalog, not the value file.
        if (!slot.accepts(*slot.config)) name.Fail("is of a class that this slot does not take");
    }
};

namespace Core::Configs {

void ConfigsCatalog::Describe(Fields& fields) {
    fields.Add("selected", selected);
    for (auto& [slotName, slot] : _slots) fields.Add(slotName, slot);
}

void ConfigsCatalog::LoadConfigs() {
    // The map holds plain pointers into the slots, which own the configurations, so it has to be
    // rebuilt whenever a slot changes.
    _configs.clear();
    if (_slots.empty()) Fail("", "Catalog " + name + " does not have any configs!");
    for (const auto& [slotName, slot] : _slots) {
        // The emplace keeps the first entry and reports false for a second of the same class. A
        // base and its subclass have different names and can stand side by side.
        if (slot.config && !_configs.emplace(slot.config->TypeName(), slot.config.get()).second) {
            Fail(slotName, fmt::format("Catalog {} holds {} twice", name, slot.config->TypeName()));
        }
    }
}

std::optional<std::string_view> ConfigsCatalog::SlotFor(const Config& config) const {
    for (const auto& [slotName, slot] : _slots) {
        // Slots are tried in the order in which the constructor added them, and one declared for a
        // base class also accepts its subclasses.
        if (slot.accepts(config)) return slotName;
    }
    return std::nullopt;
}

void ConfigsCatalog::Fail(std::string_view slotName, std::string_view problem) const {
    // A slot that the file gives is blamed as any content is; one that it leaves out is named after the file.
    if (file && slotName.empty()) file->Fail(problem);
    if (const std::optional<ContentNode> given = file ? file->Find(slotName) : std::nullopt) given->Fail(problem);
    const std::string fileName = file ? file->File() : fmt::format("{}/{}.json", kCatalogFolder, name);
    throw ContentError(fmt::format("{}: {}{}{}", fileName, slotName, slotName.empty() ? "" : ": ", problem));
}

const Config* ConfigsCatalog::FindConfig(std::string_view typeName) const {
    // The match on the exact class name is what makes the static_cast in GetConfig valid; a
    // subclass is not found under the name of its base.
    const auto found = _configs.find(typeName);
    return found == _configs.end() ? nullptr : found->second;
}

ConfigsCatalogsManager::Catalogs ConfigsCatalogsManager::LoadCatalogs() {
    // A second load destroys the earlier catalogs, so a span returned before must not be used any
    // more.
    Reset();
    auto& catalogs = Loaded();
    ContentLibrary& content = Service<ContentLibrary>();
    for (const std::string& file : content.List(kCatalogFolder)) {
        // Only files directly in the folder are catalogs. The search starts at 8, behind
        // "Configs/", so "Configs/values/a.json" has a further slash and is skipped.
        if (file.find('/', kCatalogFolder.size() + 1) != std::string::npos) continue;
        const ContentNode node = content.Read(file);
        catalogs.push_back(AssetTypes<ConfigsCatalog>::Load(node));
        // The name and the file must be set before LoadConfigs runs, because its errors quote
        // them.
        catalogs.back()->name = ContentLibrary::Stem(file);
        catalogs.back()->file = node;
    }
    if (catalogs.empty())
        throw ContentError(fmt::format("{}/: No catalogs found at any Resource folder root", kCatalogFolder));

    // This needs a second pass: a later file may select itself, and an earlier catalog of its
    // class must then stay unselected. Of two unselected ones, the first is selected here and the
    // second then finds it.
    for (const auto& catalog : catalogs) {
        catalog->LoadConfigs();
        const auto servesThisClass = [&](const auto& other) {
            return other->selected && other->TypeName() == catalog->TypeName();
        };
        if (std::none_of(catalogs.begin(), catalogs.end(), servesThisClass)) catalog->selected = true;
    }
    return catalogs;
}

void ConfigsCatalogsManager::Reset() {
    Loaded().clear();
}

const Config& ConfigsCatalogsManager::RequireConfig(std::string_view typeName) {
    for (const auto& catalog : Loaded()) {
        if (const Config* config = catalog->selected ? catalog->FindConfig(typeName) : nullptr) return *config;
    }
    const std::string problem =
        fmt::format("Requested config with type   {0}   does not exists in any configs catalogs!", typeName);
    // The place to mend is the first slot of a selected catalog that could hold one; without such a slot, the folder.
    if (const std::unique_ptr<Config> wanted = AssetTypes<Config>::Make(typeName)) {
        for (const auto& catalog : Loaded()) {
            const std::optional<std::string_view> slot = catalog->selected ? catalog->SlotFor(*wanted) : std::nullopt;
            if (slot) catalog->Fail(*slot, problem);
        }
    }
    throw ContentError(fmt::format("{}/: {}", kCatalogFolder, problem));
}

ConfigsCatalog* ConfigsCatalogsManager::FindCatalog(std::string_view typeName) {
    const auto found = std::find_if(Loaded().begin(), Loaded().end(),
                                    [typeName](const auto& catalog) { return catalog->TypeName() == typeName; });
    return found == Loaded().end() ? nullptr : found->get();
}

}  // namespace Core::Configs
