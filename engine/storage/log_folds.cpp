#include "engine/storage/log_folds.h"

#include <sqlite3.h>

#include <cerrno>
#include <utility>

#include "engine/storage/log_layer.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

/// The log is folded back once it holds this much, about ten frames' commits, a few times a whole save: small whatever
/// the free space. Folding waits for the disk, so it is done on a thread of its own, and the frame goes on at once.
constexpr int kFoldBytes = 48 * 1024;
/// Where that thread cannot keep up (or there is none), the frame that commits folds the log itself at this length.
constexpr int kMostBytes = 100 * 1024;

}  // namespace

void LogFolds::Write(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable) {
    // While folds fail, the log takes no more than folding would let it hold: the commits wait.
    if (_state != LogState::Folding && _logBytes >= kMostBytes) CatchUp();
    // While the disk refuses to sync, a durable commit is owed to the first fold that goes through, which syncs the
    // log and the file: trying the sync again each frame would cost each frame the whole of what waits.
    const bool owes = durable && _state != LogState::Folding;
    if (owes) durable = false;
    try {
        Commit(values, keys, clearFirst, durable);
        if (owes) Enter(LogEvent::Owed);
    } catch (const SqlError& error) {
        // A commit tried again that fails tells the first cause.
        const auto commitAgain = [&](bool sync) {
            try {
                Commit(values, keys, clearFirst, sync);
            } catch (const SqlError&) {
                throw Refused(_path, error);
            }
        };
        if (error.extended == SQLITE_IOERR_FSYNC) {
            // The disk took the writes and refused to keep them, which no room that folding frees mends: the failure
            // stands until a fold has synced the log. A durable commit goes into the log unsynced meanwhile.
            Enter(LogEvent::Failed, Refused(_path, error), false);
            if (!durable) throw *_failure;
            commitAgain(false);
            Enter(LogEvent::Owed);
            return;
        }
        if (!error.MayBeRoom()) throw Refused(_path, error);
        // The log may hold the room that the disk lacks: folded into the file and cut to nothing, it frees it. A file
        // written over is not folded into; the next commit writes it anew.
        const std::optional<FoldOutcome> folded = FoldHere(SQLITE_CHECKPOINT_TRUNCATE);
        if (!folded || folded->status != SQLITE_OK) throw Refused(_path, error);
        // The fold has paid what was owed, so a durable commit that was to be owed is synced here instead.
        Enter(LogEvent::FoldedWhole);
        commitAgain(durable || owes);
    }
}

void LogFolds::Commit(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable) {
    // A commit over a log that was folded whole may begin it anew, and so writes the mark that the new log needs, over
    // a file that holds all that the log did. Held alone, the log may be folded whole inside the commit (`Committed`),
    // which leaves it folded for the next. A commit that fails has put nothing into it.
    const bool wasFolded = _logFolded;
    try {
        Transaction(_database, values, keys, clearFirst, durable, [this] {
            // Whether the log had been folded back whole, or held nothing, when the transaction began. Held alone, the
            // file is folded here only, and read by no other program.
            const bool over = _heldAlone ? _logFolded : _layer->ReadsFileAlone();
            _logFolded = false;
            return over;
        });
    } catch (const SqlError&) {
        _logFolded = wasFolded;
        throw;
    }
}

void LogFolds::Committed(int logPages) {
    _logBytes = kLogHeadBytes + std::int64_t{logPages} * (_pageBytes + kLogFrameHeadBytes);
    // While folds fail, `CatchUp` tries once a frame, not once a commit.
    if (_logBytes < kFoldBytes || _state != LogState::Folding) return;
    if (_checkpointer && _logBytes < kMostBytes) {
        _checkpointer->Ask();
        return;
    }
    Fold();
}

std::optional<FoldOutcome> LogFolds::Fold() {
    const std::optional<FoldOutcome> outcome = FoldHere(SQLITE_CHECKPOINT_PASSIVE);
    if (outcome) Note(*outcome, true);
    return outcome;
}

