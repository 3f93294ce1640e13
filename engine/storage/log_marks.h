#pragma once

// Where a log came from. Each log that begins anew writes a new mark into the file in its first commit, with the one
// before it, which the file held when the log began: a log shows which state of the file it was written over. A log
// beside another file (one put back from a copy, or another game's) holds neither of that file's marks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Engine {

/// The marks of the file, newest first.
std::vector<std::string> ReadMarks(sqlite3* database);

/// The page that holds the marks, as the database reads it; 0 where it has none.
std::uint32_t MarkPage(sqlite3* database);

/// Whether a log that holds `logPages` in its commits was written over the file that shows `fileMarks` on its own;
/// `database` reads the two together.
bool Belongs(sqlite3* database, const std::vector<std::string>& fileMarks, const std::set<std::uint32_t>& logPages);

/// Adds a new mark in the transaction under way. A fresh file that a whole rewrite writes (see `ReplacedSave`) is given
/// `superseding` in the place of the mark before, which it has none of: the head of the log whose file it takes the
/// place of, as `LogHead` gives it.
void WriteMark(sqlite3* database, const std::optional<std::string>& superseding = std::nullopt);

/// Where `marks` are those of a fresh file that a whole rewrite wrote, the head of the log that it supersedes, empty
/// where there was none; nothing for any other file's. The first log over the file keeps the file's first mark, and
/// so leaves this behind.
std::optional<std::string> Superseded(const std::vector<std::string>& marks);

/// The marks of the file as it stands without its log, read in memory so that nothing is made or changed beside it.
/// None where it cannot be read whole.
std::optional<std::vector<std::string>> MarksOfTheFileAlone(const std::filesystem::path& file);

/// The pages that the commits of the log at `path` hold, found as SQLite finds them when it opens the log: frame after
/// frame from the head, while each bears the head's salts and a sum that follows on from the one before it, up to the
/// last frame that ends a commit. Empty where it holds none. A second reader of the log's format, which must agree
/// with SQLite's.
std::set<std::uint32_t> PagesOfTheLog(const std::filesystem::path& path);

/// What tells one log from another, and a log from itself before it began anew: the salts of the log's head `bytes`
/// and their sum, as a text. Empty where they are no log's head.
std::string LogHead(std::string_view bytes);

/// The head of the log at `path`, as `LogHead` gives it.
std::string LogHeadAt(const std::filesystem::path& path);

}  // namespace Engine
