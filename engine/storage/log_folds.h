#pragma once

// The fold's state: when the log is folded back into the file, here or on the checkpointer's thread, how a failed fold
// or a refused sync is told and tried again, and how long the log may grow meanwhile.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/checkpointer.h"
#include "engine/storage/file_as_left.h"
#include "engine/storage/store_value.h"

struct sqlite3;

namespace Engine {

class LogLayer;

class LogFolds {
public:
    /// `path` names the save in what the player is told.
    explicit LogFolds(std::filesystem::path path) : _path(std::move(path)) {}

    /// Begins with the database just opened through `layer`, its log empty of this run; `alone` where held alone.
    void Begin(sqlite3* database, LogLayer& layer, bool alone);
    /// Stops the thread, before the database closes.
    void End();
    /// Begins the states anew for a new file written whole in the save's place, with an empty log.
    void Forget();
    /// Which every fold checks first, on either thread.
    [[nodiscard]] FileAsLeft& AsLeft() { return _asLeft; }

    /// Writes `keys` with their values, all or none, after every row is deleted where `clearFirst`. A `durable` write
    /// is on the disk when this returns, or else in the log, and `CatchUp` throws until a fold has synced it.
    void Write(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable);

    /// While folds fail, throws the failure of the last, after trying it once more.
    void CatchUp();
    /// Folds the log here and waits for the disk, for a quit, or syncs the log where another program's read holds part
    /// of it back; throws as `CatchUp` does. False where the file was found written over, for `StoreFile::KeepInPlace`.
    bool KeepAll();

private:
    /// Runs the transaction of `Write`, with a new mark of the file where one is owed.
    void Commit(const StoreValues& values, const std::set<std::string>& keys, bool clearFirst, bool durable);
    /// After each commit, with the log's pages: asks for a fold once it is long, and folds here once it cannot wait.
    void Committed(int logPages);
    /// Folds in this thread, once no fold of the checkpointer is under way; none where the file was found written over.
    std::optional<FoldOutcome> FoldHere(int mode);
    /// Folds here and notes how the fold ended.
    std::optional<FoldOutcome> Fold();
    void TakeOutcome();

    enum class LogState {
        /// Folds go through, and keep what the log holds.
        Folding,
        /// The last fold failed, or the disk refused a sync: `_failure` says why, and the log holds what no sync has
        /// kept. Commits go on into the log while it is shorter than `kMostBytes`.
        Failing,
        /// As `Failing`, and a durable commit waits in the log, unsynced, for a whole fold that began after it.
        Owing,
    };

    enum class LogEvent {
        FoldedWhole,
        /// A fold made here left part of the log, held back by another program's read.
        FoldedPart,
        /// A fold failed, or a commit's sync was refused: `_failure` is given.
        Failed,
        Owed,
    };

    /// The one place where `_state` changes. `failure` is for `Failed`, with whether it is for want of room.
    void Enter(LogEvent event, std::optional<StoreError> failure = std::nullopt, bool wantsRoom = false);
    /// Turns how a fold ended, here or on the checkpointer's thread, into an event, if it is one.
    void Note(FoldOutcome outcome, bool madeHere);

    std::filesystem::path _path;
    sqlite3* _database = nullptr;
    LogLayer* _layer = nullptr;
    int _pageBytes = 0;
    std::int64_t _logBytes = 0;
    LogState _state = LogState::Folding;
    /// Why the log is not kept, in any state but `Folding`, and whether for want of room.
    std::optional<StoreError> _failure;
    bool _failureWantsRoom = false;
    /// While `Owing`, the checkpointer's last fold to begin before the owed commit, which no fold up to it holds.
    std::uint64_t _owedAfter = 0;
    bool _heldAlone = false;
    /// Held alone: the log was folded back whole, or held nothing, and no commit has gone into it since.
    bool _logFolded = false;
    FileAsLeft _asLeft;
    /// None where folding waits for the main thread (see `StoreFile::Load`).
    std::unique_ptr<Checkpointer> _checkpointer;
};

}  // namespace Engine
