#include "engine/storage/store_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/quoted.h"
#include "engine/storage/checkpointer.h"
#include "engine/storage/file_helpers.h"
#include "engine/storage/log_layer.h"
#include "engine/storage/log_marks.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// A page in the log is headed with a few bytes of its own, and the log itself with a few more.
constexpr int kLogPageHead = 24;
constexpr int kLogHead = 32;

/// The log is folded back into the file once it holds this much, about ten frames' commits: a few times the size of a
/// whole save, which keeps it small whatever the free space. Folding waits for the disk to sync the log and then the
/// file, so it is done on a thread of its own, and the frame that filled the log goes on at once.
constexpr int kFoldBytes = 48 * 1024;
/// Where that thread cannot keep up (or there is none), the frame that commits folds the log itself at this length.
constexpr int kMostBytes = 100 * 1024;

/// Not one of SQLite's: the log beside the file was written over another state of it, or another file.
constexpr int kForeignLog = 0x100 - 1;

}  // namespace

void StoreFile::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

namespace {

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

StoreFile::StoreFile(const fs::path& folder) : _lock(ShortEnough(folder)), _path(fs::absolute(folder) / kFileName) {
    _lock.TakeFile(_path);
}

StoreFile::~StoreFile() = default;

std::optional<StoreValues> StoreFile::Load() {
    RefuseAnythingButAFile();
    _logKept.clear();
    _logWasForeign = false;
    _logHadNoFile = false;
    // SQLite keeps its files beside the one that a link leads to. Those that it makes there hold nothing until the
    // first write, so after a refusal they go; whatever was there already stays, links included.
    std::error_code unknown;
    const fs::path file = fs::is_symlink(fs::symlink_status(_path, unknown)) ? fs::canonical(_path, unknown) : _path;
    std::vector<std::string> absent;
    for (const char* suffix : kFileSuffixes) {
        if (IsFree(file.string() + suffix)) absent.push_back(file.string() + suffix);
    }
    // A log beside the file is read with it only where it was written over this file, and only while the two read
    // whole together; otherwise the file alone is tried before a new game begins.
    const fs::path log = file.string() + "-wal";
    bool hasLog = fs::file_size(log, unknown) > 0 && !unknown;
    _marksAlone.reset();
    _logPages.clear();
    // SQLite deletes a log that lies beside an empty file, or beside none, and begins a new game: such a log cannot be
    // read with its file either, and is kept as a damaged one is.
    if (hasLog && (IsFree(file) || fs::file_size(file, unknown) == 0)) {
        _logKept = KeepLogAside(file, "damaged");
        _logHadNoFile = true;
        hasLog = false;
    }
    if (hasLog) {
        _marksAlone = MarksOfTheFileAlone(file);
        _logPages = PagesOfTheLog(log);
    }
    // The log's index is shared memory in a file of its own, which a full disk has no room for. Held alone, the
    // database keeps that index in the process instead, and the game can play on while its saves wait for room.
    for (bool alone = !Checkpointer::SharesLogIndex();;) {
        try {
            return Load(alone);
        } catch (const SqlError& error) {
            if (_database) FoldLogOnClose(_database.get(), false);
            _checkpointer.reset();
            _database.reset();
            const bool foreign = error.status == kForeignLog;
            if ((error.MeansDamage() || foreign) && _marksAlone) {
                _logKept = KeepLogAside(file, foreign ? "other" : "damaged");
                _logWasForeign = foreign;
                _marksAlone.reset();
                hasLog = false;
                continue;
            }
            if (error.MeansDamage()) return std::nullopt;
            // Nothing was written, so whatever the attempt made holds nothing. It goes, lest it stand in the way of a
            // later start (as a log made with a read-only file's mode would).
            for (const std::string& path : absent) {
                std::error_code ignored;
                fs::remove(path, ignored);
            }
            if (!alone && error.MayBeRoom()) {
                alone = true;
                continue;
            }
            // The start changes nothing: a log kept aside goes back.
            if (!_logKept.empty()) {
                std::error_code ignored;
                fs::rename(_logKept.string() + "-wal", log, ignored);
                fs::remove(_logKept, ignored);
                _logKept.clear();
            }
            throw CannotBeOpened(_path, WhyRefused(file, error));
        }
    }
}

fs::path StoreFile::KeepLogAside(const fs::path& file, const char* why) {
    const fs::path kept = FreeNumberedName(_path, why);
    // The file is copied, and stays to be opened alone; the log goes beside the copy, last, so that until it has gone
    // the next start finds the two as they were. Where there is no file, the copy is as empty.
    std::error_code error;
    if (IsFree(file)) {
        const std::ofstream empty(kept, std::ios::binary);
        if (!empty) error = std::make_error_code(std::errc::io_error);
    } else {
        error = CopyFile(file, kept);
    }
    if (!error) fs::rename(file.string() + "-wal", kept.string() + "-wal", error);
    if (error == std::errc::cross_device_link) {
        error = CopyFile(file.string() + "-wal", kept.string() + "-wal");
        if (!error) fs::remove(file.string() + "-wal", error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(kept, ignored);
        fs::remove(kept.string() + "-wal", ignored);
        throw Unwritable(_path.parent_path(), error);
    }
    // The index of the log that went, which SQLite would otherwise trust.
    fs::remove(file.string() + "-shm", error);
    return kept;
}

void StoreFile::RefuseAnythingButAFile() const {
    const auto refuse = [this](const std::string& why) { return CannotBeOpened(_path, why); };
    if (const std::optional<std::string> link = DanglingLink(_path)) throw refuse(*link);
    std::error_code error;
    const fs::file_status status = fs::status(_path, error);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status)) return;
    if (error) throw refuse(Plainly(error));
    // SQLite would write its journal beside a device, wherever that is, and a folder or a pipe is no save either.
    if (!fs::is_symlink(fs::symlink_status(_path, error))) throw refuse("it is not a file");
    throw refuse(fmt::format("{} is a link to {}, which is not a file", Quoted(_path.string()),
                             Quoted(fs::read_symlink(_path, error).string())));
}

