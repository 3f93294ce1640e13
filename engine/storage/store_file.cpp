#include "engine/storage/store_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/quoted.h"
#include "engine/storage/checkpointer.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// The size of a page in a new file. Each frame's commit adds to the log the pages of the table and of its index that
/// it changed: in play about 5 kB in pages of this size, against 8 kB in pages of 4 kB, so that the log holds more
/// frames before it must be folded back. A file made with other pages keeps them.
constexpr int kPageBytes = 1024;
/// A page in the log is headed with a few bytes of its own, and the log itself with a few more.
constexpr int kLogPageHead = 24;
constexpr int kLogHead = 32;

/// The log is folded back into the file once it holds this much, about ten frames' commits: a few times the size of a
/// whole save, which keeps it small whatever the free space. Folding waits for the disk to sync the log and then the
/// file, so it is done on a thread of its own, and the frame that filled the log goes on at once.
constexpr int kFoldBytes = 48 * 1024;
/// Where that thread cannot keep up (or there is none), the frame that commits folds the log itself at this length.
constexpr int kMostBytes = 100 * 1024;
/// When the log begins again from its start, its file is cut to nothing and filled with zeros to this size (see
/// `StoreFile::LogLayer`): more than folding lets it reach, so that in play it keeps its room on the disk, which a full
/// disk needs for the commits that wait for room. With the largest frame's pages beyond `kMostBytes`, it stays under
/// 128 kB.
constexpr int kLogBytes = 120 * 1024;

/// How long a transaction that writes waits for the log's write lock. The checkpointer's connection takes that lock
/// for a moment when it reads the log's index while a commit writes its head, and a loaded machine may stall the thread
/// before it lets go: the frame waits for it rather than fail to save. Another program that holds the lock longer is
/// told as a failure to save, as before.
constexpr int kLockWaitMilliseconds = 250;

/// What SQLite may leave beside the database, and the database itself.
constexpr std::array<const char*, 4> kFileSuffixes = {"-wal", "-shm", "-journal", ""};
/// The save's name in its folder.
constexpr const char* kFileName = "save.db";

/// Not one of SQLite's: the log beside the file was written over another state of it, or another file.
constexpr int kForeignLog = 0x100 - 1;

/// A failed SQLite call, before it is turned into words for the player.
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

    /// The cause in a few plain words.
    [[nodiscard]] std::string Plainly() const {
        // The system's error is that of its last failed call, which is this one's only where SQLite blames the system.
        const bool bySystem =
            status == SQLITE_IOERR || status == SQLITE_FULL || status == SQLITE_READONLY || status == SQLITE_CANTOPEN;
        if (bySystem && systemError == ENOSPC) return "the disk is full";
        if (bySystem && systemError == EDQUOT) return "your share of the disk is used up";
        if (bySystem && systemError == EFBIG) return "the save file may not grow";
        if (bySystem && systemError == EROFS) return "the disk is read-only";
        if (bySystem && (systemError == EACCES || systemError == EPERM)) return "the file is read-only";
        switch (status) {
            case SQLITE_FULL:
                return "the disk is full";
            case SQLITE_READONLY:
                return "the file is read-only";
            case SQLITE_IOERR:
                return "the disk cannot be written";
            case SQLITE_CONSTRAINT:
                return "the file comes from another version of the game and refuses this one's writes";
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                return "the file is damaged";
            default:
                return what();
        }
    }

    int status;
    /// With the kind of failure beside it (`SQLITE_IOERR_FSYNC`, say).
    int extended;
    int systemError;
};

