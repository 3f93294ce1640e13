#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/store_value.h"

struct sqlite3;

namespace Engine {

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

    /// Writes `keys` with their values, all or none; `clearFirst` deletes every row before that.
    void Write(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst);

private:
    /// Throws `SqlError`. `alone` holds the database for this connection only, with no shared memory.
    StoreValues Load(bool alone);

    /// Called after each commit with the pages in the log: asks for it to be folded back into the file once it is
    /// long, and folds it here once it is too long to wait.
    void Committed(int logPages);

    /// Folds the log back into the file in this thread, once no fold of the folding thread is under way. Throws
    /// `SqlError`.
    void FoldHere(int mode);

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

    class LogFolder;

    FolderLock _lock;
    std::filesystem::path _path;
    std::unique_ptr<sqlite3, Closer> _database;
    int _pageBytes = 0;
    /// Stops before the database closes. None where folding waits for the main thread (see `Load`).
    std::unique_ptr<LogFolder> _folder;
};

}  // namespace Engine