StoreValues StoreFile::Load(bool alone) {
    _checkpointer.reset();
    sqlite3* database = nullptr;
    if (!_layer) _layer = std::make_unique<LogLayer>();
    const int status =
        sqlite3_open_v2(_path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _layer->Name());
    _database.reset(database);
    Check(database, status);
    // What the path leads to now, which another program may replace while the game plays.
    _opened = sqlite3_db_filename(database, "main");
    struct stat opened {};
    if (stat(_opened.c_str(), &opened) == 0) {
        _openedDevice = opened.st_dev;
        _openedNode = opened.st_ino;
    }
    if (alone) Execute(database, "PRAGMA locking_mode = EXCLUSIVE");
    // Takes effect only on a file that is still empty.
    Execute(database, fmt::format("PRAGMA page_size = {}", kPageBytes).c_str());

    FoldLogOnClose(database, false);
    StoreValues values = ReadValues(database);
    if (_marksAlone && !Belongs(database, *_marksAlone, _logPages)) {
        throw SqlError(kForeignLog, "the log was written beside another file");
    }
    CheckWrites(database);
    PrepareForWriting(database);
    FoldLogOnClose(database, true);
    _heldAlone = alone;
    _pageBytes = std::stoi(Ask(database, "PRAGMA page_size"));
    sqlite3_wal_hook(
        database,
        [](void* file, sqlite3* /*database*/, const char* /*name*/, int logPages) {
            static_cast<StoreFile*>(file)->Committed(logPages);
            return SQLITE_OK;
        },
        this);
    // A log that the last run left is folded into its file now, so that this run writes a log of its own, with a mark
    // of its own: grown by this run instead, the log would pass beside the file that this run leaves, though it was
    // written over an earlier state of it. This run's log then begins with its mark, while the disk has room for it.
    // Where either cannot go through, the log goes on as it is, and the first commit of play tries the mark again.
    _logFolded = false;
    try {
        FoldHere(SQLITE_CHECKPOINT_PASSIVE);
        Commit({}, {}, false, false);
    } catch (const SqlError&) {
    }
    // A database held alone cannot be opened again; it is folded in the frame that commits.
    if (!alone) _checkpointer = Checkpointer::Start(_path);
    // A file made just now is held from now on.
    _lock.TakeFile(_path);
    return values;
}

