#pragma once

// What the store's tests read of the files beside a save, as any program would, and the saves they begin with.

#include <filesystem>
#include <fstream>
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

}  // namespace Engine
