// The file behind the store: made and closed, opened with what the start finds beside it, set aside and put back.

#include "engine/storage/store_file.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/quoted.h"
#include "engine/storage/checkpointer.h"
#include "engine/storage/log_layer.h"
#include "engine/storage/log_marks.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Not one of SQLite's: the log beside the file was written over another state of it, or another file.
constexpr int kForeignLog = 0x100 - 1;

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

StoreFile::StoreFile(const fs::path& folder)
    : _folder(ShortEnough(folder)), _path(fs::absolute(folder) / kFileName), _folds(_path) {
    _folder.TakeFile(_path);
    _openedIdentity = _folder.IdentityOf(_path).value_or(FileIdentity());
}

StoreFile::~StoreFile() {
    if (!_database) return;
    // Closing folds what is left of the log, which the file must still be the game's own to take.
    _folds.End();
    if (!_folds.AsLeft().MayFold(_database.get())) FoldLogOnClose(_database.get(), false);
    if (_takenAway) LeaveTakenAway();
}

void StoreFile::Close() {
    if (_database) FoldLogOnClose(_database.get(), false);
    _folds.End();
    _database.reset();
}

std::optional<StoreValues> StoreFile::Load() {
    RefuseAnythingButAFile();
    // Held before anything is read or written: after a finished rewrite, or a save written anew in play, the path leads
    // to a file that no lock of this process holds yet.
    _folder.TakeFile(_path);
    _logKept.clear();
    _logWasForeign = false;
    // SQLite keeps its files beside the one that a link leads to.
    const fs::path file = _folder.WhereItsFilesLie(_path);
    // A log beside the file is read with it only where written over this file, as the file's own marks and the pages
    // of the log's commits tell, and while the two read whole together; else the file alone is tried before a new game.
    const fs::path log = file.string() + "-wal";
    const bool hasLog = _folder.SizeOf(log).value_or(0) > 0;
    std::optional<std::vector<std::string>> marksAlone;
    std::set<std::uint32_t> logPages;
    std::pair<OwnedName, OwnedName> kept;
    // SQLite deletes a log beside an empty file, or none, and begins a new game; and takes what bears no log's head
    // for an empty log, and writes over it. Neither can be read with its file, and is kept as a damaged one is.
    _logHadNoFile = hasLog && _folder.SizeOf(file).value_or(0) == 0;
    if (_logHadNoFile || (hasLog && IsNoLog(log))) {
        kept = KeepLogAside(file, kKeptDamaged);
    } else if (hasLog) {
        marksAlone = MarksOfTheFileAlone(file);
        logPages = PagesOfTheLog(log);
    }
    // What SQLite makes holds nothing until the first write, and goes after a refusal; what was there stays, links too.
    std::vector<std::string> absent;
    for (const char* suffix : kFileSuffixes) {
        if (_folder.IsFree(file.string() + suffix)) absent.push_back(file.string() + suffix);
    }
    // The log's index is shared memory in a file of its own, which a full disk has no room for. Held alone, the
    // database keeps that index in the process instead, and the game can play on while its saves wait for room.
    for (bool alone = !Checkpointer::SharesLogIndex();;) {
        try {
            return Load(alone, marksAlone, logPages);
        } catch (const SqlError& error) {
            std::vector<OwnedName> made;
            for (const std::string& path : absent) made.push_back(_folder.Own(path));
            Close();
            const bool foreign = error.status == kForeignLog;
            if ((error.MeansDamage() || foreign) && marksAlone) {
                kept = KeepLogAside(file, foreign ? kKeptOther : kKeptDamaged);
                absent.push_back(log);
                _logWasForeign = foreign;
                marksAlone.reset();
                continue;
            }
            // Nothing was written, so what the attempt made holds nothing, and goes while still what it left there,
            // lest it stand in the way of a later start (as a log made with a read-only file's mode would) or be set
            // aside with a damaged file; none goes while another program (a client of the file) holds it or its index.
            if (!_folder.IsHeldByAnother(file) && !_folder.IsHeldByAnother(file.string() + "-shm")) {
                for (const OwnedName& name : made) _folder.Remove(name);
            }
            if (error.MeansDamage()) return std::nullopt;
            if (!alone && error.MayBeRoom()) {
                alone = true;
                continue;
            }
            // The start changes nothing: a log kept aside goes back while it is still the one moved, and then its copy.
            if (!_logKept.empty() && _folder.IdentityOf(kept.second.path, false) == kept.second.identity &&
                !_folder.MoveToAFreeName(kept.second.path, log)) {
                _folder.Remove(kept.first);
            }
            _logKept.clear();
            throw CannotBeOpened(_path, WhyRefused(file, error));
        }
    }
}

void StoreFile::RefuseAnythingButAFile() const {
    const auto refuse = [this](const std::string& why) { return CannotBeOpened(_path, why); };
    if (const std::optional<std::string> link = DanglingLink(_path)) throw refuse(*link);
    const std::optional<struct stat> found = _folder.StatusOf(_path);
    if (found ? S_ISREG(found->st_mode) : errno == ENOENT || errno == ENOTDIR) return;
    if (!found) throw refuse(Plainly(std::error_code(errno, std::generic_category())));
    // SQLite would write its journal beside a device, wherever that is, and a folder or a pipe is no save either.
    const std::optional<fs::path> link = _folder.LinkAt(_path);
    if (!link) throw refuse("it is not a file");
    throw refuse(
        fmt::format("{} is a link to {}, which is not a file", Quoted(_path.string()), Quoted(link->string())));
}