void Check(sqlite3* database, int status) {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    throw SqlError(sqlite3_extended_errcode(database), sqlite3_errmsg(database), sqlite3_system_errno(database));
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
        if (text == nullptr) return {};
        return {text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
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

std::string Ask(sqlite3* database, const char* sql) {
    Statement question(database, sql);
    return question.Step() ? question.Text(0) : std::string();
}

/// Begins a transaction that writes, waiting a while for the log's write lock; no other call waits for a lock, so that
/// a fold that another program's read holds back fails at once instead of stalling the frame.
void BeginWriting(sqlite3* database) {
    sqlite3_busy_timeout(database, kLockWaitMilliseconds);
    try {
        Execute(database, "BEGIN IMMEDIATE");
    } catch (const SqlError&) {
        sqlite3_busy_timeout(database, 0);
        throw;
    }
    sqlite3_busy_timeout(database, 0);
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

/// The marks of the file, newest first, as a text. Each log that begins anew writes a new one into the file in its
/// first commit, with the one before it, which the file held when the log began: a log shows which state of the file
/// it was written over. A log beside another file (one put back from a copy, or another game's) holds
/// neither of that file's marks. Both are kept, since a fold that was cut short leaves the file with some of the log's
/// pages and not others, and so with either mark.
constexpr std::size_t kMarksKept = 2;
/// Where the first mark was written over a file that had none.
constexpr const char* kNoMark = "none";

std::vector<std::string> ReadMarks(sqlite3* database) {
    if (Ask(database, "SELECT count(*) FROM sqlite_master WHERE name = 'log_mark'") == "0") return {};
    std::istringstream text(Ask(database, "SELECT marks FROM log_mark WHERE id = 0"));
    return {std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
}

/// The page that holds the marks, as the database reads it; 0 where it has none.
std::uint32_t MarkPage(sqlite3* database) {
    const std::string page = Ask(database, "SELECT rootpage FROM sqlite_master WHERE name = 'log_mark'");
    return page.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(page));
}

/// Whether a log that holds `logPages` in its commits was written over the file that shows `fileMarks` on its own;
/// `database` reads the two together.
bool Belongs(sqlite3* database, const std::vector<std::string>& fileMarks, const std::set<std::uint32_t>& logPages) {
    // A log that holds no commit changes nothing.
    if (logPages.empty()) return true;
    const std::vector<std::string> logMarks = ReadMarks(database);
    // A log that wrote no mark may be from before the marks, which tells nothing.
    if (logMarks.empty()) return fileMarks.empty();
    // Every log writes a mark in its first commit. One that holds none shows the marks of whatever file lies beside
    // it, and so cannot be told to be this file's: another program wrote it, or an earlier version of the game.
    if (!logPages.contains(MarkPage(database))) return false;
    return std::find(logMarks.begin(), logMarks.end(), fileMarks.empty() ? kNoMark : fileMarks.front()) !=
           logMarks.end();
}

/// The pages that the commits of the log at `path` hold, found as SQLite finds them when it opens the log: frame after
/// frame from the head, while each bears the head's salts and a sum that follows on from the one before it, up to the
/// last frame that ends a commit. Empty where it holds none.
std::set<std::uint32_t> PagesOfTheLog(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The log's fields are big-endian; the words that its sums add up are so where the first field's last bit says so.
    const auto field = [&bytes](std::size_t at, bool bigEndian = true) {
        std::uint32_t word = 0;
        for (int byte = 0; byte < 4; ++byte) {
            const auto value =
                static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(bigEndian ? byte : 3 - byte)]);
            word = word << 8U | value;
        }
        return word;
    };
    constexpr std::size_t kHead = 32;
    constexpr std::size_t kFrameHead = 24;
    constexpr std::uint32_t kMagic = 0x377f0682;
    if (bytes.size() < kHead || (field(0) & ~1U) != kMagic) return {};
    const bool bigEndian = (field(0) & 1U) != 0;
    const std::uint32_t pageBytes = field(8);
    if (pageBytes < 512 || pageBytes > 65536 || (pageBytes & (pageBytes - 1)) != 0) return {};
    std::array<std::uint32_t, 2> sum{};
    const auto add = [&](std::size_t from, std::size_t count) {
        for (std::size_t at = from; at < from + count; at += 8) {
            sum[0] += field(at, bigEndian) + sum[1];
            sum[1] += field(at + 4, bigEndian) + sum[0];
        }
    };
    add(0, kHead - 8);
    if (sum[0] != field(kHead - 8) || sum[1] != field(kHead - 4)) return {};
    std::set<std::uint32_t> pages;
    std::set<std::uint32_t> committed;
    for (std::size_t at = kHead; at + kFrameHead + pageBytes <= bytes.size(); at += kFrameHead + pageBytes) {
        if (field(at) == 0 || field(at + 8) != field(16) || field(at + 12) != field(20)) break;
        add(at, 8);
        add(at + kFrameHead, pageBytes);
        if (sum[0] != field(at + 16) || sum[1] != field(at + 20)) break;
        pages.insert(field(at));
        // A frame that ends a commit gives the size of the database after it.
        if (field(at + 4) != 0) committed = pages;
    }
    return committed;
}

/// Adds a new mark in the transaction under way.
void WriteMark(sqlite3* database) {
    Execute(database, "CREATE TABLE IF NOT EXISTS log_mark(id INTEGER PRIMARY KEY, marks TEXT NOT NULL)");
    std::vector<std::string> marks = ReadMarks(database);
    if (marks.empty()) marks.emplace_back(kNoMark);
    std::uint64_t mark = 0;
    sqlite3_randomness(sizeof mark, &mark);
    marks.insert(marks.begin(), fmt::format("{:016x}", mark));
    marks.resize(std::min(marks.size(), kMarksKept));
    const std::string text = fmt::format("{}", fmt::join(marks, " "));
    Statement write(database, "INSERT OR REPLACE INTO log_mark(id, marks) VALUES(0, ?1)");
    write.Bind(1, text);
    write.Step();
}

/// The marks of the file as it stands without its log, read in memory so that nothing is made or changed beside it.
/// None where it cannot be read whole.
std::optional<std::vector<std::string>> MarksOfTheFileAlone(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return std::vector<std::string>();
    sqlite3* memory = nullptr;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(nullptr, &sqlite3_close);
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) return std::nullopt;
    database.reset(memory);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy == nullptr) return std::nullopt;
    std::memcpy(copy, bytes.data(), bytes.size());
    // The file's header says that it has a log, which the copy in memory has not.
    constexpr std::size_t kVersionsAt = 18;
    if (bytes.size() > kVersionsAt + 1 && copy[kVersionsAt] == 2) copy[kVersionsAt] = copy[kVersionsAt + 1] = 1;
    if (sqlite3_deserialize(memory, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        return std::nullopt;
    }
    try {
        ReadValues(memory);
        return ReadMarks(memory);
    } catch (const SqlError&) {
        return std::nullopt;
    }
}

