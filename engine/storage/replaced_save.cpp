// The save replaced in play, renamed over, deleted or written over in place by another program: what stands there is
// kept under a numbered name, with its log, and a fresh file takes the place at once: the path never leads to nothing.

#include <cerrno>
#include <system_error>
#include <vector>

#include "engine/storage/log_layer.h"
#include "engine/storage/log_marks.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"
#include "engine/storage/store_file.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Gives the name that what stood in the save's `place` is kept under (empty where nothing did). Throws `StoreError`
/// where the folder is gone, or any of it fails, with the folder as it was, to be tried again with the next commit.
fs::path PutInPlace(const SaveFolder& folder, const fs::path& path, const fs::path& place, LogLayer& layer,
                    const StoreValues& values) {
    if (FolderIsGone(path)) throw FolderGone(path);
    // In the store's own work folder, where no other program's file is taken for it, or deleted for it. Its marks name
    // the open log, which it supersedes, and the name to keep what stands in the save's place under: a start after a
    // stop before the move, or before the old log went, finishes it and tells that log from another (`FinishRewrite`).
    const fs::path fresh = fs::path(place.string() + kWorkFolder) / place.filename();
    OwnedName work;
    if (const std::error_code error = folder.MakeFresh(fresh, work)) {
        throw error == std::errc::file_exists ? InTheWay(fresh.parent_path()) : Unwritable(place.parent_path(), error);
    }
    const int kept = folder.IsFree(place) ? 0 : folder.FreeNumber(place, kKeptOther);
    try {
        WriteWhole(fresh, values, {layer.OpenLogHead(), kept});
    } catch (const SqlError& error) {
        folder.RemoveFresh(fresh, work);
        throw Refused(path, error);
    }
    // A file written over in place is the one open here, beside the game's own log.
    const fs::path placeLog = place.string() + "-wal";
    fs::path other = kept == 0 ? fs::path() : Numbered(place, kKeptOther, kept);
    const std::error_code error =
        folder.KeepAndSwap(place, fresh, other, false, !folder.IsFree(placeLog) && !layer.IsOpenLog(placeLog));
    folder.RemoveFresh(fresh, work);
    if (error) throw Unwritable(place.parent_path(), error);
    return other;
}

StoreFile::Instead WhatStandsThere(const SaveFolder& folder, const fs::path& path, const fs::path& place,
                                   LogLayer& layer, bool writtenOver) {
    if (FolderIsGone(path)) return {{}, TakenAwayNotice(path, HowTakenAway::FolderGone)};
    if (folder.IsFree(place)) return {{}, TakenAwayNotice(path, HowTakenAway::Deleted)};
    // A file that cannot be read is set aside by the next start, which begins a new game.
    return {ValuesAsAStartFinds(place, layer.IsOpenLog(place.string() + "-wal")),
            TakenAwayNotice(path, writtenOver ? HowTakenAway::WrittenOver : HowTakenAway::Replaced)};
}

}  // namespace

bool StoreFile::KeepInPlace(const StoreValues& values, const std::function<void(const std::string&)>& moved) {
    // A new file that could not be opened is tried again.
    if (!_database) {
        if (!Load()) throw NoSaveCanBeMade(_path);
        return false;
    }
    // Replaced where the path leads to another file, or to none (a failing disk is told by the writes); written over
    // in place, it is the same file under the same name, and only what it holds tells.
    const std::optional<FileIdentity> now = _folder.IdentityOf(_path);
    const bool replaced = now ? *now != _openedIdentity : errno == ENOENT || errno == ENOTDIR;
    const bool writtenOver = !replaced && _folds.AsLeft().WrittenOver(_database.get());
    if (!replaced && !writtenOver) {
        _takenAway.reset();
        return false;
    }
    const fs::path place = _folder.Place(_path);
    // The logs' indices and the open file's own log go once the new file holds all they did, but only while still the
    // files that stood there before the swap. Logs are told apart by which file they are, not by how their paths are
    // spelled: the save's may pass through a link, or a folder named ".", where the one that SQLite opened does not.
    std::vector<OwnedName> spent = {_folder.Own(_opened.string() + "-shm"), _folder.Own(place.string() + "-shm")};
    if (_layer->IsOpenLog(_opened.string() + "-wal")) spent.push_back(_folder.Own(_opened.string() + "-wal"));
    fs::path other;
    try {
        other = PutInPlace(_folder, _path, place, *_layer, values);
    } catch (const StoreError&) {
        _takenAway = WhatStandsThere(_folder, _path, place, *_layer, writtenOver);
        throw;
    }
    _takenAway.reset();
    Close();
    for (const OwnedName& name : spent) _folder.Remove(name);
    _folder.LetGoOfFile();
    _folds.Forget();
    // The player hears of it whatever follows: the other file is kept, and the new one holds the game.
    moved(SavedWholeNotice(_path, other, writtenOver));
    if (!Load()) throw NoSaveCanBeMade(_path);
    return true;
}

void StoreFile::LeaveTakenAway() {
    // The open file's log was written over a file that the save's path no longer leads to, or that another program
    // wrote over. Left beside what is there now, the next start would read the two together, or keep the log aside with
    // a copy of the other file; so it goes with its own file, which the closing folds it into first where it may.
    const fs::path log = _opened.string() + "-wal";
    const std::optional<FileIdentity> own = _layer->IsOpenLog(log) ? _folder.IdentityOf(log) : std::nullopt;
    _database.reset();
    if (!own || _folder.IdentityOf(log) != own) return;
    _folder.Remove(log);
    _folder.Remove(_opened.string() + "-shm");
}

}  // namespace Engine
