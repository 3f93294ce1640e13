#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/store_value.h"

struct sqlite3;

namespace Engine {

class Checkpointer;
struct FoldOutcome;

/// The database behind a `Store`, and the lock that keeps other processes out of its folder.
/// Every failure is a `StoreError`.
class StoreFile {
public:
    explicit StoreFile(const std::filesystem::path& folder);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    /// Opens the database, making an empty one if there is none. Gives nothing when the file is damaged.
    std::optional<StoreValues> Load();

    /// Moves a damaged database to a name not yet in use, which it returns.
    std::filesystem::path SetAside();

    /// Moves what `SetAside` moved back to its name, when no new database could be made in its place.
    void PutBack(const std::filesystem::path& setAside);

    /// Writes `keys` with their values, all or none; `clearFirst` deletes every row before that. A `durable` write is
    /// on the disk for good when this returns, unless the disk refuses to sync: then it is in the log, and `CatchUp`
    /// throws until a fold has synced it. The others may wait for the next fold of the log.
    void Write(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable);

    /// Throws the failure of the last fold of the log, after trying it once more, while folds fail. Until one goes
    /// through, the log holds what the file lacks, and no sync has kept it.
    void CatchUp();

    /// Folds the log here and waits for the disk, for a quit that has no later frame to try in; throws as `CatchUp`
    /// does if that fails.
    void KeepAll();

private:
    /// Throws where the save is a link to nothing, or anything but a file (a link to a device, say), before SQLite
    /// makes anything beside it.
    void RefuseAnythingButAFile() const;

    /// Throws `SqlError`. `alone` holds the database for this connection only, with no shared memory.
    StoreValues Load(bool alone);

    /// Called after each commit with the pages in the log: asks for it to be folded back into the file once it is
    /// long, and folds it here once it is too long to wait.
    void Committed(int logPages);

    /// Folds the log back into the file in this thread, once no fold of the checkpointer is under way, and gives
    /// whether the whole log was folded. Throws `SqlError`.
    bool FoldHere(int mode);

    /// Folds here and notes how the fold ended.
    void Fold();

    /// Sets or clears `_foldFailure` by how a fold ended, here or on the checkpointer's thread.
    void Note(FoldOutcome outcome, bool madeHere);

    /// Notes that a durable commit, just made, went into the log unsynced.
    void Owe();

    /// Released by the system however the process ends, so a crash leaves no stale lock.
    class FolderLock {
    public:
        explicit FolderLock(const std::filesystem::path& folder);
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;

    private:
        int _descriptor = -1;
    };

    struct Closer {
        void operator()(sqlite3* database) const;
    };

    FolderLock _lock;
    std::filesystem::path _path;
    std::unique_ptr<sqlite3, Closer> _database;
    int _pageBytes = 0;
    /// What the log held after the last commit.
    std::int64_t _logBytes = 0;
    /// Why the last fold failed; none while folds go through.
    std::optional<StoreError> _foldFailure;
    /// Whether that failure is for want of room.
    bool _foldWantsRoom = false;
    /// A durable commit went into the log unsynced, and waits for a whole fold.
    bool _syncOwed = false;
    /// The number of the checkpointer's last fold to begin before that commit: none of those folds holds it.
    std::uint64_t _owedAfter = 0;
    /// Stops before the database closes. None where folding waits for the main thread (see `Load`).
    std::unique_ptr<Checkpointer> _checkpointer;
};

}  // namespace Engine
