#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/app/save_folder.h"

namespace Engine {
namespace {

/// A folder named by the environment, which counts only when it is a whole path: a relative one would make the save
/// depend on the folder that the game was started from, and an empty one would put it at the root.
std::optional<std::filesystem::path> FolderNamedBy(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return std::nullopt;
    std::filesystem::path folder = value;
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

std::filesystem::path UserDataFolder(const std::string& program) {
    // The base-directory convention of the desktop: the data home, else the one beneath the home folder.
    if (const std::optional<std::filesystem::path> data = FolderNamedBy("XDG_DATA_HOME")) return *data / program;
    if (const std::optional<std::filesystem::path> home = FolderNamedBy("HOME")) {
        return *home / ".local" / "share" / program;
    }
    throw std::runtime_error(
        "No folder for saved games was found: neither XDG_DATA_HOME nor HOME names a whole path. Give one with "
        "--save-dir.");
}

}  // namespace Engine
