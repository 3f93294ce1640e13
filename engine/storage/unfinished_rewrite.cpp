// A whole rewrite that the game was stopped in, the whole rule: which fresh file is whole, what becomes of one that is
// not, and how the move that the stopped run did not make is made at the next start.

#include "engine/storage/unfinished_rewrite.h"

#include <sys/stat.h>

#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/file_operations.h"
#include "engine/storage/log_marks.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"
#include "engine/storage/store_file.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// A name `{file}.other-N` that is a second name of the file at `file`: the stopped run may have kept it so before it
/// was stopped. Empty where none is.
fs::path KeptAlready(const fs::path& file) {
    struct stat self {};
    if (stat(file.c_str(), &self) != 0) return {};
    for (const fs::path& kept : NumberedFiles(file, kKeptOther)) {
        struct stat other {};
        if (stat(kept.c_str(), &other) == 0 && other.st_dev == self.st_dev && other.st_ino == self.st_ino) return kept;
    }
    return {};
}

}  // namespace

std::optional<UnfinishedRewrite> StoreFile::FinishRewrite() {
    std::optional<UnfinishedRewrite> found = UnfinishedRewrite::Finish(_path);
    // The file held since the start no longer stands at the save's path; `Load` holds the one that does.
    if (found && found->finished) _lock.LetGoOfFile();
    return found;
}

std::optional<UnfinishedRewrite> UnfinishedRewrite::Finish(const fs::path& path) {
    const fs::path place = Place(path);
    std::optional<UnfinishedRewrite> found;
    fs::path fresh;
    std::string superseded;
    for (const fs::path& file : NumberedFiles(place, kFresh)) {
        // A journal beside it holds a transaction that did not end: the one that writes the file, which leaves it
        // empty once rolled back, or the change of its log's kind that follows, which leaves it whole.
        if (!IsFree(file.string() + "-journal")) RollBackJournal(file);
        std::error_code unknown;
        if (fs::file_size(file, unknown) == 0 && !unknown) {
            RemoveWithItsFiles(file);
            found = UnfinishedRewrite{path, false, {}};
            continue;
        }
        // A run leaves one at most, since the next start finishes it.
        const std::optional<std::vector<std::string>> marks = MarksOfTheFileAlone(file);
        if (const std::optional<std::string> over = marks ? Superseded(*marks) : std::nullopt) {
            fresh = file;
            superseded = *over;
        }
    }
    if (fresh.empty()) return found;

    // The log beside the save is the stopped run's own, which goes, or that of the file that stands in the save's
    // place, which goes with it: it is never left beside another file.
    const fs::path placeLog = place.string() + "-wal";
    const bool logIsOwn = !superseded.empty() && LogHeadAt(placeLog) == superseded;
    fs::path other;
    bool keptHere = false;
    bool movedLog = false;
    std::error_code error;
    if (!IsFree(place)) {
        other = KeptAlready(place);
        if (other.empty()) {
            other = FreeNumberedName(place, kKeptOther);
            error = KeepAs(place, other);
            keptHere = !error;
        }
        if (!error && !logIsOwn && !IsFree(placeLog)) {
            fs::rename(placeLog, other.string() + "-wal", error);
            movedLog = !error;
        }
    }
    if (!error && logIsOwn) fs::remove(placeLog, error);
    if (!error) fs::rename(fresh, place, error);
    if (error) {
        std::error_code ignored;
        if (movedLog) fs::rename(other.string() + "-wal", placeLog, ignored);
        if (keptHere) fs::remove(other, ignored);
        throw Unwritable(place.parent_path(), error);
    }
    // The index of the log that went, and whatever SQLite left beside the fresh file, which holds nothing.
    fs::remove(place.string() + "-shm", error);
    RemoveWithItsFiles(fresh);
    SyncFolder(place.parent_path());
    return UnfinishedRewrite{path, true, other};
}

}  // namespace Engine
