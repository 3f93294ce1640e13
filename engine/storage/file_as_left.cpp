#include "engine/storage/file_as_left.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/checkpointer.h"

namespace Engine {
namespace {

/// The handle through which `database` reads and writes its file; none where it has none open. Asked before the lock
/// is taken, since SQLite takes the connection's own lock for it, which a commit holds while it takes ours.
sqlite3_file* FileOf(sqlite3* database) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(database, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return nullptr;
    return file != nullptr && file->pMethods != nullptr ? file : nullptr;
}

}  // namespace

void FileAsLeft::Left(sqlite3* database, bool taken) {
    sqlite3_file* file = FileOf(database);
    const std::lock_guard lock(_mutex);
    _left = Read(file);
    _folding = false;
    if (taken) _writtenOver = false;
}

bool FileAsLeft::MayFold(sqlite3* database) {
    sqlite3_file* file = FileOf(database);
    const std::lock_guard lock(_mutex);
    if (Differs(file)) return false;
    _folding = true;
    return true;
}

bool FileAsLeft::WrittenOver(sqlite3* database) {
    sqlite3_file* file = FileOf(database);
    const std::lock_guard lock(_mutex);
    return !_folding && Differs(file);
}

bool FileAsLeft::Differs(sqlite3_file* file) {
    if (!_writtenOver && _left) {
        const std::optional<Contents> now = Read(file, _left->bytes);
        _writtenOver = now && *now != *_left;
    }
    return _writtenOver;
}

std::optional<FileAsLeft::Contents> FileAsLeft::Read(sqlite3_file* file, std::optional<std::int64_t> bytesLeft) {
    if (file == nullptr) return std::nullopt;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return std::nullopt;
    Contents contents{size};
    // A file of another size differs, however large it is, without a read.
    if (bytesLeft && contents.bytes != *bytesLeft) return contents;
    std::string bytes(static_cast<std::size_t>(contents.bytes), '\0');
    constexpr std::int64_t kPart = 64 * 1024;
    for (std::int64_t at = 0; at < contents.bytes; at += kPart) {
        const int count = static_cast<int>(std::min(kPart, contents.bytes - at));
        if (file->pMethods->xRead(file, bytes.data() + at, count, at) != SQLITE_OK) return std::nullopt;
    }
    contents.digest = std::hash<std::string_view>()(bytes);
    return contents;
}

std::optional<FoldOutcome> FoldAsLeft(sqlite3* database, FileAsLeft& asLeft, int mode) {
    if (!asLeft.MayFold(database)) return std::nullopt;
    int logFrames = 0;
    int foldedFrames = 0;
    const int status = sqlite3_wal_checkpoint_v2(database, nullptr, mode, &logFrames, &foldedFrames);
    // SQLite gives -1 for both where it folded nothing it can count.
    const FoldOutcome outcome{status, sqlite3_system_errno(database), logFrames >= 0 && foldedFrames == logFrames};
    asLeft.Folded(database);
    return outcome;
}

}  // namespace Engine
