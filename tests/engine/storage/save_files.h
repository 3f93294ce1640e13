#pragma once

// What the store's tests read of the files beside a save, as any program would, and the saves they begin with.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/storage/store.h"

namespace Engine {

/// The file's bytes, or none where there is no file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

/// Saves `progress` in `folder` as a run that commits once and quits does; gives the log as that commit left it.
inline std::string SaveOnce(const std::filesystem::path& folder, const std::string& progress) {
    Store store;
    store.Open(folder);
    store.SetString("progress", progress);
    store.Commit();
    return ReadFile(folder / "save.db-wal");
}

/// Plays "one stage" on a new save in `folder` in `store`, and then, in play, renames over it another game's save made
/// in `backups`, as a player who puts back a backup does.
inline void BackupRenamedOverInPlay(std::optional<Store>& store, const std::filesystem::path& folder,
                                    const std::filesystem::path& backups) {
    SaveOnce(backups, "the backup's");
    store.emplace();
    store->Open(folder);
    store->SetString("progress", "one stage");
    store->Commit();
    std::filesystem::rename(backups / "save.db", folder / "save.db");
}

}  // namespace Engine
