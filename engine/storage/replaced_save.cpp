// The save replaced in play, the whole rule: how the game finds it, what it writes and keeps, how it goes on with the
// new file, and, until it can write there, what the next start finds instead.

#include "engine/storage/replaced_save.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/storage/log_layer.h"
#include "engine/storage/log_marks.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"
#include "engine/storage/store_file.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

/// Whether the save's `path` leads to another file than the one that the database `opened`, or to none.
bool Replaced(const SaveFolder& folder, const fs::path& path, const FileIdentity& opened) {
    if (const std::optional<FileIdentity> now = folder.IdentityOf(path)) return *now != opened;
    // Nothing tells where the path leads; a failure of the disk is told by the writes.
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace

bool StoreFile::KeepInPlace(const StoreValues& values, const std::function<void(const std::string&)>& moved) {
    // A new file that could not be opened is tried again.
    if (!_database) {
        if (!Load()) throw NoSaveCanBeMade(_path);
        return false;
    }
    // A file written over in place is the same file, under the same name: only what it holds tells.
    const bool replaced = Replaced(_folder, _path, _openedIdentity);
    const bool writtenOver = !replaced && _folds.AsLeft().WrittenOver(_database.get());
    if (!replaced && !writtenOver) {
        _takenAway.reset();
        return false;
    }
    ReplacedSave save(_folder, _path, _opened, *_layer, writtenOver);
    // Logs are told apart by which file they are, not by how their paths are spelled: the save's may pass through a
    // link, or a folder named ".", where the one that SQLite opened does not.
    const bool logIsOwn = _layer->IsOpenLog(_opened.string() + "-wal");
    try {
        save.PutInPlace(values);
    } catch (const StoreError&) {
        _takenAway = save.WhatStandsThere();
        throw;
    }
    _takenAway.reset();
    // The open file's log and the logs' indices go, since the new file holds all that they did.
    Close();
    _folder.Remove(_opened.string() + "-shm");
    _folder.Remove(_folder.Place(_path).string() + "-shm");
    if (logIsOwn) _folder.Remove(_opened.string() + "-wal");
    _folder.LetGoOfFile();
    _folds.Forget();
    // The player hears of it whatever follows: the other file is kept, and the new one holds the game.
    moved(SavedWholeNotice(_path, save.Other(), writtenOver));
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

ReplacedSave::ReplacedSave(const SaveFolder& folder, fs::path path, fs::path opened, LogLayer& layer, bool writtenOver)
    : _folder(folder),
      _path(std::move(path)),
      _opened(std::move(opened)),
      _layer(layer),
      _place(_folder.Place(_path)),
      _writtenOver(writtenOver) {}

void ReplacedSave::PutInPlace(const StoreValues& values) {
    if (FolderIsGone(_path)) throw FolderGone(_path);
    // In the store's own work folder, where no other program's file is taken for it, or deleted for it. Its marks name
    // the open log, which it supersedes, and the name that what stands in the save's place is to be kept under: should
    // the game be stopped before the fresh file has taken the save's place, and the old log gone, the next start
    // finishes the move, and tells that log from another (see `UnfinishedRewrite`).
    const fs::path fresh = fs::path(_place.string() + kWorkFolder) / _place.filename();
    OwnedName work;
    if (const std::error_code error = _folder.MakeFresh(fresh, work)) {
        throw error == std::errc::file_exists ? InTheWay(fresh.parent_path()) : Unwritable(_place.parent_path(), error);
    }
    const int kept = _folder.IsFree(_place) ? 0 : _folder.FreeNumber(_place, kKeptOther);
    try {
        WriteWhole(fresh, values, {_layer.OpenLogHead(), kept});
    } catch (const SqlError& error) {
        _folder.RemoveFresh(fresh, work);
        throw Refused(_path, error);
    }
    // What was put in its place is kept under a name of its own, and its log beside it; the new file then takes its
    // name at once, so that the path never leads to nothing meanwhile. A file written over in place is the one open
    // here, beside the game's own log.
    const fs::path placeLog = _place.string() + "-wal";
    _other = kept == 0 ? fs::path() : Numbered(_place, kKeptOther, kept);
    const std::error_code error =
        _folder.KeepAndSwap(_place, fresh, _other, false, !_folder.IsFree(placeLog) && !_layer.IsOpenLog(placeLog));
    _folder.RemoveFresh(fresh, work);
    if (error) {
        _other.clear();  // as it was, to be tried again with the next commit
        throw Unwritable(_place.parent_path(), error);
    }
}

ReplacedSave::Instead ReplacedSave::WhatStandsThere() const {
    if (FolderIsGone(_path)) return {{}, TakenAwayNotice(_path, HowTakenAway::FolderGone)};
    if (_folder.IsFree(_place)) return {{}, TakenAwayNotice(_path, HowTakenAway::Deleted)};
    // A file that cannot be read is set aside by the next start, which begins a new game.
    return {ValuesAsAStartFinds(_place, _layer.IsOpenLog(_place.string() + "-wal")),
            TakenAwayNotice(_path, _writtenOver ? HowTakenAway::WrittenOver : HowTakenAway::Replaced)};
}

}  // namespace Engine
