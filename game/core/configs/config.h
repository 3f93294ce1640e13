#pragma once

#include <memory>
#include <string_view>

#include "engine/content/fields.h"
#include "game/core/engine_names.h"

namespace Core::Configs {

/// Tuning values that designers write in content/Configs/values/ and the game only reads. Each class gives its full
/// name as `kTypeName`, which its file repeats as "type", and is registered with `RegisterAsset`.
class Config {
public:
    virtual ~Config() = default;
    virtual void Describe(Fields& /*fields*/) {}
    /// The `kTypeName` of the exact class.
    std::string_view TypeName() const { return _typeName; }

private:
    template <class>
    friend class AssetTypes;

    std::string_view _typeName;
};

/// The classes below `Base` that a file may name as its "type".
template <class Base>
class AssetTypes {
public:
    template <class T>
    static void Add() {
        Table().push_back({T::kTypeName, []() -> Base* { return new T; }});
    }

    /// An instance with default values of the class that a file would name so, or null if none may be named so.
    static std::unique_ptr<Base> Make(std::string_view name) {
        for (const Entry& entry : Table()) {
            if (entry.name != name) continue;
            std::unique_ptr<Base> asset(entry.create());
            asset->_typeName = entry.name;
            return asset;
        }
        return nullptr;
    }

    static std::unique_ptr<Base> Load(const ContentNode& file) {
        const ContentNode type = file["type"];
        std::unique_ptr<Base> asset = Make(type.AsString());
        if (!asset) type.Fail("is not a class that can stand here");
        LoadFields(*asset, file, {}, {"type"});
        return asset;
    }

private:
    struct Entry {
        std::string_view name;
        Base* (*create)();
    };

    static std::vector<Entry>& Table() {
        static std::vector<Entry> table;
        return table;
    }
};

class ConfigsCatalog;

/// Lets content name a configuration or catalog class. Put one beside the class, in its source file.
template <class T>
struct RegisterAsset {
    RegisterAsset() {
        AssetTypes<std::conditional_t<std::derived_from<T, Config>, Config, ConfigsCatalog>>::template Add<T>();
    }
};

}  // namespace Core::Configs

using Core::Configs::Config;
using Core::Configs::RegisterAsset;