void StoreFile::Committed(int logPages) {
    _logBytes = kLogHead + std::int64_t{logPages} * (_pageBytes + kLogPageHead);
    // While folds fail, `CatchUp` tries once a frame, not once a commit.
    if (_logBytes < kFoldBytes || _state != LogState::Folding) return;
    if (_checkpointer && _logBytes < kMostBytes) {
        _checkpointer->Ask();
        return;
    }
    Fold();
}

bool StoreFile::FoldHere(int mode) {
    sqlite3* database = _database.get();
    int logFrames = 0;
    int foldedFrames = 0;
    const auto fold = [&] {
        Check(database, sqlite3_wal_checkpoint_v2(database, nullptr, mode, &logFrames, &foldedFrames));
    };
    if (_checkpointer) {
        _checkpointer->Exclusively(fold);
    } else {
        fold();
    }
    const bool whole = foldedFrames == logFrames;
    if (whole) _logFolded = true;
    return whole;
}

bool StoreFile::OverAFoldedLog() const {
    // Held alone, the file is folded here only, and read by no other program.
    return _heldAlone ? _logFolded : _layer->ReadsFileAlone();
}

void StoreFile::Fold() {
    try {
        Note({SQLITE_OK, 0, FoldHere(SQLITE_CHECKPOINT_PASSIVE)}, true);
    } catch (const SqlError& error) {
        Note({error.extended, error.systemError, false}, true);
    }
}

void StoreFile::Note(FoldOutcome outcome, bool madeHere) {
    // A fold that finds the file busy (another connection's commit or fold holds a lock it needs) has folded only
    // part of the log, if any.
    if ((outcome.status & 0xff) == SQLITE_BUSY || (outcome.status & 0xff) == SQLITE_LOCKED) {
        outcome = {SQLITE_OK, 0, false, outcome.number};
    }
    // A fold of the thread that began before the owed commit has synced none of it, however it ended.
    if (!madeHere && _state == LogState::Owing && outcome.number <= _owedAfter) return;
    if (outcome.status != SQLITE_OK) {
        const SqlError error(outcome.status, sqlite3_errstr(outcome.status), outcome.systemError);
        Enter(LogEvent::Failed, Refused(_path, error), error.WantsRoom());
    } else if (outcome.whole) {
        Enter(LogEvent::FoldedWhole);
    } else if (madeHere) {
        // A fold is left unfinished by a read that holds the frames it reads. The checkpointer's may be by a commit
        // of this thread, which reads as it writes, and tells nothing; one made here, between commits, only by
        // another program's.
        Enter(LogEvent::FoldedPart);
    }
}

void StoreFile::Enter(LogEvent event, std::optional<StoreError> failure, bool wantsRoom) {
    switch (event) {
        case LogEvent::FoldedWhole:
            _state = LogState::Folding;
            _failure.reset();
            return;
        case LogEvent::FoldedPart:
            // Left so, the log grows without end, and a long one is the sign; a durable commit that waits for the
            // fold needs all of it.
            if (_logBytes < kMostBytes && _state != LogState::Owing) {
                _state = LogState::Folding;
                _failure.reset();
                return;
            }
            failure = HeldBackByAReader(_path);
            wantsRoom = false;
            [[fallthrough]];
        case LogEvent::Failed:
            _failure = std::move(failure);
            _failureWantsRoom = wantsRoom;
            // An owed commit stays owed, whatever failed since.
            if (_state == LogState::Folding) _state = LogState::Failing;
            return;
        case LogEvent::Owed:
            _state = LogState::Owing;
            // Read once the commit is in the log, so that the folds after this number hold it. A commit owed again
            // moves it on: the folds before the later commit hold neither whole.
            _owedAfter = _checkpointer ? _checkpointer->Begun() : 0;
            return;
    }
}

