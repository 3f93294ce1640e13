#pragma once

// The store's calls to SQLite: its statements, its transactions, and the checks and settings of a file that is opened.

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/storage/store_value.h"

namespace Engine {

struct Superseding;

/// A failed SQLite call, before it is turned into words for the player (`Plainly`).
struct SqlError : std::runtime_error {
    SqlError(int status, const char* reason, int systemError = 0)
        : std::runtime_error(reason), status(status & 0xff), extended(status), systemError(systemError) {}

    /// Our statements are fixed, so one that is refused means that the table is not ours.
    [[nodiscard]] bool MeansDamage() const {
        return status == SQLITE_NOTADB || status == SQLITE_CORRUPT || status == SQLITE_ERROR;
    }

    /// Whether folding the log back, which frees its room, may let the write through.
    [[nodiscard]] bool MayBeRoom() const {
        return status == SQLITE_FULL || (status == SQLITE_IOERR && extended != SQLITE_IOERR_FSYNC);
    }

    /// Whether the disk lacks room, rather than refusing what it was given.
    [[nodiscard]] bool WantsRoom() const {
        return status == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
    }

    int status;
    /// With the kind of failure (`SQLITE_IOERR_FSYNC`, say).
    int extended;
    int systemError;
};

void Check(sqlite3* database, int status);
inline void Execute(sqlite3* database, const char* sql) {
    Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}
/// The first column of the first row that `sql` gives; empty where it gives none.
std::string Ask(sqlite3* database, const char* sql);

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Connection = std::unique_ptr<sqlite3, CloseDatabase>;

/// Gives SQLite's `status` too; a failed opening's handle, if it made one, is closed all the same.
Connection Open(const char* path, int flags, int& status);

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : _database(database) {
        Check(database, sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int parameter, std::int64_t value) { Check(_database, sqlite3_bind_int64(_statement, parameter, value)); }
    /// The text must outlive the next step.
    void Bind(int parameter, const std::string& text) {
        Check(_database, sqlite3_bind_text64(_statement, parameter, text.data(), text.size(), nullptr, SQLITE_UTF8));
    }

    /// True while there is a row to read.
    bool Step() {
        const int status = sqlite3_step(_statement);
        Check(_database, status);
        if (status == SQLITE_DONE) sqlite3_reset(_statement);
        return status == SQLITE_ROW;
    }

    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return {text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
    }

    StoreValue Value(int column) {
        if (sqlite3_column_type(_statement, column) == SQLITE_INTEGER)
            return std::int64_t{sqlite3_column_int64(_statement, column)};
        return Text(column);
    }

private:
    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

/// Writes nothing, so a file that turns out to be damaged stays as it was found.
StoreValues ReadValues(sqlite3* database);

/// Gives `read` a copy in memory of the file without its log, or with the log at `log`, so that nothing is made or
/// changed beside it. False where it cannot be read, or `read` throws `SqlError`; an empty file is not given.
bool ReadAlone(const std::filesystem::path& file, const std::function<void(sqlite3* database)>& read,
               const std::filesystem::path& log = {});

/// Tries both kinds of value in a transaction that is rolled back, so that a file that would refuse the game's writes
/// (a table with a column of another version, say) is found before play and left as it was.
void CheckWrites(sqlite3* database);

/// Makes the table of a new file and its first mark, and leaves the log to be folded back by `LogFolds`; while
/// `FoldLogOnClose` is off, closing leaves the log beside the file.
void PrepareForWriting(sqlite3* database);
inline void FoldLogOnClose(sqlite3* database, bool fold) {
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, fold ? 0 : 1, nullptr);
}

/// Runs the writes as one transaction, rolled back if any fails; a `durable` one returns once the disk has synced the
/// log that holds it. `marks`, asked once the transaction has begun, says whether it adds a new mark of the file.
void Transaction(sqlite3* database, const StoreValues& values, const std::set<std::string>& keys, bool clearFirst,
                 bool durable, const std::function<bool()>& marks);

/// Has SQLite roll back the transaction that the journal beside the file at `path` holds, as its next reader would.
void RollBackJournal(const std::filesystem::path& path);

/// Writes `values` whole into the empty file at `path`, with marks that say what it supersedes, synced. One transaction
/// writes it all, so that a run stopped before it ends leaves the file empty, once the journal is rolled back.
void WriteWhole(const std::filesystem::path& path, const StoreValues& values, const Superseding& superseding);

}  // namespace Engine
