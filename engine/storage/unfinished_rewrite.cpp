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

/// What the fresh file at `file` supersedes, where it was written whole; none where it was not, is too large to be the
/// game's, or cannot be read.
std::optional<Superseding> WholeFresh(const SaveFolder& folder, const fs::path& file) {
    if (folder.SizeOf(file).value_or(0) > kMostFreshBytes) return std::nullopt;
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
    bool moved = false;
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
        superseding = WholeFresh(_folder, file);
        // One that is not whole holds nothing once rolled back: a file that holds something else is another
        // program's, in a folder of its own of that name, and is left as it is.
        if (superseding) {
            fresh = file;
        } else if (asLeft && _folder.SizeOf(file).value_or(0) == 0) {
            // With no file, it was stopped before it made one, or once the file had taken the save's place (below).
            moved = _folder.IsFree(file);
            _folder.RemoveFresh(file, work);
            found = UnfinishedRewrite{_path, false, {}};
        }
    }
    // An earlier version wrote its fresh file beside the save, under a numbered name: one written whole, as its marks
    // say, is finished. Any other file of such a name is another program's, and is left as it is, with any journal.
    for (const fs::path& file : _folder.NumberedFiles(place, kFresh)) {
        if (fresh.empty() && _folder.IsFree(file.string() + "-journal") && (superseding = WholeFresh(_folder, file)))
            fresh = file;
    }
    // The log beside the save and its index, as they stand where they are judged: they go only while still so.
    const OwnedName log = _folder.Own(placeLog);
    const OwnedName index = _folder.Own(place.string() + "-shm");
    // Stopped once the fresh file had taken the save's place, before its work folder or the log that it supersedes
    // went (or went with the save, where no log stands there): what stood there is kept as its marks say.
    if (fresh.empty() && (moved || !LogHeadAt(placeLog).empty())) superseding = WholeFresh(_folder, place);
    // The log beside the save is the stopped run's own, which goes once the fresh file is in place, or that of the file
    // that stands in the save's place, which goes with it: it is never left beside another file.
    const bool logIsOwn = superseding && !superseding->log.empty() && LogHeadAt(placeLog) == superseding->log;
    if (fresh.empty() && !logIsOwn && !(superseding && moved && LogHeadAt(placeLog).empty())) return found;
    fs::path other = superseding->kept > 0 ? Numbered(place, kKeptOther, superseding->kept) : fs::path();
    const bool keptAlready = fresh.empty() || (!other.empty() && Keeps(_folder, other, place));
    if (fresh.empty() ? _folder.IsFree(other) : _folder.IsFree(place)) {
        other.clear();
    } else if (!keptAlready && (other.empty() || !_folder.IsFree(other))) {
        other = Numbered(place, kKeptOther, _folder.FreeNumber(place, kKeptOther));
    }
    const std::error_code error =
        fresh.empty() ? std::error_code()
                      : _folder.KeepAndSwap(place, fresh, other, keptAlready, !logIsOwn && !_folder.IsFree(placeLog));
    if (error) throw Unwritable(place.parent_path(), error);
    // Nothing beside an earlier version's fresh file, whole and closed, is ours.
    if (logIsOwn) _folder.Remove(log);
    if (logIsOwn || !fresh.empty()) _folder.Remove(index);
    if (fresh.parent_path() == work.path) _folder.RemoveFresh(fresh, work);
    _folder.LetGoOfFile();
    return UnfinishedRewrite{_path, true, other};
}

}  // namespace Engine
