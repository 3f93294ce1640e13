#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// A folder that ships with the program: in share/bannerhold/ when it is installed, and beside it when it is not. In
/// the browser the page packs them at the root of its file system.
inline std::filesystem::path DataFolder(std::string_view name) {
#ifdef __EMSCRIPTEN__
    return std::filesystem::path("/") / name;
#else
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::filesystem::path installed = programs.parent_path() / "share" / "bannerhold" / name;
    return std::filesystem::is_directory(installed) ? installed : programs / name;
#endif
}

}  // namespace Engine