void StoreFile::CatchUp() {
    if (_checkpointer) {
        if (const std::optional<FoldOutcome> outcome = _checkpointer->TakeOutcome()) Note(*outcome, false);
    }
    if (_state == LogState::Folding) return;
    // A fold that wants room fails as soon as it writes, and is tried again here, as a commit would be. A disk that
    // refuses to sync may take its time to say so, and no frame waits for it where the thread can.
    if (_checkpointer && !_failureWantsRoom) {
        _checkpointer->Ask();
    } else {
        Fold();
    }
    if (_state != LogState::Folding) throw *_failure;
}

void StoreFile::KeepAll() {
    if (_checkpointer) {
        if (const std::optional<FoldOutcome> outcome = _checkpointer->TakeOutcome()) Note(*outcome, false);
    }
    // Even where no fold has failed yet: closing would fold what is left, and leave unsaid that the disk refused it.
    bool whole = false;
    try {
        whole = FoldHere(SQLITE_CHECKPOINT_PASSIVE);
        Note({SQLITE_OK, 0, whole}, true);
    } catch (const SqlError& error) {
        Note({error.extended, error.systemError, false}, true);
    }
    if (_state != LogState::Folding) throw *_failure;
    if (whole) return;
    // Another program's read held part of the log back, and the fold synced none of it where it folded nothing: what
    // the log holds is kept once the log is synced, as a durable commit would sync it.
    if (const int status = _layer->SyncLogs(); status != SQLITE_OK) {
        const SqlError error(status, sqlite3_errstr(status), errno);
        Enter(LogEvent::Failed, Refused(_path, error), error.WantsRoom());
        throw *_failure;
    }
}

fs::path StoreFile::Place() const {
    std::error_code unknown;
    if (!fs::is_symlink(fs::symlink_status(_path, unknown))) return _path;
    const fs::path target = fs::read_symlink(_path, unknown);
    return target.is_absolute() ? target : _path.parent_path() / target;
}

void StoreFile::Close() {
    if (_database) FoldLogOnClose(_database.get(), false);
    _checkpointer.reset();
    _database.reset();
}

bool StoreFile::KeepInPlace(const StoreValues& values, const std::function<void(const std::string&)>& moved) {
    // A new file that could not be opened is tried again.
    if (!_database) {
        if (!Load()) throw NoSaveCanBeMade(_path);
        return false;
    }
    struct stat now {};
    if (stat(_path.c_str(), &now) == 0) {
        if (now.st_dev == _openedDevice && now.st_ino == _openedNode) return false;
    } else if (errno != ENOENT && errno != ENOTDIR) {
        // Nothing tells where the path leads; a failure of the disk is told by the writes.
        return false;
    }
    const fs::path place = Place();
    const fs::path fresh = place.string() + ".new";
    const auto removeFresh = [&fresh] {
        for (const char* suffix : kFileSuffixes) {
            std::error_code ignored;
            fs::remove(fresh.string() + suffix, ignored);
        }
    };
    removeFresh();
    try {
        WriteWhole(fresh, values);
    } catch (const SqlError& error) {
        removeFresh();
        throw Refused(_path, error);
    }
    // What was put in its place is kept under a name of its own, and its log beside it; the new file then takes its
    // name at once, so that the path never leads to nothing meanwhile.
    const fs::path ownLog = _opened.string() + "-wal";
    const bool logIsOwn = _layer->IsOpenLog(ownLog);
    const fs::path placeLog = place.string() + "-wal";
    fs::path other;
    bool movedLog = false;
    std::error_code error;
    if (!IsFree(place)) {
        other = FreeNumberedName(place, "other");
        error = KeepAs(place, other);
        if (!error && !IsFree(placeLog) && !(placeLog == ownLog && logIsOwn)) {
            fs::rename(placeLog, other.string() + "-wal", error);
            movedLog = !error;
        }
    }
    if (!error) fs::rename(fresh, place, error);
    if (error) {
        // As it was, to be tried again with the next commit.
        std::error_code ignored;
        if (movedLog) fs::rename(other.string() + "-wal", placeLog, ignored);
        if (!other.empty()) fs::remove(other, ignored);
        removeFresh();
        throw Unwritable(place.parent_path(), error);
    }
    SyncFolder(place.parent_path());
    // The open file's log and its index go: the new file holds all that they did.
    Close();
    for (const fs::path& index : {fs::path(_opened.string() + "-shm"), fs::path(place.string() + "-shm")}) {
        fs::remove(index, error);
    }
    if (logIsOwn) fs::remove(ownLog, error);
    _lock.LetGoOfFile();
    _state = LogState::Folding;
    _failure.reset();
    _logBytes = 0;
    // The player hears of it whatever follows: the other file is kept, and the new one holds the game.
    moved(SavedWholeNotice(_path, other));
    if (!Load()) throw NoSaveCanBeMade(_path);
    return true;
}

