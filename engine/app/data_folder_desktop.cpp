#include "engine/app/data_folder.h"

namespace Engine {

std::filesystem::path DataFolder(std::string_view name) {
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // Where the program is installed, every folder is looked for in its share/bannerhold/ alone, so that one missing
    // from the install is named where it belongs, and not as a folder beside the program that was never part of it.
    const std::filesystem::path installed = programs.parent_path() / "share" / "bannerhold";
    return (std::filesystem::is_directory(installed) ? installed : programs) / name;
}

}  // namespace Engine
