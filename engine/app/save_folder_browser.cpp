#include "engine/app/save_folder.h"

namespace Engine {

std::filesystem::path UserDataFolder(const std::string& program) {
    // The page keeps this folder in the browser's own storage.
    std::filesystem::path folder = std::filesystem::path("/save") / program;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace Engine
