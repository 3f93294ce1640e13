#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// A folder that ships with the program: in share/bannerhold/ when it is installed (when the folder that holds its
/// bin/ holds a share/bannerhold/, whatever that holds), and beside it when it is not. In the browser the page packs
/// them at the root of its file system. Each platform has its own file for it.
std::filesystem::path DataFolder(std::string_view name);

}  // namespace Engine
