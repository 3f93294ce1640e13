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

#include "engine/storage/store_value.h"

struct sqlite3;

namespace Engine {

/// Whether a log of `logPages` was written over the file that shows `fileMarks` alone; `database` reads the two.
bool Belongs(sqlite3* database, const std::vector<std::string>& fileMarks, const std::set<std::uint32_t>& logPages);

/// What a whole rewrite's fresh file marks (see `StoreFile::KeepInPlace`) record of the file whose place it takes: the
/// `LogHead` of the log that it supersedes, and the N of `save.db.other-N` that it is kept as; empty or 0.
struct Superseding {
    std::string log;
    int kept = 0;
};

/// Adds a new mark in the transaction under way; a whole rewrite's fresh file has `superseding` for the mark before.
void WriteMark(sqlite3* database, const std::optional<Superseding>& superseding = std::nullopt);

/// Where `marks` are those of a fresh file that a whole rewrite wrote, what it supersedes; nothing for any other
/// file's. The first log over the file keeps the file's first mark, and so leaves this behind.
std::optional<Superseding> Superseded(const std::vector<std::string>& marks);

/// The marks of the file without its log (see `ReadAlone`), and its values where `values` is given; none if not whole.
std::optional<std::vector<std::string>> MarksOfTheFileAlone(const std::filesystem::path& file,
                                                            StoreValues* values = nullptr);

/// Lays over a file's `bytes` the log's last copy of each page that the commits of the log at `log` hold, to the length
/// of the last commit, as SQLite reads the two. False where the pages of the two differ in size, or cannot be read.
bool WithTheLog(std::string& bytes, const std::filesystem::path& log);
std::set<std::uint32_t> PagesOfTheLog(const std::filesystem::path& path);

/// Whether the file at `path` is no log yet holds more than a log's zeros: SQLite would take it as empty, and write on.
bool IsNoLog(const std::filesystem::path& path);

/// The values of the file as a start finds them: with the log beside it where that was written over it and reads whole
/// with it, unless `logGoes` (the game's own log, gone with the quit), else alone. Empty where it cannot be read.
StoreValues ValuesAsAStartFinds(const std::filesystem::path& file, bool logGoes);

/// What tells one log from another, and a log from itself before it began anew: the salts of the log's head `bytes`
/// (or of the log at `path`) and their sum, as a text. Empty where they are no log's head.
std::string LogHead(std::string_view bytes);
std::string LogHeadAt(const std::filesystem::path& path);

}  // namespace Engine