StoreValues StoreFile::Load(bool alone, const std::optional<std::vector<std::string>>& marksAlone,
                            const std::set<std::uint32_t>& logPages) {
    _folds.End();
    sqlite3* database = nullptr;
    if (!_layer) _layer = std::make_unique<LogLayer>(_folder);
    const int status =
        sqlite3_open_v2(_path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _layer->Name());
    _database.reset(database);
    Check(database, status);
    // A file that the opening made is held before the first write.
    try {
        _folder.TakeFile(_path);
    } catch (const StoreError&) {
        Close();
        throw;
    }
    // What the path leads to now, which another program may replace while the game plays.
    _opened = sqlite3_db_filename(database, "main");
    // Where it cannot be told, the file is opened again: the last file would be taken for it, and it for another's.
    const std::optional<FileIdentity> opened = _folder.IdentityOf(_opened);
    if (!opened) throw SqlError(SQLITE_CANTOPEN, "the file could not be found again once opened", errno);
    _openedIdentity = *opened;
    if (alone) Execute(database, "PRAGMA locking_mode = EXCLUSIVE");
    // Takes effect only on a file that is still empty.
    Execute(database, fmt::format("PRAGMA page_size = {}", kPageBytes).c_str());
    FoldLogOnClose(database, false);
    // Before anything else is read: another file's log may make no whole database with this one, no damage of its own.
    if (marksAlone && !Belongs(database, *marksAlone, logPages)) {
        throw SqlError(kForeignLog, "the log was written beside another file");
    }
    StoreValues values = ReadValues(database);
    CheckWrites(database);
    PrepareForWriting(database);
    FoldLogOnClose(database, true);
    _folds.Begin(database, *_layer, alone);
    return values;
}

std::pair<OwnedName, OwnedName> StoreFile::KeepLogAside(const fs::path& file, const char* why) {
    // The file is copied under a name made here, and stays to be opened alone; the log goes beside the copy, last, so
    // that until it has gone the next start finds the two as they were. Where there is no file, the copy is as empty.
    // The log's index, which SQLite would trust once the log has gone, goes after it while it is still the same file.
    const OwnedName index = _folder.Own(file.string() + "-shm");
    OwnedName kept;
    std::error_code error = _folder.MakeNumberedFile(_path, why, kept, _folder.IsFree(file) ? fs::path() : file);
    if (!error) _folder.Sync(_path.parent_path());
    if (!error) error = _folder.MoveToAFreeName(file.string() + "-wal", kept.path.string() + "-wal");
    const OwnedName keptLog = _folder.Own(kept.path.string() + "-wal");
    if (error) {
        _folder.Remove(kept);
        throw Unwritable(_path.parent_path(), error);
    }
    _folder.Sync(_path.parent_path());
    if (file.parent_path() != _path.parent_path()) _folder.Sync(file.parent_path());
    _folder.Remove(index);
    _logKept = kept.path;
    return {kept, keptLog};
}

std::vector<OwnedName> StoreFile::SetAside() {
    OwnedName setAside;
    std::error_code error = _folder.MakeNumberedFile(_path, kKeptDamaged, setAside);
    if (error) throw Unwritable(_path.parent_path(), error);
    // The logs go first: one left behind would be replayed into the new database. The file then takes the name made for
    // it. Where any of them cannot move, those that moved go back.
    std::vector<OwnedName> moved;
    bool changed = false;
    for (const char* suffix : kFileSuffixes) {
        const fs::path from = _path.string() + suffix;
        const OwnedName to{setAside.path.string() + suffix, _folder.IdentityOf(from, false).value_or(FileIdentity())};
        // Only the file found damaged: another program's, put in its place meanwhile, is the next start's to read.
        changed = *suffix == '\0' && _folder.IdentityOf(from) != _openedIdentity;
        if (*suffix == '\0' && !changed) error = _folder.Move(from, to.path);
        if (*suffix != '\0' && !_folder.IsFree(from)) error = _folder.MoveToAFreeName(from, to.path);
        if (error || changed) break;
        moved.push_back(to);
    }
    if (error || changed) {
        PutBack(moved);
        _folder.Remove(setAside);
        if (changed) throw CannotBeOpened(_path, "it was changed as it was opened");
        throw Unwritable(_path.parent_path(), error);
    }
    _folder.Sync(_path.parent_path());
    return moved;
}

void StoreFile::PutBack(const std::vector<OwnedName>& setAside) {
    // The file first, lest a lone log be replayed into a new database; each while still what moved, to a free name.
    for (std::size_t at = setAside.size(); at-- > 0;) {
        const bool back = _folder.IdentityOf(setAside[at].path, false) == setAside[at].identity &&
                          !_folder.MoveToAFreeName(setAside[at].path, _path.string() + kFileSuffixes[at]);
        if (!back && *kFileSuffixes[at] == '\0') return;
    }
}

}  // namespace Engine