/// Tries both kinds of value in a transaction that is rolled back, so that a file that would refuse the game's writes
/// (a table with a column of another version, say) is found before play and left as it was.
void CheckWrites(sqlite3* database) {
    if (sqlite3_db_readonly(database, "main") == 1) throw SqlError(SQLITE_READONLY, "the file is read-only");
    BeginWriting(database);
    try {
        Execute(database,
                "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value);"
                "INSERT OR REPLACE INTO store(key, value) VALUES('write check', 1), ('write check', 'a');"
                "ROLLBACK");
    } catch (const SqlError&) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

/// Makes the table of a new file and its first mark, in the file itself: a new file never stands empty beside a log.
void Create(sqlite3* database) {
    if (Ask(database, "SELECT count(*) FROM sqlite_master WHERE name = 'store'") != "0") return;
    BeginWriting(database);
    try {
        Execute(database, "CREATE TABLE store(key TEXT PRIMARY KEY, value)");
        WriteMark(database);
        Execute(database, "COMMIT");
    } catch (const SqlError&) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

/// The log is folded back by `StoreFile::Committed`, not by SQLite after each commit.
void PrepareForWriting(sqlite3* database) {
    Create(database);
    Execute(database, fmt::format("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                                  "PRAGMA wal_autocheckpoint = 0; PRAGMA journal_size_limit = {}",
                                  kLogBytes)
                          .c_str());
}

/// While this is off, closing leaves the write-ahead log beside the file instead of folding it in.
void FoldLogOnClose(sqlite3* database, bool fold) {
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, fold ? 0 : 1, nullptr);
}

/// What the system's error means for a folder or a file, in a few plain words.
std::string Plainly(const std::error_code& reason) {
    if (reason == std::errc::filename_too_long) return "its name is too long";
    if (reason == std::errc::permission_denied || reason == std::errc::operation_not_permitted) {
        return "you are not allowed into it, or into a folder on its way";
    }
    if (reason == std::errc::not_a_directory) return "a part of its path is a file, not a folder";
    if (reason == std::errc::too_many_symbolic_link_levels) return "it is a link that leads round in a circle";
    if (reason == std::errc::read_only_file_system) return "the disk is read-only";
    if (reason == std::errc::no_space_on_device) return "the disk is full";
    if (reason == std::errc::file_too_large) return "a file there may not grow so large";
    return reason.message();
}

/// What the disk that holds `path` lacks, where it lacks room: bytes, or files, of which a disk may run out first.
std::optional<std::string> LackOfRoom(const fs::path& path) {
    fs::path folder = path;
    std::error_code unknown;
    while (!fs::is_directory(folder, unknown) && folder.has_relative_path()) folder = folder.parent_path();
    struct statvfs disk {};
    if (statvfs(folder.c_str(), &disk) != 0) return std::nullopt;
    // Some file systems keep no count of files, and make as many as their room allows.
    if (disk.f_files > 0 && disk.f_favail == 0) return "the disk can hold no more files";
    if (disk.f_bavail == 0) return "the disk is full";
    return std::nullopt;
}

StoreError Unwritable(const fs::path& folder, const std::error_code& reason) {
    const std::string why =
        reason == std::errc::no_space_on_device ? LackOfRoom(folder).value_or(Plainly(reason)) : Plainly(reason);
    return StoreError(fmt::format("The save folder {} cannot be written: {}.", Quoted(folder.string()), why), why);
}

/// Copies a file to a name not yet in use. The library's copy tells a disk that fills up halfway as a failure to read
/// or write; this one gives the system's own reason.
std::error_code CopyFile(const fs::path& from, const fs::path& to) {
    const auto failure = [] { return std::error_code(errno, std::generic_category()); };
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failure();
    struct stat status {};
    const int out = fstat(in, &status) == 0
                        ? open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777)
                        : -1;
    std::error_code error = out < 0 ? failure() : std::error_code();
    std::array<char, 64 * 1024> buffer{};
    for (ssize_t count = 0; !error && (count = read(in, buffer.data(), buffer.size())) != 0;) {
        if (count < 0) {
            if (errno != EINTR) error = failure();
            continue;
        }
        for (ssize_t written = 0; !error && written < count;) {
            const ssize_t part = write(out, buffer.data() + written, static_cast<std::size_t>(count - written));
            if (part < 0 && errno != EINTR) error = failure();
            if (part > 0) written += part;
        }
    }
    if (out >= 0 && close(out) != 0 && !error) error = failure();
    close(in);
    return error;
}

/// The name of a user in the system's list of users, or the user's number.
std::string UserName(uid_t user) {
    std::ifstream users("/etc/passwd");
    const std::string number = std::to_string(user);
    for (std::string line; std::getline(users, line);) {
        // name:password:number:...
        const std::size_t name = line.find(':');
        const std::size_t numberAt = name == std::string::npos ? name : line.find(':', name + 1);
        if (numberAt == std::string::npos) continue;
        if (line.compare(numberAt + 1, line.find(':', numberAt + 1) - numberAt - 1, number) == 0) {
            return line.substr(0, name);
        }
    }
    return "number " + number;
}

/// Which of the save's files this user may not write, and why, where one may not be: SQLite tells any of them as the
/// save itself being read-only. A run of the game by another user (as root) may have left the log behind.
std::optional<std::string> RefusingFile(const fs::path& file) {
    const std::array<std::pair<const char*, const char*>, 3> parts = {{
        {"", "the file"},
        {"-wal", "the log of its last changes"},
        {"-shm", "the index of its log"},
    }};
    for (const auto& [suffix, what] : parts) {
        const std::string path = file.string() + suffix;
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) continue;
        if (errno != EACCES && errno != EPERM) continue;
        const std::string named = *suffix == '\0' ? std::string(what) : fmt::format("{}, {},", what, Quoted(path));
        if (status.st_uid == geteuid()) return named + " is read-only";
        return fmt::format("{} belongs to another user, {}, and is read-only to you", named, UserName(status.st_uid));
    }
    return std::nullopt;
}

/// Why the save cannot be opened, as plainly as its files and the disk tell it.
std::string WhyRefused(const fs::path& file, const SqlError& error) {
    const bool isRefused = error.status == SQLITE_READONLY || error.status == SQLITE_CANTOPEN ||
                           error.systemError == EACCES || error.systemError == EPERM;
    if (const std::optional<std::string> part = isRefused ? RefusingFile(file) : std::nullopt) return *part;
    // A disk that can make no more files leaves SQLite unable to make the log, which it tells as no more than that.
    const bool mayLackRoom =
        error.status == SQLITE_CANTOPEN || error.status == SQLITE_IOERR || error.status == SQLITE_FULL;
    if (const std::optional<std::string> room = mayLackRoom ? LackOfRoom(file) : std::nullopt) return *room;
    return error.Plainly();
}

/// Where `path`, or a folder on its way to it, is a link to nothing, which this start must leave as it is: the drive
/// that it leads to may just not be there yet. Names the link and where it leads.
std::optional<std::string> DanglingLink(const fs::path& path) {
    for (fs::path on = path; !on.empty(); on = on.parent_path()) {
        std::error_code unknown;
        if (fs::is_symlink(fs::symlink_status(on, unknown)) &&
            fs::status(on, unknown).type() == fs::file_type::not_found) {
            return fmt::format("{} is a link to {}, which does not exist", Quoted(on.string()),
                               Quoted(fs::read_symlink(on, unknown).string()));
        }
        if (on == on.parent_path()) break;
    }
    return std::nullopt;
}

/// Whether nothing is at `path`, not even a link.
bool IsFree(const fs::path& path) {
    std::error_code unknown;
    return fs::symlink_status(path, unknown).type() == fs::file_type::not_found;
}

