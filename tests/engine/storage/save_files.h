#pragma once

// What the store's tests read of the files beside a save, as any program would.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Engine {

/// The file's bytes, or none where there is no file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

}  // namespace Engine
