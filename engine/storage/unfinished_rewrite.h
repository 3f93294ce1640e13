#pragma once

#include <filesystem>

namespace Engine {

/// What the start found of a whole rewrite of the save (`StoreFile::KeepInPlace`) that the last run was stopped in,
/// before or just after its fresh file took the save's place, and finished or cleared.
struct UnfinishedRewrite {
    std::filesystem::path save;
    /// The fresh file was whole, and has taken the save's place; otherwise it held nothing, and is gone.
    bool finished = false;
    /// Where the file that stood in the save's place is kept; empty where there was none.
    std::filesystem::path other;
};

}  // namespace Engine