/// Runs the writes as one transaction, rolled back if any of them fails. A `durable` one returns once the disk has
/// synced the log that holds it, and with it every commit before. `marks`, asked once the transaction has begun, says
/// whether it adds a new mark of the file.
void Transaction(sqlite3* database, const StoreValues& values, const std::set<std::string>& keys, bool clearFirst,
                 bool durable, const std::function<bool()>& marks) {
    // Set back whatever happens: the other commits wait for no disk.
    const auto syncNoMore = [database] {
        sqlite3_exec(database, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    };
    try {
        if (durable) Execute(database, "PRAGMA synchronous = FULL");
        BeginWriting(database);
        if (clearFirst) Execute(database, "DELETE FROM store");
        Statement insert(database, "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)");
        for (const std::string& key : keys) {
            insert.Bind(1, key);
            std::visit([&insert](const auto& value) { insert.Bind(2, value); }, values.at(key));
            insert.Step();
        }
        if (marks()) WriteMark(database);
        Execute(database, "COMMIT");
    } catch (const SqlError&) {
        // Fails harmlessly where SQLite has rolled back by itself.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        if (durable) syncNoMore();
        throw;
    }
    if (durable) syncNoMore();
}

/// Writes `values` whole to a new file at `path`, as a new save with its own mark, synced before it returns.
void WriteWhole(const fs::path& path, const StoreValues& values) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, &sqlite3_close);
    Check(opened, status);
    Execute(opened, fmt::format("PRAGMA page_size = {}", kPageBytes).c_str());
    Create(opened);
    std::set<std::string> keys;
    for (const auto& [key, value] : values) keys.insert(key);
    Transaction(opened, values, keys, false, true, [] { return false; });
    // As a save is kept: closing folds and removes the log that this makes.
    Execute(opened, "PRAGMA journal_mode = WAL");
}

/// Keeps the file at `from` under the name `to` as well, as a second name where the disk has them, or as a copy.
std::error_code KeepAs(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (link(from.c_str(), to.c_str()) == 0) return error;
    return CopyFile(from, to);
}

/// Makes the names in `folder` that were made or changed last survive a power loss.
void SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

StoreError Refused(const fs::path& path, const SqlError& error) {
    return StoreError(fmt::format("The game cannot be saved to {}: {}.", Quoted(path.string()), error.Plainly()),
                      error.Plainly());
}

}  // namespace

/// The layer of SQLite's files through which the save is opened. Once the log has been folded back whole, SQLite
/// begins it again from its start, writing each new frame over a frame of the log before, often of the same page.
/// A write that a power loss cuts short can leave the tail of that earlier frame under the new frame's head, and the
/// log's check of a frame is a sum that small differences may cancel in: the frame would be read with another's
/// bytes. So when the head of the log is written anew, its file is first cut to nothing and filled with zeros, which
/// no frame's check passes on, and which keep the log's room on the disk.
class StoreFile::LogLayer {
public:
    LogLayer() : _name(fmt::format("save log {}", static_cast<const void*>(this))) {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = _name.c_str();
        _vfs.pAppData = this;
        _vfs.xOpen = Open;
        sqlite3_vfs_register(&_vfs, 0);
    }
    ~LogLayer() { sqlite3_vfs_unregister(&_vfs); }
    LogLayer(const LogLayer&) = delete;
    LogLayer& operator=(const LogLayer&) = delete;

    [[nodiscard]] const char* Name() const { return _name.c_str(); }

    /// Whether the database's connection reads the file alone, with nothing of the log, as SQLite does once the log
    /// has been folded back whole or holds nothing. A commit then begins the log anew; or, where another program still
    /// reads the log, adds to it, though the file already holds all of it. Told only where the log's index is shared.
    [[nodiscard]] bool ReadsFileAlone() const { return _readsFileAlone; }

    /// Syncs the logs that are open, as a durable commit would. Gives SQLite's status.
    int SyncLogs() {
        std::vector<sqlite3_file*> logs;
        {
            const std::lock_guard lock(_mutex);
            for (const auto& [file, log] : _logs) logs.push_back(file);
        }
        for (sqlite3_file* file : logs) {
            if (const int status = MethodsOf(file).real->xSync(file, SQLITE_SYNC_NORMAL); status != SQLITE_OK) {
                return status;
            }
        }
        return SQLITE_OK;
    }

