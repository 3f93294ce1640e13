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
};

}  // namespace Engine
