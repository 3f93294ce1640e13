#include "engine/storage/log_marks.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Both marks are kept, since a fold that was cut short leaves the file with some of the log's pages and not others,
/// and so with either mark.
constexpr std::size_t kMarksKept = 2;
/// Where the first mark was written over a file that had none.
constexpr const char* kNoMark = "none";
/// In the marks of a fresh file that a whole rewrite wrote, the word in the place of the mark before; the head of the
/// log that it supersedes follows it, or `kNoMark`.
constexpr const char* kRewritten = "rewritten";

}  // namespace

std::vector<std::string> ReadMarks(sqlite3* database) {
    if (Ask(database, "SELECT count(*) FROM sqlite_master WHERE name = 'log_mark'") == "0") return {};
    std::istringstream text(Ask(database, "SELECT marks FROM log_mark WHERE id = 0"));
    return {std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
}

std::uint32_t MarkPage(sqlite3* database) {
    const std::string page = Ask(database, "SELECT rootpage FROM sqlite_master WHERE name = 'log_mark'");
    return page.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(page));
}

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

void WriteMark(sqlite3* database, const std::optional<std::string>& superseding) {
    Execute(database, "CREATE TABLE IF NOT EXISTS log_mark(id INTEGER PRIMARY KEY, marks TEXT NOT NULL)");
    std::vector<std::string> marks = ReadMarks(database);
    if (marks.empty()) marks.emplace_back(kNoMark);
    std::uint64_t mark = 0;
    sqlite3_randomness(sizeof mark, &mark);
    marks.insert(marks.begin(), fmt::format("{:016x}", mark));
    marks.resize(std::min(marks.size(), kMarksKept));
    if (superseding) marks = {marks.front(), kRewritten, superseding->empty() ? kNoMark : *superseding};
    const std::string text = fmt::format("{}", fmt::join(marks, " "));
    Statement write(database, "INSERT OR REPLACE INTO log_mark(id, marks) VALUES(0, ?1)");
    write.Bind(1, text);
    write.Step();
}

std::optional<std::string> Superseded(const std::vector<std::string>& marks) {
    if (marks.size() != 3 || marks[1] != kRewritten) return std::nullopt;
    return marks[2] == kNoMark ? std::string() : marks[2];
}

std::optional<std::vector<std::string>> MarksOfTheFileAlone(const fs::path& file) {
    std::vector<std::string> marks;
    const bool read = ReadAlone(file, [&marks](sqlite3* database) {
        ReadValues(database);
        marks = ReadMarks(database);
    });
    if (!read) return std::nullopt;
    return marks;
}

std::string LogHead(std::string_view bytes) {
    // The magic number, in either order of its sums' words; then the version, the page size, the number of the
    // checkpoint, and the salts and the sum of what is before them.
    constexpr std::size_t kSaltsAt = 16;
    constexpr std::size_t kHead = 32;
    constexpr std::array<unsigned char, 4> kMagic = {0x37, 0x7f, 0x06, 0x82};
    if (bytes.size() < kHead) return {};
    for (std::size_t at = 0; at < kMagic.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if ((at + 1 == kMagic.size() ? byte & ~1U : byte) != kMagic[at]) return {};
    }
    std::string text;
    for (std::size_t at = kSaltsAt; at < kHead; ++at)
        text += fmt::format("{:02x}", static_cast<unsigned char>(bytes[at]));
    return text;
}

std::string LogHeadAt(const fs::path& path) {
    std::array<char, 32> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), head.size());
    return LogHead({head.data(), static_cast<std::size_t>(in.gcount())});
}

}  // namespace Engine
