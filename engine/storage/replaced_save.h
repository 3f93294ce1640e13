#pragma once

// The save replaced in play: another program renamed a file over the save's path, deleted it, or wrote over the file
// in place, while the game played, and the game's state goes whole into a new file in its place; until it can, the
// next start finds what stands there instead.

#include <filesystem>
#include <string>

#include "engine/storage/save_folder.h"
#include "engine/storage/store_value.h"

namespace Engine {

class LogLayer;

/// Writes the game's state whole to a fresh file in the store's work folder, keeps whatever was put at the save's place
/// under a numbered name of its own, with its log beside it, and moves the fresh file there at once, so that the path
/// never leads to nothing meanwhile. `StoreFile::KeepInPlace` runs it, and goes on with the new file.
class ReplacedSave {
public:
    /// `opened` is the file that the database opened at `path`, where links led, through `layer`. `writtenOver` where
    /// the path still leads to it, and another program wrote over it in place.
    ReplacedSave(const SaveFolder& folder, std::filesystem::path path, std::filesystem::path opened, LogLayer& layer,
                 bool writtenOver);

    /// Writes `values` to the fresh file, synced, and puts it in the save's place, keeping what stood there. Throws
    /// `StoreError` where any of that fails, with the folder left as it was, to be tried again with the next commit;
    /// or where the folder itself is gone.
    void PutInPlace(const StoreValues& values);

    /// Until the fresh file is in place: what the next start finds in the save's place, as it reads the file there,
    /// or nothing; and what became of the save, in words for the player.
    struct Instead {
        StoreValues values;
        std::string notice;
    };
    [[nodiscard]] Instead WhatStandsThere() const;

    /// Where what stood in the save's place is kept; empty where nothing did.
    [[nodiscard]] const std::filesystem::path& Other() const { return _other; }

private:
    const SaveFolder& _folder;
    std::filesystem::path _path;
    std::filesystem::path _opened;
    LogLayer& _layer;
    /// Where the save's path leads now: the file itself, or where a link at the path leads.
    std::filesystem::path _place;
    std::filesystem::path _other;
    bool _writtenOver;
};

}  // namespace Engine