    /// Whether `path` leads to a log that is open here.
    bool IsOpenLog(const fs::path& path) {
        struct stat found {};
        if (stat(path.c_str(), &found) != 0) return false;
        const std::lock_guard lock(_mutex);
        return std::any_of(_logs.begin(), _logs.end(), [&found](const auto& log) {
            return log.second.device == found.st_dev && log.second.node == found.st_ino;
        });
    }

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
        dev_t device = 0;
        ino_t node = 0;
    };

    /// The first of the log's read locks in its shared memory, which a connection holds to read the file alone.
    static constexpr int kReadsFileAloneLock = 3;

    static const LogMethods& MethodsOf(sqlite3_file* file) {
        return *reinterpret_cast<const LogMethods*>(file->pMethods);
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto& layer = *static_cast<LogLayer*>(vfs->pAppData);
        const int status = layer._real->xOpen(layer._real, name, file, flags, outFlags);
        if (status != SQLITE_OK || file->pMethods == nullptr) return status;
        const bool isLog = (flags & SQLITE_OPEN_WAL) != 0;
        const bool isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0 && file->pMethods->iVersion >= 2;
        if (!isLog && !isDatabase) return status;
        const std::lock_guard lock(layer._mutex);
        auto [entry, made] = layer._methods.try_emplace(std::pair(file->pMethods, isLog),
                                                        LogMethods{*file->pMethods, file->pMethods, &layer});
        if (made) {
            entry->second.methods.xClose = Close;
            if (isLog) {
                entry->second.methods.xWrite = Write;
            } else {
                entry->second.methods.xShmLock = ShmLock;
            }
        }
        file->pMethods = &entry->second.methods;
        if (isLog) {
            struct stat opened {};
            Log& log = layer._logs[file];
            log.name = name;
            if (stat(name, &opened) == 0) {
                log.device = opened.st_dev;
                log.node = opened.st_ino;
            }
        }
        return status;
    }

    static int Close(sqlite3_file* file) {
        const LogMethods& methods = MethodsOf(file);
        {
            const std::lock_guard lock(methods.layer->_mutex);
            methods.layer->_logs.erase(file);
        }
        return methods.real->xClose(file);
    }

    static int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
        const LogMethods& methods = MethodsOf(file);
        if (offset == 0) {
            // The log's head, which only a log that begins again writes.
            const int cut = methods.real->xTruncate(file, 0);
            if (cut != SQLITE_OK) return cut;
            methods.layer->HoldRoom(file);
        }
        return methods.real->xWrite(file, bytes, count, offset);
    }

    static int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
        const LogMethods& methods = MethodsOf(file);
        const int status = methods.real->xShmLock(file, offset, count, flags);
        const bool coversIt = offset <= kReadsFileAloneLock && kReadsFileAloneLock < offset + count;
        if (status == SQLITE_OK && coversIt && (flags & SQLITE_SHM_SHARED) != 0) {
            methods.layer->_readsFileAlone = (flags & SQLITE_SHM_LOCK) != 0;
        }
        return status;
    }

    /// Gives the log that was just cut its room again, in zeros. Where the disk has not that room, the log grows as
    /// it is written, with nothing of the earlier one in it all the same.
    void HoldRoom(sqlite3_file* file) {
        std::string name;
        {
            const std::lock_guard lock(_mutex);
            name = _logs[file].name;
        }
        // A descriptor of its own: closing it drops no lock of SQLite's, which takes none on the log.
        const int descriptor = open(name.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        posix_fallocate(descriptor, 0, kLogBytes);
        close(descriptor);
    }

    std::string _name;
    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    std::mutex _mutex;
    /// By the real methods, and whether they are a log's.
    std::map<std::pair<const sqlite3_io_methods*, bool>, LogMethods> _methods;
    std::map<sqlite3_file*, Log> _logs;
    std::atomic<bool> _readsFileAlone = false;
};

StoreFile::FolderLock::FolderLock(const fs::path& folder) {
    if (const std::optional<std::string> link = DanglingLink(folder)) {
        throw StoreError(fmt::format("The save folder {} cannot be used: {}.", Quoted(folder.string()), *link), *link);
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw Unwritable(folder, error);
    // Files are made in it and looked up by name, which takes both.
    if (access(folder.c_str(), W_OK | X_OK) != 0) throw Unwritable(folder, {errno, std::generic_category()});

    // The folder itself, which cannot be deleted while it holds the save, as a file beside the save could be.
    _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_descriptor < 0) throw Unwritable(folder, {errno, std::generic_category()});
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;

    error.assign(errno, std::generic_category());
    close(_descriptor);
    if (error != std::errc::operation_would_block) throw Unwritable(folder, error);
    throw StoreError(
        fmt::format("Another copy of the game is already running with the save folder {}.", Quoted(folder.string())));
}

void StoreFile::FolderLock::TakeFile(const fs::path& path) {
    // The save may be a link to a file that another folder's save leads to as well, or a second name of it: the file
    // itself is held, as the folder is. Anything but a file is refused when it is opened, and is not touched here.
    std::error_code unknown;
    if (_file >= 0 || !fs::is_regular_file(fs::status(path, unknown))) return;
    // Never closed while the database is open: closing a descriptor of the file would drop SQLite's own locks on it.
    _file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_file < 0 || flock(_file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    close(_file);
    _file = -1;
    throw StoreError(fmt::format("Another copy of the game is already running with the saved game {}.",
                                 Quoted(fs::canonical(path, unknown).string())));
}

void StoreFile::FolderLock::LetGoOfFile() {
    if (_file >= 0) close(_file);
    _file = -1;
}

StoreFile::FolderLock::~FolderLock() {
    if (_file >= 0) close(_file);
    close(_descriptor);
}

void StoreFile::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

namespace {

/// The folder, if SQLite can open the save and the files beside it there: it takes paths shorter than the system does.
const fs::path& ShortEnough(const fs::path& folder) {
    std::size_t longest = 0;
    for (const char* suffix : kFileSuffixes) longest = std::max(longest, std::string_view(suffix).size());
    const std::size_t length = (fs::absolute(folder) / kFileName).string().size() + longest;
    if (length > static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname)) {
        throw Unwritable(folder, std::make_error_code(std::errc::filename_too_long));
    }
    return folder;
}

}  // namespace

StoreFile::StoreFile(const fs::path& folder) : _lock(ShortEnough(folder)), _path(fs::absolute(folder) / kFileName) {
    _lock.TakeFile(_path);
}

StoreFile::~StoreFile() = default;

