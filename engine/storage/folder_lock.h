#pragma once

#include <filesystem>

namespace Engine {

/// Keeps other processes out of the save folder, and out of the save's file wherever a link leads to it. Released by
/// the system however the process ends, so a crash leaves no stale lock.
class FolderLock {
public:
    /// Makes the folder where it is missing. Throws `StoreError` where it cannot be used, or another process holds it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Holds the file at `path` too, wherever it is, if it is one and none is held yet. Throws `StoreError` where
    /// another process holds it.
    void TakeFile(const std::filesystem::path& path);

    /// Lets go of the file that `TakeFile` held, which the save's path no longer leads to.
    void LetGoOfFile();

private:
    int _descriptor = -1;
    int _file = -1;
};

}  // namespace Engine
