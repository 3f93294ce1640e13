#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/configs/config.h"

namespace Core::Configs {

/// A place in a catalog for a configuration of one class or of a subclass. Content gives the configuration's file name.
struct ConfigSlot {
    bool (*accepts)(const Config& config) = nullptr;
    std::shared_ptr<const Config> config;

    template <std::derived_from<Config> Declared>
    static ConfigSlot For() {
        return {[](const Config& config) { return dynamic_cast<const Declared*>(&config) != nullptr; }};
    }
};

/// A set of configurations: one file directly in content/Configs/.
class ConfigsCatalog {
public:
    virtual ~ConfigsCatalog() = default;

    void Describe(Fields& fields);
    /// Rebuilds the map from the slots; throws when two hold the same class.
    void LoadConfigs();
    /// The slot in which a configuration of that class would be looked for here, or null.
    std::optional<std::string_view> SlotFor(const Config& config) const;
    /// Throws a `ContentError` that names the catalog's file and, unless it is empty, the slot.
    [[noreturn]] void Fail(std::string_view slotName, std::string_view problem) const;

    /// The configuration of exactly that class, or null.
    template <class T>
    const T* GetConfig() const {
        return static_cast<const T*>(FindConfig(T::kTypeName));
    }
    const Config* FindConfig(std::string_view typeName) const;

    std::string_view TypeName() const { return _typeName; }

    /// The last name of its file.
    std::string name;
    /// Its file, once it has been loaded from one.
    std::optional<ContentNode> file;
    bool selected = false;

protected:
    template <class Declared>
    void AddSlot(std::string_view slotName) {
        _slots.emplace_back(slotName, ConfigSlot::For<Declared>());
    }

private:
    friend class AssetTypes<ConfigsCatalog>;

    std::string_view _typeName;
    std::vector<std::pair<std::string_view, ConfigSlot>> _slots;
    std::map<std::string_view, const Config*> _configs;
};

/// Finds a configuration by its class, whichever selected catalog holds it.
class ConfigsCatalogsManager {
public:
    using Catalogs = std::span<const std::unique_ptr<ConfigsCatalog>>;

    /// Loads the catalogs in the order of their names, and selects the first of each class of which none is selected.
    static Catalogs LoadCatalogs();
    static void Reset();

    /// Good for the rest of the run. Throws when no selected catalog holds exactly that class, naming the first slot
    /// of a selected catalog that could hold it, or else the folder.
    template <class T>
    static const T& GetConfig() {
        return static_cast<const T&>(RequireConfig(T::kTypeName));
    }

    /// The first catalog of exactly that class, selected or not, or null.
    template <class T>
    static const T* GetCatalog() {
        return static_cast<const T*>(FindCatalog(T::kTypeName));
    }

private:
    static const Config& RequireConfig(std::string_view typeName);
    static ConfigsCatalog* FindCatalog(std::string_view typeName);
};

}  // namespace Core::Configs

using Core::Configs::ConfigsCatalog;
using Core::Configs::ConfigsCatalogsManager;