std::optional<FoldOutcome> LogFolds::FoldHere(int mode) {
    std::optional<FoldOutcome> outcome;
    const auto fold = [&] { outcome = FoldAsLeft(_database, _asLeft, mode); };
    if (_checkpointer) {
        _checkpointer->Exclusively(fold);
    } else {
        fold();
    }
    // The next commit begins the log anew wherever all of it went back into the file, however SQLite ended the fold.
    if (outcome && outcome->whole) _logFolded = true;
    return outcome;
}

void LogFolds::Note(FoldOutcome outcome, bool madeHere) {
    // A fold that finds the file busy (another connection holds a lock it needs) has folded part of the log, if any.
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
        // A fold is left unfinished by a read of the frames: the checkpointer's by a commit of this thread, maybe,
        // which tells nothing; one made here, between commits, only by another program's.
        Enter(LogEvent::FoldedPart);
    }
}

void LogFolds::Enter(LogEvent event, std::optional<StoreError> failure, bool wantsRoom) {
    switch (event) {
        case LogEvent::FoldedPart:
            // Left so, the log grows without end, as a long one shows; a durable commit that waits needs it all.
            if (_logBytes >= kMostBytes || _state == LogState::Owing) {
                Enter(LogEvent::Failed, HeldBackByAReader(_path), false);
                return;
            }
            [[fallthrough]];
        case LogEvent::FoldedWhole:
            _state = LogState::Folding;
            _failure.reset();
            return;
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

void LogFolds::CatchUp() {
    TakeOutcome();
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

bool LogFolds::KeepAll() {
    TakeOutcome();
    // Even where no fold has failed yet: closing would fold what is left, and leave unsaid that the disk refused it.
    const std::optional<FoldOutcome> folded = Fold();
    if (!folded) return false;
    // Where another program's read held part of the log back, the fold synced none of it where it folded nothing:
    // what the log holds is kept once the log is synced, as a durable commit would sync it.
    if (_state == LogState::Folding && (folded->status != SQLITE_OK || !folded->whole)) {
        if (const int status = _layer->SyncLogs(); status != SQLITE_OK) Note({status, errno, false}, true);
    }
    if (_state != LogState::Folding) throw *_failure;
    return true;
}

void LogFolds::TakeOutcome() {
    if (!_checkpointer) return;
    if (const std::optional<FoldOutcome> outcome = _checkpointer->TakeOutcome()) Note(*outcome, false);
}

void LogFolds::Begin(sqlite3* database, LogLayer& layer, bool alone) {
    End();
    _database = database;
    _layer = &layer;
    _heldAlone = alone;
    _pageBytes = std::stoi(Ask(database, "PRAGMA page_size"));
    sqlite3_wal_hook(
        database,
        [](void* folds, sqlite3* /*database*/, const char* /*name*/, int logPages) {
            static_cast<LogFolds*>(folds)->Committed(logPages);
            return SQLITE_OK;
        },
        this);
    // The last run's log is folded now, so that this run writes a log with a mark of its own: grown by this run, it
    // would pass beside the file that this run leaves, though written over an earlier state of it. Where the fold or
    // the mark cannot go through, the log goes on as it is, and the first commit of play tries the mark again.
    _logFolded = false;
    _asLeft.Take(database);
    try {
        if (FoldHere(SQLITE_CHECKPOINT_PASSIVE).value_or(FoldOutcome()).status == SQLITE_OK)
            Commit({}, {}, false, false);
    } catch (const SqlError&) {
    }
    // A database held alone cannot be opened again; it is folded in the frame that commits.
    if (!alone) _checkpointer = Checkpointer::Start(_path, _asLeft);
}

void LogFolds::End() {
    _checkpointer.reset();
    _database = nullptr;
}

void LogFolds::Forget() {
    // A new file, written whole and synced, owes nothing, and nothing has gone into its log yet.
    Enter(LogEvent::FoldedWhole);
    _logBytes = 0;
}

}  // namespace Engine
