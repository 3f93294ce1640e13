#include "engine/storage/log_marks.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/storage/save_folder.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Both marks are kept: a fold cut short leaves the file with some of the log's pages and not others, so either mark.
constexpr std::size_t kMarksKept = 2;
/// Where the first mark was written over a file that had none.
constexpr const char* kNoMark = "none";
/// In the marks of a fresh file that a whole rewrite wrote, the word in the place of the mark before; the head of the
/// log that it supersedes follows it, or `kNoMark`.
constexpr const char* kRewritten = "rewritten";

/// The word of four bytes at `at`: big-endian for the log's fields, and for its sums' words where its first field says.
std::uint32_t Word(std::string_view bytes, std::size_t at, bool bigEndian = true) {
    std::uint32_t word = 0;
    for (std::size_t byte = 0; byte < 4; ++byte)
        word = word << 8U | static_cast<std::uint8_t>(bytes[at + (bigEndian ? byte : 3 - byte)]);
    return word;
}

/// The marks of the file, newest first.
std::vector<std::string> ReadMarks(sqlite3* database) {
    if (Ask(database, "SELECT count(*) FROM sqlite_master WHERE name = 'log_mark'") == "0") return {};
    std::istringstream text(Ask(database, "SELECT marks FROM log_mark WHERE id = 0"));
    return {std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
}

/// The page that holds the marks; 0 where there are none.
std::uint32_t MarkPage(sqlite3* database) {
    const std::string page = Ask(database, "SELECT rootpage FROM sqlite_master WHERE name = 'log_mark'");
    return page.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(page));
}

/// The commits of the log at `path`, found as SQLite finds them: frame after frame from the head, while each bears the
/// head's salts and a sum that follows on from the one before it, up to the last frame that ends a commit. A second
/// reader of the log's format, which must agree with SQLite's; it reads a frame at a time, whatever the log's length.
struct LogCommits {
    std::uint32_t pageBytes = 0;
    /// The database's length in pages after the last commit.
    std::uint32_t databasePages = 0;
    /// Each page that the commits hold, with where its last copy's bytes begin in the log.
    std::map<std::uint32_t, std::uint64_t> pages;
};

LogCommits CommitsOfTheLog(const fs::path& path) {
    std::string bytes;
    const auto readAt = [&path, &bytes](std::uint64_t at, std::size_t count) {
        bytes = ReadBytes(path, at, count).value_or(std::string());
        return bytes.size() == count;
    };
    const auto field = [&bytes](std::size_t at, bool bigEndian = true) { return Word(bytes, at, bigEndian); };
    LogCommits commits;
    if (!readAt(0, kLogHeadBytes) || (field(0) & ~1U) != kLogMagic) return commits;
    const bool bigEndian = (field(0) & 1U) != 0;
    const std::uint32_t pageBytes = field(8);
    if (pageBytes < 512 || pageBytes > 65536 || (pageBytes & (pageBytes - 1)) != 0) return commits;
    std::array<std::uint32_t, 2> sum{};
    const auto add = [&](std::size_t from, std::size_t count) {
        for (std::size_t at = from; at < from + count; at += 8) {
            sum[0] += field(at, bigEndian) + sum[1];
            sum[1] += field(at + 4, bigEndian) + sum[0];
        }
    };
    add(0, kLogHeadBytes - 8);
    if (sum[0] != field(kLogHeadBytes - 8) || sum[1] != field(kLogHeadBytes - 4)) return commits;
    const std::array<std::uint32_t, 2> salts = {field(16), field(20)};
    std::map<std::uint32_t, std::uint64_t> pages;
    for (std::uint64_t at = kLogHeadBytes; readAt(at, kLogFrameHeadBytes + pageBytes);
         at += kLogFrameHeadBytes + pageBytes) {
        if (field(0) == 0 || field(8) != salts[0] || field(12) != salts[1]) break;
        add(0, 8);
        add(kLogFrameHeadBytes, pageBytes);
        if (sum[0] != field(16) || sum[1] != field(20)) break;
        pages.insert_or_assign(field(0), at + kLogFrameHeadBytes);
        // A frame that ends a commit gives the size of the database after it.
        if (field(4) != 0) commits = {pageBytes, field(4), pages};
    }
    return commits;
}

}  // namespace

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

std::set<std::uint32_t> PagesOfTheLog(const fs::path& path) {
    std::set<std::uint32_t> pages;
    for (const auto& [page, at] : CommitsOfTheLog(path).pages) pages.insert(page);
    return pages;
}

