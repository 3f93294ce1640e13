#pragma once

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/storage/save_folder.h"

namespace Engine {

/// The layer of SQLite's files through which the save is opened. Once the log has been folded back whole, SQLite
/// begins it again from its start, writing each new frame over a frame of the log before, often of the same page.
/// A write that a power loss cuts short can leave the tail of that earlier frame under the new frame's head, and the
/// log's check of a frame is a sum that small differences may cancel in: the frame would be read with another's
/// bytes. So when the head of the log is written anew, its file is first cut to nothing and filled with zeros, which
/// no frame's check passes on, and which keep the log's room on the disk.
class LogLayer {
public:
    /// Reaches the logs' names through `folder`, which outlives it.
    explicit LogLayer(const SaveFolder& folder);
    ~LogLayer();

    [[nodiscard]] const char* Name() const { return _name.c_str(); }

    /// Whether the connection reads the file alone, as once the log is folded whole or empty: a commit then begins the
    /// log anew, or adds to it where another program still reads it. Told only where the log's index is shared.
    [[nodiscard]] bool ReadsFileAlone() const { return _readsFileAlone; }

    /// Syncs the logs that are open, as a durable commit would. Gives SQLite's status.
    int SyncLogs();
    bool IsOpenLog(const std::filesystem::path& path);
    /// The head of the log that is open here, as `LogHead` gives it, wherever its name now leads; empty where none is.
    std::string OpenLogHead();

private:
    /// A file's methods: the real ones, but for the write and the closing of a log, and the shared memory's locks of
    /// the database. The copy comes first, so that a file's methods lead to it.
    struct LogMethods {
        sqlite3_io_methods methods;
        const sqlite3_io_methods* real;
        LogLayer* layer;
    };

    struct Log {
        std::string name;
        FileIdentity identity;
    };

    /// The first of the log's read locks in its shared memory, which a connection holds to read the file alone.
    static constexpr int kReadsFileAloneLock = 3;

    static const LogMethods& MethodsOf(sqlite3_file* file);
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Close(sqlite3_file* file);
    static int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset);
    static int ShmLock(sqlite3_file* file, int offset, int count, int flags);

    const SaveFolder& _folder;
    std::string _name;
    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    std::mutex _mutex;
    /// By the real methods, and whether they are a log's.
    std::map<std::pair<const sqlite3_io_methods*, bool>, LogMethods> _methods;
    std::map<sqlite3_file*, Log> _logs;
    std::atomic<bool> _readsFileAlone = false;
};

}  // namespace Engine