std::optional<StoreValues> StoreFile::Load() {
    RefuseAnythingButAFile();
    _logKept.clear();
    _logWasForeign = false;
    _logHadNoFile = false;
    // SQLite keeps its files beside the one that a link leads to. Those that it makes there hold nothing until the
    // first write, so after a refusal they go; whatever was there already stays, links included.
    std::error_code unknown;
    const fs::path file = fs::is_symlink(fs::symlink_status(_path, unknown)) ? fs::canonical(_path, unknown) : _path;
    std::vector<std::string> absent;
    for (const char* suffix : kFileSuffixes) {
        if (IsFree(file.string() + suffix)) absent.push_back(file.string() + suffix);
    }
    // A log beside the file is read with it only where it was written over this file, and only while the two read
    // whole together; otherwise the file alone is tried before a new game begins.
    const fs::path log = file.string() + "-wal";
    bool hasLog = fs::file_size(log, unknown) > 0 && !unknown;
    _marksAlone.reset();
    _logPages.clear();
    // SQLite deletes a log that lies beside an empty file, or beside none, and begins a new game: such a log cannot be
    // read with its file either, and is kept as a damaged one is.
    if (hasLog && (IsFree(file) || fs::file_size(file, unknown) == 0)) {
        _logKept = KeepLogAside(file, "damaged");
        _logHadNoFile = true;
        hasLog = false;
    }
    if (hasLog) {
        _marksAlone = MarksOfTheFileAlone(file);
        _logPages = PagesOfTheLog(log);
    }
    // The log's index is shared memory in a file of its own, which a full disk has no room for. Held alone, the
    // database keeps that index in the process instead, and the game can play on while its saves wait for room.
    for (bool alone = !Checkpointer::SharesLogIndex();;) {
        try {
            return Load(alone);
        } catch (const SqlError& error) {
            if (_database) FoldLogOnClose(_database.get(), false);
            _checkpointer.reset();
            _database.reset();
            const bool foreign = error.status == kForeignLog;
            if ((error.MeansDamage() || foreign) && _marksAlone) {
                _logKept = KeepLogAside(file, foreign ? "other" : "damaged");
                _logWasForeign = foreign;
                _marksAlone.reset();
                hasLog = false;
                continue;
            }
            if (error.MeansDamage()) return std::nullopt;
            // Nothing was written, so whatever the attempt made holds nothing. It goes, lest it stand in the way of a
            // later start (as a log made with a read-only file's mode would).
            for (const std::string& path : absent) {
                std::error_code ignored;
                fs::remove(path, ignored);
            }
            if (!alone && error.MayBeRoom()) {
                alone = true;
                continue;
            }
            // The start changes nothing: a log kept aside goes back.
            if (!_logKept.empty()) {
                std::error_code ignored;
                fs::rename(_logKept.string() + "-wal", log, ignored);
                fs::remove(_logKept, ignored);
                _logKept.clear();
            }
            const std::string why = WhyRefused(file, error);
            throw StoreError(fmt::format("The saved game {} cannot be opened: {}.", Quoted(_path.string()), why), why);
        }
    }
}

fs::path StoreFile::KeepLogAside(const fs::path& file, const char* why) {
    const auto numbered = [this, why](int number) { return fmt::format("{}.{}-{}", _path.string(), why, number); };
    int number = 1;
    while (!IsFree(numbered(number)) || !IsFree(numbered(number) + "-wal")) ++number;
    const fs::path kept = numbered(number);
    // The file is copied, and stays to be opened alone; the log goes beside the copy, last, so that until it has gone
    // the next start finds the two as they were. Where there is no file, the copy is as empty.
    std::error_code error;
    if (IsFree(file)) {
        const std::ofstream empty(kept, std::ios::binary);
        if (!empty) error = std::make_error_code(std::errc::io_error);
    } else {
        error = CopyFile(file, kept);
    }
    if (!error) fs::rename(file.string() + "-wal", kept.string() + "-wal", error);
    if (error == std::errc::cross_device_link) {
        error = CopyFile(file.string() + "-wal", kept.string() + "-wal");
        if (!error) fs::remove(file.string() + "-wal", error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(kept, ignored);
        fs::remove(kept.string() + "-wal", ignored);
        throw Unwritable(_path.parent_path(), error);
    }
    // The index of the log that went, which SQLite would otherwise trust.
    fs::remove(file.string() + "-shm", error);
    return kept;
}

void StoreFile::RefuseAnythingButAFile() const {
    const auto refuse = [this](const std::string& why) {
        return StoreError(fmt::format("The saved game {} cannot be opened: {}.", Quoted(_path.string()), why), why);
    };
    if (const std::optional<std::string> link = DanglingLink(_path)) throw refuse(*link);
    std::error_code error;
    const fs::file_status status = fs::status(_path, error);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status)) return;
    if (error) throw refuse(Plainly(error));
    // SQLite would write its journal beside a device, wherever that is, and a folder or a pipe is no save either.
    if (!fs::is_symlink(fs::symlink_status(_path, error))) throw refuse("it is not a file");
    throw refuse(fmt::format("{} is a link to {}, which is not a file", Quoted(_path.string()),
                             Quoted(fs::read_symlink(_path, error).string())));
}

StoreValues StoreFile::Load(bool alone) {
    _checkpointer.reset();
    sqlite3* database = nullptr;
    if (!_layer) _layer = std::make_unique<LogLayer>();
    const int status =
        sqlite3_open_v2(_path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _layer->Name());
    _database.reset(database);
    Check(database, status);
    // What the path leads to now, which another program may replace while the game plays.
    _opened = sqlite3_db_filename(database, "main");
    struct stat opened {};
    if (stat(_opened.c_str(), &opened) == 0) {
        _openedDevice = opened.st_dev;
        _openedNode = opened.st_ino;
    }
    if (alone) Execute(database, "PRAGMA locking_mode = EXCLUSIVE");
    // Takes effect only on a file that is still empty.
    Execute(database, fmt::format("PRAGMA page_size = {}", kPageBytes).c_str());

    FoldLogOnClose(database, false);
    StoreValues values = ReadValues(database);
    if (_marksAlone && !Belongs(database, *_marksAlone, _logPages)) {
        throw SqlError(kForeignLog, "the log was written beside another file");
    }
    CheckWrites(database);
    PrepareForWriting(database);
    FoldLogOnClose(database, true);
    _heldAlone = alone;
    _pageBytes = std::stoi(Ask(database, "PRAGMA page_size"));
    sqlite3_wal_hook(
        database,
        [](void* file, sqlite3* /*database*/, const char* /*name*/, int logPages) {
            static_cast<StoreFile*>(file)->Committed(logPages);
            return SQLITE_OK;
        },
        this);
    // A log that the last run left is folded into its file now, so that this run writes a log of its own, with a mark
    // of its own: grown by this run instead, the log would pass beside the file that this run leaves, though it was
    // written over an earlier state of it. This run's log then begins with its mark, while the disk has room for it.
    // Where either cannot go through, the log goes on as it is, and the first commit of play tries the mark again.
    _logFolded = false;
    try {
        FoldHere(SQLITE_CHECKPOINT_PASSIVE);
        Commit({}, {}, false, false);
    } catch (const SqlError&) {
    }
    // A database held alone cannot be opened again; it is folded in the frame that commits.
    if (!alone) _checkpointer = Checkpointer::Start(_path);
    // A file made just now is held from now on.
    _lock.TakeFile(_path);
    return values;
}