bool WithTheLog(std::string& bytes, const fs::path& log) {
    const LogCommits commits = CommitsOfTheLog(log);
    if (commits.pages.empty()) return true;
    // The file's page size is in the two bytes at 16, the end of the word at 14.
    const unsigned field = bytes.size() < 18 ? 0U : Word(bytes, 14) & 0xffffU;
    // The largest page's size is written as 1.
    if (commits.pageBytes != (field == 1 ? 65536U : field)) return false;
    bytes.resize(std::size_t{commits.databasePages} * commits.pageBytes);
    for (const auto& [page, at] : commits.pages) {
        if (page > commits.databasePages) continue;
        const std::string copy = ReadBytes(log, at, commits.pageBytes).value_or(std::string());
        if (copy.size() != commits.pageBytes) return false;
        copy.copy(bytes.data() + std::size_t{page - 1} * commits.pageBytes, copy.size());
    }
    return true;
}

bool IsNoLog(const fs::path& path) {
    // The room held for a log is in zeros, and no longer than `kLogBytes`: a longer log was begun with its head.
    const std::string bytes = ReadBytes(path, 0, kLogBytes + 1).value_or(std::string());
    return LogHeadAt(path).empty() &&
           (bytes.size() > static_cast<std::size_t>(kLogBytes) || bytes.find_first_not_of('\0') != std::string::npos);
}

StoreValues ValuesAsAStartFinds(const fs::path& file, bool logGoes) {
    StoreValues alone;
    const std::optional<std::vector<std::string>> marks = MarksOfTheFileAlone(file, &alone);
    const fs::path log = file.string() + "-wal";
    // A log beside an empty file is kept aside, and a new game begins.
    if (logGoes || ReadBytes(file, 0, 1).value_or(std::string()).empty()) return alone;
    const std::set<std::uint32_t> pages = PagesOfTheLog(log);
    if (pages.empty()) return alone;
    StoreValues with;
    const bool readWith = ReadAlone(
        file,
        [&](sqlite3* database) {
            if (marks && !Belongs(database, *marks, pages)) throw SqlError(SQLITE_NOTADB, "another file's log");
            with = ReadValues(database);
        },
        log);
    return readWith ? with : alone;
}

void WriteMark(sqlite3* database, const std::optional<Superseding>& superseding) {
    Execute(database, "CREATE TABLE IF NOT EXISTS log_mark(id INTEGER PRIMARY KEY, marks TEXT NOT NULL)");
    std::vector<std::string> marks = ReadMarks(database);
    if (marks.empty()) marks.emplace_back(kNoMark);
    std::uint64_t mark = 0;
    sqlite3_randomness(sizeof mark, &mark);
    marks.insert(marks.begin(), fmt::format("{:016x}", mark));
    marks.resize(std::min(marks.size(), kMarksKept));
    if (superseding) {
        marks = {marks.front(), kRewritten, superseding->log.empty() ? kNoMark : superseding->log,
                 std::to_string(superseding->kept)};
    }
    const std::string text = fmt::format("{}", fmt::join(marks, " "));
    Statement write(database, "INSERT OR REPLACE INTO log_mark(id, marks) VALUES(0, ?1)");
    write.Bind(1, text);
    write.Step();
}

std::optional<Superseding> Superseded(const std::vector<std::string>& marks) {
    // An earlier version recorded no kept name.
    if ((marks.size() != 3 && marks.size() != 4) || marks[1] != kRewritten) return std::nullopt;
    Superseding superseding{marks[2] == kNoMark ? std::string() : marks[2]};
    if (marks.size() == 4) std::from_chars(marks[3].data(), marks[3].data() + marks[3].size(), superseding.kept);
    return superseding;
}

std::optional<std::vector<std::string>> MarksOfTheFileAlone(const fs::path& file, StoreValues* values) {
    std::vector<std::string> marks;
    const bool read = ReadAlone(file, [&](sqlite3* database) {
        StoreValues found = ReadValues(database);
        if (values != nullptr) *values = std::move(found);
        marks = ReadMarks(database);
    });
    return read ? std::optional(marks) : std::nullopt;
}

std::string LogHead(std::string_view bytes) {
    // The magic number, in either order of its sums' words; then the version, the page size, the number of the
    // checkpoint, and the salts and the sum of what is before them.
    constexpr std::size_t kSaltsAt = 16;
    if (bytes.size() < kLogHeadBytes || (Word(bytes, 0) & ~1U) != kLogMagic) return {};
    std::string text;
    for (std::size_t at = kSaltsAt; at < kLogHeadBytes; ++at)
        text += fmt::format("{:02x}", static_cast<unsigned char>(bytes[at]));
    return text;
}

std::string LogHeadAt(const fs::path& path) {
    return LogHead(ReadBytes(path, 0, kLogHeadBytes).value_or(std::string()));
}

}  // namespace Engine
