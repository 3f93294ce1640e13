#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_file;

namespace Engine {

/// Whether the save's file still holds what the game left in it: taken once the database is open and after each fold,
/// the only writes of the game's to it, and checked before each fold and each commit, on whichever thread. A program
/// that writes over it in place (a backup copied over it) keeps the file and its name, so that nothing else tells, and
/// the next fold would write the log's pages into the other file. It keeps the file's size and a digest of its bytes,
/// read through the database's own handle of the file (closing a descriptor of our own would drop SQLite's locks); a
/// save is a few kilobytes, read from the disk's cache. The file's modification time would not tell surely: it is kept
/// to a tick of the clock, so that a copy written just after a fold may show the fold's time, and a copy that keeps its
/// times (`cp -p`) shows any. The header's change counter does not move with every commit in this log's mode. A copy
/// written while a fold writes the file itself is not told.
class FileAsLeft {
public:
    /// Takes the file that `database` has open, as it stands, as the game's own.
    void Take(sqlite3* database) { Left(database, true); }
    /// Before a fold through `database`: whether its file is as the game left it, so that the fold may go on; if not,
    /// it counts as written over until the next `Take`. Until `Folded`, no other check finds it written over.
    bool MayFold(sqlite3* database);
    /// After a fold, however it ended: the file as the fold left it is the game's own.
    void Folded(sqlite3* database) { Left(database, false); }
    /// Not while a fold is under way on another thread, which writes it.
    bool WrittenOver(sqlite3* database);

private:
    struct Contents {
        std::int64_t bytes = 0;
        std::size_t digest = 0;
        bool operator==(const Contents&) const = default;
    };

    void Left(sqlite3* database, bool taken);
    /// None where the file cannot be read, which tells nothing: a failing disk is told by the writes. Where its size is
    /// not `bytesLeft`, the bytes are not read, and the digest is none of theirs.
    static std::optional<Contents> Read(sqlite3_file* file, std::optional<std::int64_t> bytesLeft = std::nullopt);
    /// With the lock held.
    bool Differs(sqlite3_file* file);

    std::mutex _mutex;
    /// None where the file could not be read when it was taken.
    std::optional<Contents> _left;
    bool _folding = false;
    bool _writtenOver = false;
};

}  // namespace Engine
