#include "engine/storage/store_file.h"

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/log_marks.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// A fresh file larger than this is none of the game's, which are a few kilobytes, and is not read.
constexpr std::uintmax_t kMostFreshBytes = 16 * 1024 * 1024;

/// Whether the file at `kept` is what stands at `file`: a second name or a copy, as the stopped run may have kept it.
bool Keeps(const SaveFolder& folder, const fs::path& kept, const fs::path& file) {
    const std::optional<FileIdentity> self = folder.IdentityOf(file);
    if (self && folder.IdentityOf(kept, false) == self) return true;
    return !folder.IsFree(kept) && !folder.IsFolder(kept) && folder.SizeOf(kept) == folder.SizeOf(file) &&
           ReadBytes(kept) == ReadBytes(file);
}

/// What the fresh file at `file` supersedes, where it was written whole; none where it was not, or cannot be read.
std::optional<Superseding> WholeFresh(const fs::path& file) {
    const std::optional<std::vector<std::string>> marks = MarksOfTheFileAlone(file);
    return marks ? Superseded(*marks) : std::nullopt;
}

}  // namespace

// A fresh file that the game wrote whole, as its marks say, takes the save's place, and what stood there is kept as
// `KeepInPlace` keeps it; the stopped run's own log goes, since the fresh file holds all of it. An empty one, which one
// transaction writes, held nothing and goes. Throws `StoreError` where the move cannot be made, with the folder as it
// was; once it is made, the file held since the start is let go, and `Load` holds the one that stands there now.
std::optional<UnfinishedRewrite> StoreFile::FinishRewrite() {
    const fs::path place = _folder.Place(_path);
    const fs::path placeLog = place.string() + "-wal";
    std::optional<UnfinishedRewrite> found;
    fs::path fresh;
    std::optional<Superseding> superseding;
    // What the work folder holds is the store's own. A journal beside the fresh file holds a transaction cut short: the
    // one that writes the file, leaving it empty once rolled back, or the change of its log's kind, leaving it whole.
    const OwnedName work = _folder.Own(place.string() + kWorkFolder);
    if (_folder.IsFolder(work.path)) {
        const fs::path file = work.path / place.filename();
        // A stopped rewrite leaves the fresh file alone there, with its journal where it was stopped in its writes, or
        // nothing, where it was stopped before it made the file: anything else there is another program's.
        std::vector<std::string> names = _folder.NamesIn(work.path);
        std::erase(names, file.filename().string() + "-journal");
        const bool asLeft = names.empty() || names == std::vector{file.filename().string()};
        if (asLeft && !_folder.IsFree(file.string() + "-journal")) RollBackJournal(file);
        if (!_folder.IsFree(file) && _folder.SizeOf(file).value_or(0) <= kMostFreshBytes)
            superseding = WholeFresh(file);
        // One that is not whole holds nothing once rolled back: a file that holds something else is another
        // program's, in a folder of its own of that name, and is left as it is.
        if (superseding) {
            fresh = file;
        } else if (asLeft && _folder.SizeOf(file).value_or(0) == 0) {
            _folder.RemoveFresh(file, work);
            found = UnfinishedRewrite{_path, false, {}};
        }
    }
    // An earlier version wrote its fresh file beside the save, under a numbered name: one written whole, as its marks
    // say, is finished. Any other file of such a name is another program's, and is left as it is, with any journal.
    for (const fs::path& file : _folder.NumberedFiles(place, kFresh)) {
        if (!fresh.empty() || !_folder.IsFree(file.string() + "-journal") ||
            _folder.SizeOf(file).value_or(0) > kMostFreshBytes)
            continue;
        if ((superseding = WholeFresh(file))) fresh = file;
    }
    if (fresh.empty()) {
        // Stopped once the fresh file had taken the save's place, before the log that it supersedes went: that log goes
        // now, and the file is kept as the fresh file's marks say.
        if (!LogHeadAt(placeLog).empty() && (superseding = WholeFresh(place)) && !superseding->log.empty() &&
            LogHeadAt(placeLog) == superseding->log) {
            _folder.Remove(placeLog);
            _folder.Remove(place.string() + "-shm");
            const fs::path other = superseding->kept > 0 ? Numbered(place, kKeptOther, superseding->kept) : fs::path();
            _folder.LetGoOfFile();
            return UnfinishedRewrite{_path, true, _folder.IsFree(other) ? fs::path() : other};
        }
        return found;
    }
    // The log beside the save is the stopped run's own, which goes once the fresh file is in place, or that of the file
    // that stands in the save's place, which goes with it: it is never left beside another file.
    const bool logIsOwn = !superseding->log.empty() && LogHeadAt(placeLog) == superseding->log;
    fs::path other;
    bool keptAlready = false;
    if (!_folder.IsFree(place)) {
        other = superseding->kept > 0 ? Numbered(place, kKeptOther, superseding->kept) : fs::path();
        keptAlready = !other.empty() && Keeps(_folder, other, place);
        if (!keptAlready && (other.empty() || !_folder.IsFree(other)))
            other = Numbered(place, kKeptOther, _folder.FreeNumber(place, kKeptOther));
    }
    if (const std::error_code error =
            _folder.KeepAndSwap(place, fresh, other, keptAlready, !logIsOwn && !_folder.IsFree(placeLog))) {
        throw Unwritable(place.parent_path(), error);
    }
    // The index of the log that went, and SQLite's files beside the fresh file; its own name, moved, is no more ours.
    if (logIsOwn) _folder.Remove(placeLog);
    _folder.Remove(place.string() + "-shm");
    fresh.parent_path() == work.path ? _folder.RemoveFresh(fresh, work) : _folder.Remove(fresh, true, false);
    _folder.LetGoOfFile();
    return UnfinishedRewrite{_path, true, other};
}

}  // namespace Engine