void StoreFile::Committed(int logPages) {
    _logBytes = kLogHead + std::int64_t{logPages} * (_pageBytes + kLogPageHead);
    // While folds fail, `CatchUp` tries once a frame, not once a commit.
    if (_logBytes < kFoldBytes || _state != LogState::Folding) return;
    if (_checkpointer && _logBytes < kMostBytes) {
        _checkpointer->Ask();
        return;
    }
    Fold();
}

bool StoreFile::FoldHere(int mode) {
    sqlite3* database = _database.get();
    int logFrames = 0;
    int foldedFrames = 0;
    const auto fold = [&] {
        Check(database, sqlite3_wal_checkpoint_v2(database, nullptr, mode, &logFrames, &foldedFrames));
    };
    if (_checkpointer) {
        _checkpointer->Exclusively(fold);
    } else {
        fold();
    }
    const bool whole = foldedFrames == logFrames;
    if (whole) _logFolded = true;
    return whole;
}

bool StoreFile::OverAFoldedLog() const {
    // Held alone, the file is folded here only, and read by no other program.
    return _heldAlone ? _logFolded : _layer->ReadsFileAlone();
}

void StoreFile::Fold() {
    try {
        Note({SQLITE_OK, 0, FoldHere(SQLITE_CHECKPOINT_PASSIVE)}, true);
    } catch (const SqlError& error) {
        Note({error.extended, error.systemError, false}, true);
    }
}

void StoreFile::Note(FoldOutcome outcome, bool madeHere) {
    // A fold that finds the file busy (another connection's commit or fold holds a lock it needs) has folded only
    // part of the log, if any.
    if ((outcome.status & 0xff) == SQLITE_BUSY || (outcome.status & 0xff) == SQLITE_LOCKED) {
        outcome = {SQLITE_OK, 0, false, outcome.number};
    }
    // A fold of the thread that began before the owed commit has synced none of it, however it ended.
    if (!madeHere && _state == LogState::Owing && outcome.number <= _owedAfter) return;
    if (outcome.status != SQLITE_OK) {
        const SqlError error(outcome.status, sqlite3_errstr(outcome.status), outcome.systemError);
        Enter(LogEvent::Failed, Refused(_path, error), error.WantsRoom());
    } else if (outcome.whole) {
        Enter(LogEvent::FoldedWhole);
    } else if (madeHere) {
        // A fold is left unfinished by a read that holds the frames it reads. The checkpointer's may be by a commit
        // of this thread, which reads as it writes, and tells nothing; one made here, between commits, only by
        // another program's.
        Enter(LogEvent::FoldedPart);
    }
}

void StoreFile::Enter(LogEvent event, std::optional<StoreError> failure, bool wantsRoom) {
    switch (event) {
        case LogEvent::FoldedWhole:
            _state = LogState::Folding;
            _failure.reset();
            return;
        case LogEvent::FoldedPart:
            // Left so, the log grows without end, and a long one is the sign; a durable commit that waits for the
            // fold needs all of it.
            if (_logBytes < kMostBytes && _state != LogState::Owing) {
                _state = LogState::Folding;
                _failure.reset();
                return;
            }
            failure = Refused(_path, SqlError(SQLITE_BUSY, "another program is reading the save file"));
            wantsRoom = false;
            [[fallthrough]];
        case LogEvent::Failed:
            _failure = std::move(failure);
            _failureWantsRoom = wantsRoom;
            // An owed commit stays owed, whatever failed since.
            if (_state == LogState::Folding) _state = LogState::Failing;
            return;
        case LogEvent::Owed:
            _state = LogState::Owing;
            // Read once the commit is in the log, so that the folds after this number hold it. A commit owed again
            // moves it on: the folds before the later commit hold neither whole.
            _owedAfter = _checkpointer ? _checkpointer->Begun() : 0;
            return;
    }
}

void StoreFile::CatchUp() {
    if (_checkpointer) {
        if (const std::optional<FoldOutcome> outcome = _checkpointer->TakeOutcome()) Note(*outcome, false);
    }
    if (_state == LogState::Folding) return;
    // A fold that wants room fails as soon as it writes, and is tried again here, as a commit would be. A disk that
    // refuses to sync may take its time to say so, and no frame waits for it where the thread can.
    if (_checkpointer && !_failureWantsRoom) {
        _checkpointer->Ask();
    } else {
        Fold();
    }
    if (_state != LogState::Folding) throw *_failure;
}

void StoreFile::KeepAll() {
    if (_checkpointer) {
        if (const std::optional<FoldOutcome> outcome = _checkpointer->TakeOutcome()) Note(*outcome, false);
    }
    // Even where no fold has failed yet: closing would fold what is left, and leave unsaid that the disk refused it.
    bool whole = false;
    try {
        whole = FoldHere(SQLITE_CHECKPOINT_PASSIVE);
        Note({SQLITE_OK, 0, whole}, true);
    } catch (const SqlError& error) {
        Note({error.extended, error.systemError, false}, true);
    }
    if (_state != LogState::Folding) throw *_failure;
    if (whole) return;
    // Another program's read held part of the log back, and the fold synced none of it where it folded nothing: what
    // the log holds is kept once the log is synced, as a durable commit would sync it.
    if (const int status = _layer->SyncLogs(); status != SQLITE_OK) {
        const SqlError error(status, sqlite3_errstr(status), errno);
        Enter(LogEvent::Failed, Refused(_path, error), error.WantsRoom());
        throw *_failure;
    }
}

fs::path StoreFile::Place() const {
    std::error_code unknown;
    if (!fs::is_symlink(fs::symlink_status(_path, unknown))) return _path;
    const fs::path target = fs::read_symlink(_path, unknown);
    return target.is_absolute() ? target : _path.parent_path() / target;
}

void StoreFile::Close() {
    if (_database) FoldLogOnClose(_database.get(), false);
    _checkpointer.reset();
    _database.reset();
}