fs::path StoreFile::SetAside() {
    const fs::path setAside = FreeNumberedName(_path, "damaged");
    // The logs go first: one left behind would be replayed into the new database.
    for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
        std::error_code error;
        fs::rename(_path.string() + suffix, setAside.string() + suffix, error);
        if (error && error != std::errc::no_such_file_or_directory) throw Unwritable(_path.parent_path(), error);
    }
    return setAside;
}

void StoreFile::PutBack(const fs::path& setAside) {
    // The file goes first: a log that stood alone would be replayed into the next new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        fs::rename(setAside.string() + suffix, _path.string() + suffix, ignored);
    }
}

void StoreFile::Commit(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable) {
    // A commit over a log that was folded whole may begin it anew, and so writes the mark that the new log needs; the
    // file already holds all that the log did, and so what the new mark is written over.
    Transaction(_database.get(), values, keys, clearFirst, durable, [this] { return OverAFoldedLog(); });
    _logFolded = false;
}

void StoreFile::Write(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable) {
    // While the log cannot be folded, it takes no more than folding would let it hold: the commits wait, and the
    // player is told.
    if (_state != LogState::Folding && _logBytes >= kMostBytes) CatchUp();
    // While the disk refuses to sync, a durable commit is owed to the first fold that goes through, which syncs the
    // log and the file: trying the sync again each frame would cost each frame the whole of what waits.
    const bool owes = durable && _state != LogState::Folding;
    if (owes) durable = false;
    try {
        Commit(values, keys, clearFirst, durable);
        if (owes) Enter(LogEvent::Owed);
    } catch (const SqlError& error) {
        if (error.extended == SQLITE_IOERR_FSYNC) {
            // The disk took the writes and refused to keep them, which no room that folding frees mends: the failure
            // stands until a fold has synced the log. A durable commit goes into the log unsynced meanwhile.
            Enter(LogEvent::Failed, Refused(_path, error), false);
            if (!durable) throw *_failure;
            try {
                Commit(values, keys, clearFirst, false);
            } catch (const SqlError&) {
                throw Refused(_path, error);
            }
            Enter(LogEvent::Owed);
            return;
        }
        if (!error.MayBeRoom()) throw Refused(_path, error);
        // The log may hold the room that the disk lacks: folded into the file and cut to nothing, it frees it. If
        // that is not enough, the first cause is the one to tell.
        try {
            FoldHere(SQLITE_CHECKPOINT_TRUNCATE);
            // The fold that went through has paid what was owed, so a durable commit that was to be owed is synced
            // here instead.
            Enter(LogEvent::FoldedWhole);
            Commit(values, keys, clearFirst, durable || owes);
        } catch (const SqlError&) {
            throw Refused(_path, error);
        }
    }
}

}  // namespace Engine
