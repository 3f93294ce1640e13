#pragma once

// A whole rewrite of the save that the game was stopped in before its fresh file took the save's place, as the next
// start finds it: what makes a fresh file whole, and how the start finishes the move or clears what was left.

#include <filesystem>

namespace Engine {

/// What the start found of a whole rewrite (see `ReplacedSave`) that the last run was stopped in, and finished or
/// cleared (see `StoreFile::FinishRewrite`).
struct UnfinishedRewrite {
    /// The save's path.
    std::filesystem::path save;
    /// The fresh file was whole, and has taken the save's place; otherwise it held nothing, and is gone.
    bool finished = false;
    /// Where the file that stood in the save's place is kept; empty where there was none.
    std::filesystem::path other;
};

}  // namespace Engine
