#include "engine/storage/store_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// A failed SQLite call, before it is turned into words for the player.
struct SqlError : std::runtime_error {
    SqlError(int status, const char* reason) : std::runtime_error(reason), status(status) {}

    /// Our statements are fixed, so one that is refused means that the table is not ours.
    [[nodiscard]] bool MeansDamage() const {
        return status == SQLITE_NOTADB || status == SQLITE_CORRUPT || status == SQLITE_ERROR;
    }

    int status;
};

void Check(sqlite3* database, int status) {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    throw SqlError(status, sqlite3_errmsg(database));
}

void Execute(sqlite3* database, const char* sql) {
    Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : _database(database) {
        Check(database, sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int parameter, int value) { Check(_database, sqlite3_bind_int(_statement, parameter, value)); }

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
        if (text == nullptr) return {};
        return {text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
    }

    StoreValue Value(int column) {
        if (sqlite3_column_type(_statement, column) == SQLITE_INTEGER) return sqlite3_column_int(_statement, column);
        return Text(column);
    }

private:
    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

std::string Ask(sqlite3* database, const char* sql) {
    Statement question(database, sql);
    return question.Step() ? question.Text(0) : std::string();
}

/// Writes nothing, so a file that turns out to be damaged stays as it was found.
StoreValues ReadValues(sqlite3* database) {
    if (Ask(database, "PRAGMA integrity_check(1)") != "ok") throw SqlError(SQLITE_CORRUPT, "the file is damaged");
    StoreValues values;
    if (Ask(database, "SELECT count(*) FROM sqlite_master") == "0") return values;
    Statement rows(database, "SELECT key, value FROM store");
    while (rows.Step()) values.emplace(rows.Text(0), rows.Value(1));
    return values;
}

void PrepareForWriting(sqlite3* database) {
    if (sqlite3_db_readonly(database, "main") == 1) throw SqlError(SQLITE_READONLY, "the file is read-only");
    Execute(database,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value)");
}

/// While this is off, closing leaves the write-ahead log beside the file instead of folding it in.
void FoldLogOnClose(sqlite3* database, bool fold) {
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, fold ? 0 : 1, nullptr);
}

StoreError Unwritable(const fs::path& folder, const std::error_code& reason) {
    return StoreError(fmt::format("The save folder \"{}\" cannot be written: {}.", folder.string(), reason.message()));
}

}  // namespace

StoreFile::FolderLock::FolderLock(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw Unwritable(folder, error);

    _descriptor = open((folder / "save.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (_descriptor < 0) throw Unwritable(folder, {errno, std::generic_category()});
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;

    error.assign(errno, std::generic_category());
    close(_descriptor);
    if (error != std::errc::operation_would_block) throw Unwritable(folder, error);
    throw StoreError(
        fmt::format("Another copy of the game is already running with the save folder \"{}\".", folder.string()));
}

StoreFile::FolderLock::~FolderLock() {
    close(_descriptor);
}

void StoreFile::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

StoreFile::StoreFile(const fs::path& folder) : _lock(folder), _path(fs::absolute(folder) / "save.db") {}

std::optional<StoreValues> StoreFile::Load() {
    try {
        sqlite3* database = nullptr;
        const int status = sqlite3_open(_path.c_str(), &database);
        _database.reset(database);
        Check(database, status);

        FoldLogOnClose(database, false);
        StoreValues values = ReadValues(database);
        FoldLogOnClose(database, true);
        PrepareForWriting(database);
        return values;
    } catch (const SqlError& error) {
        _database.reset();
        if (error.MeansDamage()) return std::nullopt;
        throw StoreError(fmt::format("The saved game \"{}\" cannot be opened: {}.", _path.string(), error.what()));
    }
}

fs::path StoreFile::SetAside() {
    const auto numbered = [this](int number) { return fmt::format("{}.damaged-{}", _path.string(), number); };
    int number = 1;
    while (fs::exists(numbered(number)) || fs::exists(numbered(number) + "-wal")) ++number;

    // The logs go first: one left behind would be replayed into the new database.
    for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
        std::error_code error;
        fs::rename(_path.string() + suffix, numbered(number) + suffix, error);
        if (error && error != std::errc::no_such_file_or_directory) throw Unwritable(_path.parent_path(), error);
    }
    return numbered(number);
}

void StoreFile::Write(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst) {
    sqlite3* database = _database.get();
    try {
        Execute(database, "BEGIN IMMEDIATE");
        if (clearFirst) Execute(database, "DELETE FROM store");
        Statement insert(database, "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)");
        for (const std::string& key : keys) {
            insert.Bind(1, key);
            std::visit([&insert](const auto& value) { insert.Bind(2, value); }, values.at(key));
            insert.Step();
        }
        Execute(database, "COMMIT");
    } catch (const SqlError& error) {
        // Fails harmlessly where SQLite has rolled back by itself.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StoreError(fmt::format("The game cannot be saved to \"{}\": {}.", _path.string(), error.what()));
    }
}

}  // namespace Engine
