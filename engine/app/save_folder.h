#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// The folder in which this user's data of the named program belongs, by the platform's conventions. Each platform
/// has a file of its own for it. On the desktop it is not made here: the store makes it, and takes it away again if
/// the start is refused. In the browser it is made here, in the memory that the page copies into its storage.
std::filesystem::path UserDataFolder(const std::string& program);

}  // namespace Engine
