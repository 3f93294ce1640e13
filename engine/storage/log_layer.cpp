/*
 * Registers a SQLite file system that hands each open on to the default one, then gives logs and
 * the main database a copy of their method table with a few entries replaced. Later calls on those
 * files arrive at `Close`, `Write` or `ShmLock`, which find the real methods and the layer through
 * that table and pass the call on. Open files point into `_methods`, so the layer must outlive the
 * connections that use it.
 */
#include "engine/storage/log_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/storage/log_marks.h"
#include "engine/storage/save_layout.h"

namespace Engine {

namespace fs = std::filesystem;

LogLayer::LogLayer(const SaveFolder& folder)
    : _folder(folder), _name(fmt::format("save log {}", static_cast<const void*>(this))) {
    _real = sqlite3_vfs_find(nullptr);
    // Copied whole, so that SQLite allocates files of the size that the real `xOpen` needs.
    _vfs = *_real;
    _vfs.zName = _name.c_str();
    _vfs.pAppData = this;
    _vfs.xOpen = Open;
    sqlite3_vfs_register(&_vfs, 0);
}

LogLayer::~LogLayer() {
    sqlite3_vfs_unregister(&_vfs);
}

int LogLayer::SyncLogs() {
    // Held while it syncs, so that no log is closed meanwhile.
    const std::lock_guard lock(_mutex);
    for (const auto& [file, log] : _logs) {
        if (const int status = MethodsOf(file).real->xSync(file, SQLITE_SYNC_NORMAL); status != SQLITE_OK)
            return status;
    }
    return SQLITE_OK;
}

bool LogLayer::IsOpenLog(const fs::path& path) {
    const std::optional<FileIdentity> found = _folder.IdentityOf(path);
    const std::lock_guard lock(_mutex);
    return found &&
           std::any_of(_logs.begin(), _logs.end(), [&found](const auto& log) { return log.second.identity == *found; });
}

std::string LogLayer::OpenLogHead() {
    // Held while it reads, so that the log is not closed meanwhile.
    const std::lock_guard lock(_mutex);
    if (_logs.empty()) return {};
    sqlite3_file* file = _logs.begin()->first;
    std::array<char, kLogHeadBytes> head{};
    // A log shorter than its head gives a short-read status, and so an empty answer.
    if (MethodsOf(file).real->xRead(file, head.data(), static_cast<int>(head.size()), 0) != SQLITE_OK) return {};
    return LogHead({head.data(), head.size()});
}

const LogLayer::LogMethods& LogLayer::MethodsOf(sqlite3_file* file) {
    return *reinterpret_cast<const LogMethods*>(file->pMethods);
}

int LogLayer::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto& layer = *static_cast<LogLayer*>(vfs->pAppData);
    const int status = layer._real->xOpen(layer._real, name, file, flags, outFlags);
    if (status != SQLITE_OK || file->pMethods == nullptr) return status;
    const bool isLog = (flags & SQLITE_OPEN_WAL) != 0;
    // `xShmLock` exists only from version 2 of the methods.
    const bool isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0 && file->pMethods->iVersion >= 2;
    if (!isLog && !isDatabase) return status;
    const std::lock_guard lock(layer._mutex);
    // One copy serves the files that share real methods; a map's entries stay put as it grows, so
    // the pointers in open files stay good.
    auto [entry, made] = layer._methods.try_emplace(std::pair(file->pMethods, isLog),
                                                    LogMethods{*file->pMethods, file->pMethods, &layer});
    if (made) {
        entry->second.methods.xClose = Close;
        if (isLog) entry->second.methods.xWrite = Write;
        if (!isLog) entry->second.methods.xShmLock = ShmLock;
    }
    file->pMethods = &entry->second.methods;
    if (isLog) layer._logs[file] = {name, layer._folder.IdentityOf(name).value_or(FileIdentity())};
    return status;
}

int LogLayer::Close(sqlite3_file* file) {
    const LogMethods& methods = MethodsOf(file);
    {
        // Taken out before the real close, so that `SyncLogs` and `OpenLogHead`, which hold the
        // mutex, find no closed file here.
        const std::lock_guard lock(methods.layer->_mutex);
        methods.layer->_logs.erase(file);
    }
    return methods.real->xClose(file);
}

int LogLayer::Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
    const LogMethods& methods = MethodsOf(file);
    if (offset == 0) {
        // The log's head, which only a log that begins again writes.
        const int cut = methods.real->xTruncate(file, 0);
        if (cut != SQLITE_OK) return cut;
        // Its room again, in zeros; where the disk lacks it, the log grows as written, holding none of the earlier.
        const std::lock_guard lock(methods.layer->_mutex);
        methods.layer->_folder.HoldRoom(methods.layer->_logs[file].name, kLogBytes);
    }
    return methods.real->xWrite(file, bytes, count, offset);
}

int LogLayer::ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    const LogMethods& methods = MethodsOf(file);
    const int status = methods.real->xShmLock(file, offset, count, flags);
    // A call may name a range: offset 0 with count 8 covers lock 3, offset 4 with count 1 does
    // not.
    const bool coversIt = offset <= kReadsFileAloneLock && kReadsFileAloneLock < offset + count;
    // Releasing a shared lock carries the shared flag too, with unlock in place of lock, so it
    // sets the answer back to false. A refused lock changes nothing.
    if (status == SQLITE_OK && coversIt && (flags & SQLITE_SHM_SHARED) != 0) {
        methods.layer->_readsFileAlone = (flags & SQLITE_SHM_LOCK) != 0;
    }
    return status;
}

}  // namespace Engine