bool StoreFile::KeepInPlace(const StoreValues& values, const std::function<void(const std::string&)>& moved) {
    // A new file that could not be opened is tried again.
    if (!_database) {
        if (!Load()) throw StoreError(fmt::format("No saved game can be made in {}.", Quoted(_path.string())));
        return false;
    }
    struct stat now {};
    if (stat(_path.c_str(), &now) == 0) {
        if (now.st_dev == _openedDevice && now.st_ino == _openedNode) return false;
    } else if (errno != ENOENT && errno != ENOTDIR) {
        // Nothing tells where the path leads; a failure of the disk is told by the writes.
        return false;
    }
    const fs::path place = Place();
    const fs::path fresh = place.string() + ".new";
    const auto removeFresh = [&fresh] {
        for (const char* suffix : kFileSuffixes) {
            std::error_code ignored;
            fs::remove(fresh.string() + suffix, ignored);
        }
    };
    removeFresh();
    try {
        WriteWhole(fresh, values);
    } catch (const SqlError& error) {
        removeFresh();
        throw Refused(_path, error);
    }
    // What was put in its place is kept under a name of its own, and its log beside it; the new file then takes its
    // name at once, so that the path never leads to nothing meanwhile.
    const fs::path ownLog = _opened.string() + "-wal";
    const bool logIsOwn = _layer->IsOpenLog(ownLog);
    const fs::path placeLog = place.string() + "-wal";
    fs::path other;
    bool movedLog = false;
    std::error_code error;
    if (!IsFree(place)) {
        int number = 1;
        while (!IsFree(fmt::format("{}.other-{}", place.string(), number)) ||
               !IsFree(fmt::format("{}.other-{}-wal", place.string(), number))) {
            ++number;
        }
        other = fmt::format("{}.other-{}", place.string(), number);
        error = KeepAs(place, other);
        if (!error && !IsFree(placeLog) && !(placeLog == ownLog && logIsOwn)) {
            fs::rename(placeLog, other.string() + "-wal", error);
            movedLog = !error;
        }
    }
    if (!error) fs::rename(fresh, place, error);
    if (error) {
        // As it was, to be tried again with the next commit.
        std::error_code ignored;
        if (movedLog) fs::rename(other.string() + "-wal", placeLog, ignored);
        if (!other.empty()) fs::remove(other, ignored);
        removeFresh();
        throw Unwritable(place.parent_path(), error);
    }
    SyncFolder(place.parent_path());
    // The open file's log and its index go: the new file holds all that they did.
    Close();
    for (const fs::path& index : {fs::path(_opened.string() + "-shm"), fs::path(place.string() + "-shm")}) {
        fs::remove(index, error);
    }
    if (logIsOwn) fs::remove(ownLog, error);
    _lock.LetGoOfFile();
    _state = LogState::Folding;
    _failure.reset();
    _logBytes = 0;
    // The player hears of it whatever follows: the other file is kept, and the new one holds the game.
    moved(other.empty()
              ? fmt::format("The saved game {} was deleted while the game ran, so its progress is saved whole again "
                            "in its place.",
                            Quoted(_path.string()))
              : fmt::format("Another file was put in place of the saved game {} while the game ran, so the game's "
                            "progress is saved whole in its place, and the other file is kept as {}.",
                            Quoted(_path.string()), Quoted(other.string())));
    if (!Load()) throw StoreError(fmt::format("No saved game can be made in {}.", Quoted(_path.string())));
    return true;
}

fs::path StoreFile::SetAside() {
    const auto numbered = [this](int number) { return fmt::format("{}.damaged-{}", _path.string(), number); };
    int number = 1;
    while (!IsFree(numbered(number)) || !IsFree(numbered(number) + "-wal")) ++number;

    // The logs go first: one left behind would be replayed into the new database.
    for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
        std::error_code error;
        fs::rename(_path.string() + suffix, numbered(number) + suffix, error);
        if (error && error != std::errc::no_such_file_or_directory) throw Unwritable(_path.parent_path(), error);
    }
    return numbered(number);
}

void StoreFile::PutBack(const fs::path& setAside) {
    // The file goes first: a log that stood alone would be replayed into the next new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        fs::rename(setAside.string() + suffix, _path.string() + suffix, ignored);
    }
}

void StoreFile::Commit(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable) {
    // A commit over a log that was folded whole may begin it anew, and so writes the mark that the new log needs; the
    // file already holds all that the log did, and so what the new mark is written over.
    Transaction(_database.get(), values, keys, clearFirst, durable, [this] { return OverAFoldedLog(); });
    _logFolded = false;
}

void StoreFile::Write(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable) {
    // While the log cannot be folded, it takes no more than folding would let it hold: the commits wait, and the
    // player is told.
    if (_state != LogState::Folding && _logBytes >= kMostBytes) CatchUp();
    // While the disk refuses to sync, a durable commit is owed to the first fold that goes through, which syncs the
    // log and the file: trying the sync again each frame would cost each frame the whole of what waits.
    const bool owes = durable && _state != LogState::Folding;
    if (owes) durable = false;
    try {
        Commit(values, keys, clearFirst, durable);
        if (owes) Enter(LogEvent::Owed);
    } catch (const SqlError& error) {
        if (error.extended == SQLITE_IOERR_FSYNC) {
            // The disk took the writes and refused to keep them, which no room that folding frees mends: the failure
            // stands until a fold has synced the log. A durable commit goes into the log unsynced meanwhile.
            Enter(LogEvent::Failed, Refused(_path, error), false);
            if (!durable) throw *_failure;
            try {
                Commit(values, keys, clearFirst, false);
            } catch (const SqlError&) {
                throw Refused(_path, error);
            }
            Enter(LogEvent::Owed);
            return;
        }
        if (!error.MayBeRoom()) throw Refused(_path, error);
        // The log may hold the room that the disk lacks: folded into the file and cut to nothing, it frees it. If
        // that is not enough, the first cause is the one to tell.
        try {
            FoldHere(SQLITE_CHECKPOINT_TRUNCATE);
            // The fold that went through has paid what was owed, so a durable commit that was to be owed is synced
            // here instead.
            Enter(LogEvent::FoldedWhole);
            Commit(values, keys, clearFirst, durable || owes);
        } catch (const SqlError&) {
            throw Refused(_path, error);
        }
    }
}

}  // namespace Engine
