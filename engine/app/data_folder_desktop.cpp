#include "engine/app/data_folder.h"

namespace Engine {

std::filesystem::path DataFolder(std::string_view name) {
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::filesystem::path installed = programs.parent_path() / "share" / "bannerhold" / name;
    return std::filesystem::is_directory(installed) ? installed : programs / name;
}

}  // namespace Engine
