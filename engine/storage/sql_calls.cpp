#include "engine/storage/sql_calls.h"

#include <fmt/format.h>

#include <cstring>
#include <variant>

#include "engine/storage/log_marks.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/save_layout.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// How long a write waits for a lock: the log's, which the checkpointer's connection takes for a moment to read the
/// log's index while a commit writes its head (a loaded machine may stall it), or a new file's, which another program
/// holds as it reads the file before it has a log. Held longer, it is told as a failure to save, or to open.
constexpr int kLockWaitMilliseconds = 250;

/// Writes the values of `keys`, in the transaction under way.
void Insert(sqlite3* database, const StoreValues& values, const std::set<std::string>& keys) {
    Statement insert(database, "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)");
    for (const std::string& key : keys) {
        insert.Bind(1, key);
        std::visit([&insert](const auto& value) { insert.Bind(2, value); }, values.at(key));
        insert.Step();
    }
}

/// Runs `writes` in a transaction that writes, and then ends it with `end`, or rolls it back if any of them fails.
void Writing(sqlite3* database, const std::function<void()>& writes, const char* end = "COMMIT") {
    try {
        // Only the beginning waits a while for the log's write lock, so that a fold that another program's read holds
        // back fails at once instead of stalling the frame.
        sqlite3_busy_timeout(database, kLockWaitMilliseconds);
        const int status = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(database, 0);
        Check(database, status);
        writes();
        Execute(database, end);
    } catch (const SqlError&) {
        // Fails harmlessly where SQLite has rolled back by itself.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

void Check(sqlite3* database, int status) {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    throw SqlError(sqlite3_extended_errcode(database), sqlite3_errmsg(database), sqlite3_system_errno(database));
}

Connection Open(const char* path, int flags, int& status) {
    sqlite3* database = nullptr;
    status = sqlite3_open_v2(path, &database, flags, nullptr);
    return Connection(database);
}

std::string Ask(sqlite3* database, const char* sql) {
    Statement question(database, sql);
    return question.Step() ? question.Text(0) : std::string();
}

StoreValues ReadValues(sqlite3* database) {
    if (Ask(database, "PRAGMA integrity_check(1)") != "ok")
        throw SqlError(SQLITE_CORRUPT, sqlite3_errstr(SQLITE_CORRUPT));
    StoreValues values;
    if (Ask(database, "SELECT count(*) FROM sqlite_master") == "0") return values;
    Statement rows(database, "SELECT key, value FROM store");
    while (rows.Step()) values.emplace(rows.Text(0), rows.Value(1));
    return values;
}

bool ReadAlone(const fs::path& file, const std::function<void(sqlite3*)>& read, const fs::path& log) {
    std::optional<std::string> whole = ReadBytes(file);
    if (!whole || whole->empty()) return whole.has_value();
    std::string& bytes = *whole;
    if (!log.empty() && !WithTheLog(bytes, log)) return false;
    int opened = 0;
    const Connection database = Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, opened);
    sqlite3* memory = database.get();
    if (opened != SQLITE_OK) return false;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy == nullptr) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    // The file's header says that it has a log, which the copy in memory has not.
    constexpr std::size_t kVersionsAt = 18;
    if (bytes.size() > kVersionsAt + 1 && copy[kVersionsAt] == 2) copy[kVersionsAt] = copy[kVersionsAt + 1] = 1;
    if (sqlite3_deserialize(memory, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        return false;
    }
    try {
        read(memory);
    } catch (const SqlError&) {
        return false;
    }
    return true;
}

void CheckWrites(sqlite3* database) {
    if (sqlite3_db_readonly(database, "main") == 1) throw SqlError(SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY));
    Writing(
        database,
        [database] {
            Execute(database,
                    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value);"
                    "INSERT OR REPLACE INTO store(key, value) VALUES('write check', 1), ('write check', 'a')");
        },
        "ROLLBACK");
}

void PrepareForWriting(sqlite3* database) {
    // In the file itself: a new file never stands empty beside a log; a failure closes the file, rolling it back.
    sqlite3_busy_timeout(database, kLockWaitMilliseconds);
    if (Ask(database, "SELECT count(*) FROM sqlite_master WHERE name = 'store'") == "0") {
        Execute(database, "BEGIN IMMEDIATE; CREATE TABLE store(key TEXT PRIMARY KEY, value)");
        WriteMark(database);
        Execute(database, "COMMIT");
    }
    Execute(database, fmt::format("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                                  "PRAGMA wal_autocheckpoint = 0; PRAGMA journal_size_limit = {}",
                                  kLogBytes)
                          .c_str());
    sqlite3_busy_timeout(database, 0);
}

void Transaction(sqlite3* database, const StoreValues& values, const std::set<std::string>& keys, bool clearFirst,
                 bool durable, const std::function<bool()>& marks) {
    // Set back whatever happens: the other commits wait for no disk.
    const std::unique_ptr<sqlite3, void (*)(sqlite3*)> syncNoMore(durable ? database : nullptr, [](sqlite3* synced) {
        sqlite3_exec(synced, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    });
    if (durable) Execute(database, "PRAGMA synchronous = FULL");
    Writing(database, [&] {
        if (clearFirst) Execute(database, "DELETE FROM store");
        Insert(database, values, keys);
        if (marks()) WriteMark(database);
    });
}

void WriteWhole(const fs::path& path, const StoreValues& values, const Superseding& superseding) {
    int status = 0;
    // Made already, under a name of its own, which SQLite is not to make again.
    const Connection database = Open(path.c_str(), SQLITE_OPEN_READWRITE, status);
    sqlite3* opened = database.get();
    Check(opened, status);
    Execute(opened, fmt::format("PRAGMA page_size = {}; PRAGMA synchronous = FULL", kPageBytes).c_str());
    std::set<std::string> keys;
    for (const auto& [key, value] : values) keys.insert(key);
    Writing(opened, [&] {
        Execute(opened, "CREATE TABLE store(key TEXT PRIMARY KEY, value)");
        Insert(opened, values, keys);
        WriteMark(opened, superseding);
    });
    // As a save is kept: closing folds and removes the log that this makes.
    Execute(opened, "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
}

void RollBackJournal(const fs::path& path) {
    int status = 0;
    const Connection database = Open(path.c_str(), SQLITE_OPEN_READWRITE, status);
    if (status == SQLITE_OK) sqlite3_exec(database.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
}

}  // namespace Engine
