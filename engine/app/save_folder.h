#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// The folder in which this user's data of the named program belongs, by the platform's conventions. It is not made
/// here: the store makes it, and takes it away again if the start is refused. Each platform has a file of its own for
/// it.
std::filesystem::path UserDataFolder(const std::string& program);

}  // namespace Engine
