#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/store_value.h"

namespace Engine {

class StoreFile;

/// Integers and texts that survive a restart, reached as `Service<Store>()`. Reads and writes touch only memory;
/// the application commits once a frame. What it promises, on any machine that keeps a save:
///
/// - The file always holds the state of a whole committed frame, whenever the process is killed.
/// - A file that cannot be read is set aside under a new name, never overwritten, and the player is told.
/// - An opening that cannot work throws with the reason and changes nothing, links included. A link that leads nowhere
///   (to a drive not mounted) is refused, not replaced; so is a file that refuses a write (read-only, or a table of
///   another version), before play begins rather than by the first save.
/// - One process at a time holds a folder, however its files are treated meanwhile.
/// - The room taken beyond the save itself is a small constant (a few times the save), not the free space.
/// - A commit that fails keeps its changes and is tried again with the next; while commits fail, `Failure` says why
///   in words for the player, and the first one that goes through saves everything that waited.
/// - The log that commits go to is folded back into the file from time to time, when the disk is asked to keep them
///   for good. A failed fold is a failed save; while folds fail, the log grows no longer than folding lets it.
/// - A commit asked to be durable is on the disk for good when it returns, or else `Failure` says why until a fold has
///   kept it; the others may wait for the next fold.
/// - A save that another program renames a file over, deletes, or writes over in place, in play, is written whole in
///   its place by the next commit that writes, or by the quit, and the game's log never goes into another's file;
///   what was put there is kept beside it, and `TakeNotice` says so. Until then, what the store says is kept is what
///   the next start finds there, with no log of the game's beside it; a save folder moved or deleted is said gone.
///
/// A store that was never opened works the same and forgets everything at the end.
class Store {
public:
    Store();
    ~Store();

    /// Takes the folder for this process, creating it if need be, and loads its `save.db`; a damaged file is renamed
    /// aside. Throws `StoreError` when the folder or the file cannot be written or another copy of the game holds it.
    void Open(const std::filesystem::path& folder);

    /// What the player must be told about the opening; empty when all was well.
    [[nodiscard]] const std::string& Notice() const { return _notice; }
    /// What the player must be told that happened to the save in play since the last call; empty when nothing did.
    std::string TakeNotice() { return std::exchange(_playNotice, {}); }

    /// A key that holds the other type, or an integer beyond an `int`'s range, counts as absent.
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] bool HasKey(std::string_view key) const { return _values.contains(key); }
    /// The value of either type, for a reader that must tell a key of the wrong type from an absent one.
    [[nodiscard]] std::optional<StoreValue> Get(std::string_view key) const;

    void SetInt(std::string_view key, int value) { Set(key, std::int64_t{value}); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    /// Either type, as `Get` gave it: copies a value exactly.
    void Set(std::string_view key, StoreValue value);
    void DeleteAll();
    /// Empties the store for good. Where it held anything, its file is first moved aside, as a damaged one is, under
    /// the name that it gives, else empty. Throws `StoreError` as `Open` does, with the file kept.
    std::filesystem::path StartAfresh();

    /// Writes the changes since the last successful commit as one transaction. A failure is logged once as a warning,
    /// and the changes wait for the next call. Nothing else writes to the file, not even the destructor.
    void Commit();

    /// Makes the next commit that writes durable: for the few moments that must survive a power loss (a stage won),
    /// since it waits for the disk. The request stands until such a commit goes through.
    void SyncNextCommit() { _syncAsked = true; }
    /// While commits fail, why, for the player ("Progress can't be saved: the disk is full."); empty otherwise.
    [[nodiscard]] const std::string& Failure() const { return _failure; }

    /// Commits, and has the disk keep all that waits, for a quit, which has no later frame to try in: the call waits
    /// for the disk. Gives whether everything written is kept; if not, `Failure` says why.
    bool KeepAll();

    /// The text of the key as the disk keeps it, which is what the next start finds should saving fail until then:
    /// where the save was taken away in play (see `Displacement`), as the file in its place holds it, or none.
    [[nodiscard]] std::string KeptString(std::string_view key) const;
    /// Where the save was taken away in play and could not be written whole in its place since: what became of it,
    /// and what the next start finds instead, in words for the player. Empty otherwise.
    [[nodiscard]] std::string Displacement() const;

private:
    /// Everything written so far is kept, and saving goes through again.
    void MarkKept();
    /// Every value is kept, synced, and nothing waits.
    void AllKept();
    /// Where the save's path leads to another file or none, writes everything in its place, and gives true.
    bool KeepInPlace();

    std::unique_ptr<StoreFile> _file;
    std::filesystem::path _folder;
    StoreValues _values;
    std::set<std::string> _changedKeys;
    bool _cleared = false;
    bool _syncAsked = false;
    /// The values as the disk keeps them, and the keys written since that it may not keep.
    StoreValues _kept;
    std::set<std::string> _unkeptKeys;
    bool _unkeptClear = false;
    std::string _failure;
    std::string _notice;
    std::string _playNotice;
};

}  // namespace Engine
