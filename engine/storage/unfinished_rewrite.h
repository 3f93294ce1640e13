#pragma once

// A whole rewrite of the save that the game was stopped in before its fresh file took the save's place, as the next
// start finds it: what makes a fresh file whole, and how the start finishes the move or clears what was left.

#include <filesystem>
#include <optional>

namespace Engine {

class SaveFolder;

/// What the start found of a whole rewrite (see `ReplacedSave`) that the last run was stopped in.
struct UnfinishedRewrite {
    /// Finishes the rewrite of the save at `path`, in `folder`, that the last run was stopped in, if there was one. A
    /// fresh file that the game wrote whole, as its marks say, takes the save's place, and whatever stood there is kept
    /// beside it as `ReplacedSave` keeps it; the stopped run's own log goes, since the fresh file holds all of it. An
    /// empty one holds nothing, since one transaction writes it, and goes. A file of the fresh name that the game did
    /// not write is left as it is. Throws `StoreError` where the move cannot be made, with the folder as it was.
    static std::optional<UnfinishedRewrite> Finish(const SaveFolder& folder, const std::filesystem::path& path);

    /// The save's path.
    std::filesystem::path save;
    /// The fresh file was whole, and has taken the save's place; otherwise it held nothing, and is gone.
    bool finished = false;
    /// Where the file that stood in the save's place is kept; empty where there was none.
    std::filesystem::path other;
};

}  // namespace Engine
