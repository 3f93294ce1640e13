#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/log_folds.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/sql_calls.h"
#include "engine/storage/store_value.h"
#include "engine/storage/unfinished_rewrite.h"

namespace Engine {

class LogLayer;

/// The database behind a `Store`, and the lock keeping other processes from its folder and file; throws `StoreError`.
class StoreFile {
public:
    explicit StoreFile(const std::filesystem::path& folder);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    /// Opens the database, making an empty one if there is none. Gives nothing when the file is damaged.
    std::optional<StoreValues> Load();
    /// Moves a damaged database and its files to names made here, given in the order of `kFileSuffixes`.
    std::vector<OwnedName> SetAside();
    /// Moves what `SetAside` moved back to its free name, when no new database could be made in its place.
    void PutBack(const std::vector<OwnedName>& setAside);
    /// Where the last `Load` found a log beside the file that it could not read with it, the copy of the file beside
    /// which it was kept, as `Load` gave the file alone; empty otherwise.
    [[nodiscard]] const std::filesystem::path& LogKept() const { return _logKept; }
    /// Whether that log was whole but written over another file, or another state of this one.
    [[nodiscard]] bool LogWasForeign() const { return _logWasForeign; }
    /// Whether that log lay beside an empty file, or none, so that the game begins anew.
    [[nodiscard]] bool LogHadNoFile() const { return _logHadNoFile; }

    /// Before `Load`: finishes the rewrite of `KeepInPlace` that the last run was stopped in, if there was one, and
    /// gives what it found (unfinished_rewrite.cpp).
    std::optional<UnfinishedRewrite> FinishRewrite();
    [[nodiscard]] LogFolds& Folds() { return _folds; }

    /// Where the save's path no longer leads to the open file, or the file no longer holds what the game left in it:
    /// writes `values` whole in its place and goes on with the new file (replaced_save.cpp). Once the new file has the
    /// path, `moved` is told what happened, in words for the player, before anything else can fail; gives whether it
    /// was. Throws `StoreError` where the new file cannot be made, going on with the open one meanwhile, or cannot be
    /// opened after the move, which the next call tries again.
    bool KeepInPlace(const StoreValues& values, const std::function<void(const std::string& what)>& moved);

    struct Instead {
        StoreValues values;
        std::string notice;
    };
    /// Where `KeepInPlace` last found the save taken away and could not write the game's state in its place: what
    /// the next start finds there, as a start reads it, and what became of the save, in words for the player.
    [[nodiscard]] const std::optional<Instead>& TakenAway() const { return _takenAway; }

private:
    /// Closes the database and whatever works on it, leaving the log beside the file unfolded.
    void Close();
    /// Closes the database where the save was taken away and not written again; the open file's log goes with it.
    void LeaveTakenAway();
    /// Throws where the save is a link to nothing or no file (a link to a device, say), before SQLite makes anything.
    void RefuseAnythingButAFile() const;
    /// Throws `SqlError`. `alone` holds the database for this connection only, with no shared memory. A log beside the
    /// file is read with it only where it `Belongs` to the file's `marksAlone`, given `logPages`.
    StoreValues Load(bool alone, const std::optional<std::vector<std::string>>& marksAlone,
                     const std::set<std::uint32_t>& logPages);
    /// Copies the file to a name numbered for `why`, moves its log beside it, and gives both; `LogKept` names the copy.
    std::pair<OwnedName, OwnedName> KeepLogAside(const std::filesystem::path& file, const char* why);

    SaveFolder _folder;
    std::filesystem::path _path;
    /// The file that the database opened, where links led, and which file it is on its disk; until then, the one held.
    std::filesystem::path _opened;
    FileIdentity _openedIdentity;
    /// Outlives the database, whose files it opened.
    std::unique_ptr<LogLayer> _layer;
    Connection _database;
    std::filesystem::path _logKept;
    bool _logWasForeign = false;
    bool _logHadNoFile = false;
    /// Stops before the database closes.
    LogFolds _folds;
    std::optional<Instead> _takenAway;
};

}  // namespace Engine
