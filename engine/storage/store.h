#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/store_value.h"

namespace Engine {

class StoreFile;

/// Integers and texts that survive a restart, reached as `Service<Store>()`. Reads and writes touch only memory;
/// the application commits once a frame, so the file always holds the state of a whole frame.
/// A store that was never opened works the same and forgets everything at the end.
class Store {
public:
    Store();
    ~Store();

    /// Takes the folder for this process, creating it if need be, and loads its `save.db`. A damaged file is renamed
    /// aside and `Notice` says so. Throws `StoreError`, with a message for the player, when the folder cannot be
    /// written or another copy of the game holds it.
    void Open(const std::filesystem::path& folder);

    /// What the player must be told about the opening; empty when all was well.
    [[nodiscard]] const std::string& Notice() const { return _notice; }

    /// A key that holds the other type counts as absent.
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] bool HasKey(std::string_view key) const { return _values.contains(key); }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void DeleteAll();

    /// Writes the changes since the last successful commit as one transaction. A failure is logged once, and the
    /// changes wait for the next call. Nothing else writes to the file, not even the destructor.
    void Commit();

private:
    void Set(std::string_view key, StoreValue value);

    std::unique_ptr<StoreFile> _file;
    StoreValues _values;
    std::set<std::string> _changedKeys;
    bool _cleared = false;
    bool _failing = false;
    std::string _notice;
};

}  // namespace Engine
