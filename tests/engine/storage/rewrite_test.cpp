// The whole rewrite of a save that another program replaced or deleted in play: the fresh file that it writes takes
// a name that no file has, and one that a run stopped before its rename is finished, or cleared, at the next start.

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "engine/storage/store.h"
#include "tests/engine/storage/save_files.h"
#include "tests/engine/storage/system_calls.h"
#include "tests/support/engine_test.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The names in the folder that begin with `prefix`.
std::vector<std::string> NamesBeginning(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
}

/// The progress that a start finds, and what it says.
using Found = std::pair<std::string, std::string>;

/// The progress of the save in `folder` as a start of its own finds it, with what that start says.
Found Opened(const fs::path& folder) {
    Store store;
    store.Open(folder);
    return {store.GetString("progress"), store.Notice()};
}

/// Another game's save, in a folder of its own.
struct AnotherSave {
    AnotherSave() {
        Store store;
        store.Open(folder.Path());
        store.SetString("progress", "another game's");
        store.Commit();
    }
    [[nodiscard]] fs::path File() const { return folder.Path() / "save.db"; }
    Playtest::TemporaryFolder folder;
};

/// Ends the process, as a kill does, at one moment of the writing of a save in the work folder `save.db-new`: as it
/// is opened, in its writes once the first has gone through, or once it is closed again; or once it has taken the
/// save's name (which `KilledInARewrite` asks of the system's rename). Made in a child process, which it ends; every
/// other file goes through as it would.
class KillingDisk {
public:
    enum class Moment { Opened, InItsWrites, Closed, Moved };

    explicit KillingDisk(Moment moment) {
        _moment = moment;
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "killing disk";
        _vfs.xOpen = Open;
        sqlite3_vfs_register(&_vfs, 1);
    }

private:
    static int Open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        const bool fresh = name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0 &&
                           fs::path(name).parent_path().filename() == "save.db-new";
        if (fresh && _moment == Moment::Opened) _exit(0);
        const int status = _real->xOpen(_real, name, file, flags, outFlags);
        if (!fresh || status != SQLITE_OK || file->pMethods == nullptr) return status;
        _realMethods = file->pMethods;
        _methods = *file->pMethods;
        _methods.xWrite = [](sqlite3_file* opened, const void* bytes, int count, sqlite3_int64 offset) {
            if (_moment == Moment::InItsWrites && ++_writes == 2) _exit(0);
            return _realMethods->xWrite(opened, bytes, count, offset);
        };
        _methods.xClose = [](sqlite3_file* opened) {
            const int closed = _realMethods->xClose(opened);
            if (_moment == Moment::Closed) _exit(0);
            return closed;
        };
        file->pMethods = &_methods;
        return status;
    }

    static inline Moment _moment{};
    static inline int _writes = 0;
    static inline sqlite3_vfs* _real = nullptr;
    static inline sqlite3_vfs _vfs{};
    static inline const sqlite3_io_methods* _realMethods = nullptr;
    static inline sqlite3_io_methods _methods{};
};

/// Deletes the save in `folder` with its log and the log's index, as a player may.
void RemovedWithItsFiles(const fs::path& folder) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(folder / (std::string("save.db") + suffix));
}

/// Plays `play` on the save in `folder` in a run of its own, which the disk or `play` ends before it returns; gives
/// whether it was so ended. `first` comes before the save is opened, in that run alone.
bool EndedInARun(
    const fs::path& folder, const std::function<void(Store&)>& play, const std::function<void()>& first = [] {}) {
    const pid_t run = fork();
    if (run == 0) {
        first();
        Store store;
        store.Open(folder);
        play(store);
        _exit(1);  // nothing ended the run
    }
    int status = 0;
    waitpid(run, &status, 0);
    return run > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Wins each of `stages` in turn in a run of its own, with the save deleted with its files before the last, and ends
/// that run once the last one's rewrite has taken the save's name; gives whether it was so ended.
bool KilledAfterTheMoveOfADeletedSave(const fs::path& folder, const std::vector<std::string>& stages) {
    return EndedInARun(folder, [&](Store& store) {
        for (std::size_t stage = 0; stage < stages.size(); ++stage) {
            if (stage + 1 == stages.size()) {
                RemovedWithItsFiles(folder);
                TheDisk().endsAfterRenameTo = (folder / "save.db").string();
            }
            store.SetString("progress", stages[stage]);
            store.Commit();
        }
    });
}

/// Leaves `folder` as a run leaves it that is killed at `moment` of the whole rewrite that follows another game's save
/// being renamed over its own, or its own being deleted, in play. The run had won "two stages"; it was saving "three".
void KilledInARewrite(const fs::path& folder, const AnotherSave* renamedOver, KillingDisk::Moment moment) {
    std::optional<KillingDisk> disk;
    const bool ended = EndedInARun(
        folder,
        [&](Store& store) {
            store.SetString("progress", "one stage");
            store.Commit();
            store.SetString("progress", "two stages");
            store.Commit();
            if (renamedOver != nullptr) {
                fs::rename(renamedOver->File(), folder / "save.db");
            } else {
                fs::remove(folder / "save.db");
            }
            if (moment == KillingDisk::Moment::Moved) TheDisk().endsAfterRenameTo = (folder / "save.db").string();
            store.SetString("progress", "three stages");
            store.Commit();
        },
        [&] { disk.emplace(moment); });
    ASSERT_TRUE(ended) << "the run was not ended in its rewrite";
}

/// Leaves `folder` as a run of an earlier version leaves it, killed once its fresh file was closed: that version wrote
/// the file beside the save, as `save.db.new-1`, and had no work folder.
void KilledInAnEarlierVersionsRewrite(const fs::path& folder) {
    const AnotherSave other;
    KilledInARewrite(folder, &other, KillingDisk::Moment::Closed);
    fs::rename(folder / "save.db-new" / "save.db", folder / "save.db.new-1");
    fs::remove_all(folder / "save.db-new");
}

/// What a start finds while another program puts a file of its own, holding `bytes`, at `there` as soon as a file
/// takes the save's name.
Found OpenedAsAnotherPutsAFileAtTheMove(const fs::path& folder, const fs::path& there, const std::string& bytes) {
    Disk& disk = TheDisk();
    disk.putOnRenameTo = (folder / "save.db").string();
    disk.putThere = there.string();
    disk.madeFirstBytes = bytes;
    Found found = Opened(folder);
    disk.putOnRenameTo.clear();
    return found;
}

class StoreRewriteTest : public EngineTest {
protected:
    StoreRewriteTest() {
        Log::Received().Add([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
    }

    Playtest::TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
    std::vector<std::string> warnings;
};

/// The player's own files whose names the rewrite once took, or might take, are not its to delete or write over.
TEST_F(StoreRewriteTest, TheRewriteTakesANameThatNoFileHas) {
    for (const char* name : {"save.db.new", "save.db.new-1", "save.db.new-1-journal"}) {
        const Playtest::TemporaryFolder save;
        std::optional<Store> store(std::in_place);
        store->Open(save.Path());
        store->SetString("progress", "one stage");
        store->Commit();
        const std::string players = fmt::format("the player's own {}", name);
        std::ofstream(save.Path() / name, std::ios::binary) << players;
        const AnotherSave other;
        fs::rename(other.File(), save.Path() / "save.db");

        store->SetString("progress", "two stages");
        store->Commit();
        EXPECT_THAT(store->TakeNotice(), HasSubstr("Another file was put in place of the saved game")) << name;
        EXPECT_EQ(store->Failure(), "") << name;
        store.reset();
        EXPECT_EQ(ReadFile(save.Path() / name), players) << name;
        EXPECT_THAT(NamesBeginning(save.Path(), "save.db.new"), testing::ElementsAre(name)) << name;
        EXPECT_EQ(Opened(save.Path()).first, "two stages") << name;
    }
}

/// A run killed in the rewrite leaves its fresh file, whole or not, beside the file that it was to replace.
TEST_F(StoreRewriteTest, ARewriteCutShortIsFinishedAtTheNextStartWhereItsFileIsWhole) {
    using Moment = KillingDisk::Moment;
    const struct {
        const char* name;
        bool renamedOver;
        Moment moment;
        /// What the next start goes on from, and what it says.
        const char* progress;
        std::vector<std::string> notice;
    } cases[] = {
        {"renamed over, and killed once the fresh file was written",
         true,
         Moment::Closed,
         "three stages",
         {"The last run stopped while it saved the game's progress whole in place of the saved game",
          "the file that was in its place is kept as \"" + (folder / "save.db.other-1").string() + "\""}},
        {"deleted, and killed once the fresh file was written",
         false,
         Moment::Closed,
         "three stages",
         {"The last run stopped while it saved the game's progress whole in place of the saved game"}},
        {"renamed over, and killed once the fresh file had taken the save's name",
         true,
         Moment::Moved,
         "three stages",
         {"The last run stopped while it saved the game's progress whole in place of the saved game",
          "the file that was in its place is kept as \"" + (folder / "save.db.other-1").string() + "\""}},
        {"deleted, and killed once the fresh file had taken the save's name",
         false,
         Moment::Moved,
         "three stages",
         {"The last run stopped while it saved the game's progress whole in place of the saved game"}},
        {"renamed over, and killed as the fresh file was opened",
         true,
         Moment::Opened,
         "another game's",
         {"The last run stopped before it had saved the game's progress whole in place of the saved game",
          "the last stages won may be missing."}},
        {"renamed over, and killed in the fresh file's writes",
         true,
         Moment::InItsWrites,
         "another game's",
         {"The last run stopped before it had saved the game's progress whole in place of the saved game",
          "the last stages won may be missing."}},
        {"deleted, and killed in the fresh file's writes",
         false,
         Moment::InItsWrites,
         "",
         {"The last run stopped before it had saved the game's progress whole in place of the saved game",
          "a new game begins."}},
    };
    for (const auto& trial : cases) {
        fs::remove_all(folder);
        const AnotherSave other;
        KilledInARewrite(folder, trial.renamedOver ? &other : nullptr, trial.moment);
        warnings.clear();

        std::optional<Store> store(std::in_place);
        store->Open(folder);
        EXPECT_EQ(store->GetString("progress"), trial.progress) << trial.name;
        for (const std::string& words : trial.notice) EXPECT_THAT(store->Notice(), HasSubstr(words)) << trial.name;
        EXPECT_THAT(warnings, testing::ElementsAre(store->Notice())) << trial.name << ": on the error stream too";
        EXPECT_THAT(NamesBeginning(folder, "save.db.new"), IsEmpty()) << trial.name;
        EXPECT_THAT(NamesBeginning(folder, "save.db-new"), IsEmpty()) << trial.name;
        EXPECT_FALSE(fs::exists(folder / "save.db.other-2")) << trial.name << ": nothing else is kept";
        store->SetInt("gold", 4);
        store->Commit();
        store.reset();
        const auto [progress, notice] = Opened(folder);
        EXPECT_EQ(progress, trial.progress) << trial.name << ": play goes on in the file that the start left";
        EXPECT_EQ(notice, "") << trial.name;

        // The file that another program put there is kept whole, apart from the game's own log.
        if (!trial.renamedOver || (trial.moment != Moment::Closed && trial.moment != Moment::Moved)) continue;
        const Playtest::TemporaryFolder alone;
        for (const char* suffix : {"", "-wal"}) {
            const fs::path kept = folder / (std::string("save.db.other-1") + suffix);
            if (fs::exists(kept)) fs::copy_file(kept, alone.Path() / (std::string("save.db") + suffix));
        }
        EXPECT_EQ(Opened(alone.Path()), Found("another game's", "")) << trial.name;
    }
}

/// The save deleted in play with its log and index, and the run killed once the fresh file had taken the save's name,
/// before its work folder went: the progress is whole in the save's place, and the start says nothing is missing.
TEST_F(StoreRewriteTest, ARewriteKilledAfterItsMoveWhereTheLogWasDeletedTooSaysNothingIsMissing) {
    ASSERT_TRUE(KilledAfterTheMoveOfADeletedSave(folder, {"one stage", "two stages", "three stages"}));
    const auto [progress, notice] = Opened(folder);
    EXPECT_EQ(progress, "three stages");
    EXPECT_THAT(notice, testing::Not(HasSubstr("may be missing")));
}

/// A run stopped before it made its fresh file leaves the work folder as empty as one stopped just after its move. A
/// rewrite's own file that a backup kept, put back over the save in play, bears a rewrite's marks too; but the game's
/// log beside it is not the one that they supersede, so the start does not take it for a move made.
TEST_F(StoreRewriteTest, AnEmptyWorkFolderBesideABackupOfARewrittenFileIsARewriteThatStoppedBeforeItsMove) {
    ASSERT_TRUE(KilledAfterTheMoveOfADeletedSave(folder, {"one stage", "two stages"}));
    const Playtest::TemporaryFolder backups;
    fs::copy_file(folder / "save.db", backups.Path() / "save.db");
    EXPECT_EQ(Opened(folder).first, "two stages");
    ASSERT_TRUE(EndedInARun(folder, [this, &backups](Store& store) {
        store.SetString("progress", "three stages");
        store.Commit();
        fs::rename(backups.Path() / "save.db", folder / "save.db");
        _exit(0);
    }));
    fs::create_directory(folder / "save.db-new");
    const auto [progress, notice] = Opened(folder);
    EXPECT_EQ(progress, "two stages");
    EXPECT_THAT(notice, HasSubstr("stopped before it had saved")) << notice;
    EXPECT_THAT(notice, testing::Not(HasSubstr("so that is done now"))) << notice;
}

/// A run killed in its keep-and-swap once the log beside what stood in the save's place had its second name beside the
/// kept file, before its first went: the next start finishes the move.
TEST_F(StoreRewriteTest, ARewriteKilledAsTheLogMovedAsideIsFinished) {
    const AnotherSave other;
    KilledInARewrite(folder, &other, KillingDisk::Moment::Closed);
    // The log that another program put beside the file in the save's place, which goes beside the kept file.
    const std::string log = SaveOnce(Playtest::TemporaryFolder().Path(), "another game's log");
    std::ofstream(folder / "save.db-wal", std::ios::binary) << log;
    fs::remove(folder / "save.db-shm");
    fs::create_hard_link(folder / "save.db", folder / "save.db.other-1");
    fs::create_hard_link(folder / "save.db-wal", folder / "save.db.other-1-wal");

    std::optional<Store> store(std::in_place);
    try {
        store->Open(folder);
    } catch (const StoreError& error) {
        FAIL() << error.what();
    }
    EXPECT_EQ(store->GetString("progress"), "three stages");
    EXPECT_THAT(store->Notice(), HasSubstr((folder / "save.db.other-1").string()));
    EXPECT_FALSE(fs::exists(folder / "save.db.other-2"));
    store.reset();
    EXPECT_TRUE(ReadFile(folder / "save.db.other-1-wal") == log);
    EXPECT_EQ(Opened(folder).first, "three stages");
}

/// An earlier version wrote its fresh file beside the save, as `save.db.new-1`: one that it wrote whole and left is
/// finished as the work folder's would be.
TEST_F(StoreRewriteTest, AFreshFileThatAnEarlierVersionLeftWholeIsFinished) {
    KilledInAnEarlierVersionsRewrite(folder);

    const auto [progress, notice] = Opened(folder);
    EXPECT_EQ(progress, "three stages");
    EXPECT_THAT(notice, HasSubstr("kept as \"" + (folder / "save.db.other-1").string() + "\""));
    EXPECT_THAT(NamesBeginning(folder, "save.db.new"), IsEmpty());
    EXPECT_EQ(Opened(folder), Found("three stages", ""));
}

/// Once such a fresh file has taken the save's place, its name is no longer the store's: a file that another program
/// puts there at once is its own.
TEST_F(StoreRewriteTest, TheNameOfAnEarlierVersionsFreshFileIsLeftToWhoeverTakesItOnceItIsMoved) {
    KilledInAnEarlierVersionsRewrite(folder);
    EXPECT_EQ(OpenedAsAnotherPutsAFileAtTheMove(folder, folder / "save.db.new-1", "another program's").first,
              "three stages");
    EXPECT_EQ(ReadFile(folder / "save.db.new-1"), "another program's");
}

/// Nor are the names beside such a fresh file the store's: a log of another program's at `save.db.new-1-wal` (the
/// fresh file, written whole and closed, left none) stays once the fresh file has moved.
TEST_F(StoreRewriteTest, TheFilesBesideAnEarlierVersionsFreshFileAreLeftToTheirOwners) {
    KilledInAnEarlierVersionsRewrite(folder);
    std::ofstream(folder / "save.db.new-1-wal") << "another program's log";
    std::ofstream(folder / "save.db.new-1-shm") << "another program's index";
    EXPECT_EQ(Opened(folder).first, "three stages");
    EXPECT_EQ(ReadFile(folder / "save.db.new-1-wal"), "another program's log");
    EXPECT_EQ(ReadFile(folder / "save.db.new-1-shm"), "another program's index");
}

/// A log that another program puts beside the save just as the fresh file takes its place is not the stopped run's own,
/// which the start judged before the move: it is not deleted in its stead.
TEST_F(StoreRewriteTest, ALogPutBesideTheSaveAsTheFreshFileMovesIsNotTakenForTheRunsOwn) {
    const AnotherSave other;
    KilledInARewrite(folder, &other, KillingDisk::Moment::Closed);
    EXPECT_EQ(OpenedAsAnotherPutsAFileAtTheMove(folder, folder / "save.db-wal", "another program's log").first,
              "three stages");
    std::vector<std::string> holders;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (ReadFile(entry.path()) == "another program's log") holders.push_back(entry.path().filename());
    }
    EXPECT_THAT(holders, Not(IsEmpty())) << "another program's log was deleted";
}

/// A fresh file of that naming, whole as it reads, with a journal beside it is not finished: the journal may hold a
/// transaction that another program has under way in it, and both are left as they are.
TEST_F(StoreRewriteTest, AFreshFileOfAnEarlierVersionWithAJournalBesideItIsLeftAlone) {
    KilledInAnEarlierVersionsRewrite(folder);
    const std::string fresh = ReadFile(folder / "save.db.new-1");
    std::ofstream(folder / "save.db.new-1-journal") << "another program's journal";

    EXPECT_EQ(Opened(folder).first, "another game's");
    EXPECT_TRUE(ReadFile(folder / "save.db.new-1") == fresh);
    EXPECT_EQ(ReadFile(folder / "save.db.new-1-journal"), "another program's journal");
}

/// A file of the fresh name that the game did not write, whole or not, is the player's, and is left as it is.
TEST_F(StoreRewriteTest, AFileOfTheFreshNameThatTheGameDidNotWriteIsLeftAlone) {
    const AnotherSave other;
    // A file that a transaction is under way in, with its journal beside it.
    const Playtest::TemporaryFolder journalled;
    SaveOnce(journalled.Path(), "the player's");
    const std::string journalledFile = ReadFile(journalled.Path() / "save.db");
    const std::string journal = "a journal that is not the game's";
    const struct {
        const char* name;
        std::string bytes;
        /// A journal beside it, where not empty.
        std::string journal;
    } cases[] = {
        {"a list", "This is a shopping list, not a database.", {}},
        {"another game's save", ReadFile(other.File()), {}},
        {"an empty file", "", {}},
        {"a file with a journal beside it", journalledFile, journal},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder save;
        SaveOnce(save.Path(), "own");
        std::ofstream(save.Path() / "save.db.new-1", std::ios::binary) << trial.bytes;
        if (!trial.journal.empty())
            std::ofstream(save.Path() / "save.db.new-1-journal", std::ios::binary) << trial.journal;
        EXPECT_EQ(Opened(save.Path()), Found("own", "")) << trial.name;
        EXPECT_TRUE(fs::exists(save.Path() / "save.db.new-1")) << trial.name;
        EXPECT_TRUE(ReadFile(save.Path() / "save.db.new-1") == trial.bytes) << trial.name;
        if (trial.journal.empty()) continue;
        EXPECT_EQ(ReadFile(save.Path() / "save.db.new-1-journal"), trial.journal) << trial.name;
    }
}

/// A folder of the player's that bears the name of the store's work folder holds files that the game did not write:
/// neither the start nor a rewrite in play deletes them, and the start warns of no run stopped. A stopped rewrite
/// leaves the fresh file there alone (with its journal), so anything beside it, or in place of it, is the player's.
TEST_F(StoreRewriteTest, APlayersFolderOfTheWorkFoldersNameIsLeftAlone) {
    const AnotherSave other;
    const std::string players = ReadFile(other.File());
    const struct {
        const char* name;
        std::map<std::string, std::string> files;
    } cases[] = {
        {"a save and notes", {{"save.db", players}, {"notes.txt", "the player's notes"}}},
        {"notes alone", {{"notes.txt", "the player's notes"}}},
        {"a log of the fresh file's name alone", {{"save.db-wal", "the player's log"}}},
        {"an empty file of the fresh file's name and notes", {{"save.db", ""}, {"notes.txt", "the player's notes"}}},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder save;
        SaveOnce(save.Path(), "own");
        const fs::path work = save.Path() / "save.db-new";
        fs::create_directories(work);
        for (const auto& [name, bytes] : trial.files) std::ofstream(work / name, std::ios::binary) << bytes;

        std::optional<Store> store(std::in_place);
        store->Open(save.Path());
        EXPECT_EQ(store->Notice(), "") << trial.name;
        EXPECT_EQ(store->GetString("progress"), "own") << trial.name;
        const AnotherSave renamed;
        fs::rename(renamed.File(), save.Path() / "save.db");
        store->SetString("progress", "two stages");
        store->Commit();
        store.reset();
        for (const auto& [name, bytes] : trial.files) {
            EXPECT_TRUE(fs::exists(work / name) && ReadFile(work / name) == bytes) << trial.name << ": " << name;
        }
    }
}

/// A fresh file that another process holds (its own save may be a link to it) when the start finishes the rewrite: the
/// start is refused before it reads or writes the file, which then stands in the save's place as it was written.
TEST_F(StoreRewriteTest, AFinishedRewriteIsHeldBeforeItsFileIsOpened) {
    KilledInARewrite(folder, nullptr, KillingDisk::Moment::Closed);
    const fs::path fresh = folder / "save.db-new" / "save.db";
    const std::string written = ReadFile(fresh);
    const int held = open(fresh.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    try {
        Store store;
        store.Open(folder);
        ADD_FAILURE() << "the start went on with a file that another process holds";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Another copy of the game is already running"));
    }
    close(held);
    EXPECT_TRUE(ReadFile(folder / "save.db") == written) << "the start wrote the file that another process holds";
    EXPECT_FALSE(fs::exists(folder / "save.db-wal"));
    EXPECT_EQ(Opened(folder).first, "three stages");
}

/// A file or a folder of the player's that bears the work folder's name is the player's: a rewrite in play neither
/// writes in it nor deletes what it holds, and its words name it, which the player alone can move.
TEST_F(StoreRewriteTest, APlayersNameInTheWorkFoldersPlaceIsNamedAndKept) {
    const struct {
        const char* name;
        std::vector<std::string> files;
    } cases[] = {
        {"a file", {""}},
        {"a folder with files of the fresh file's names", {"save.db-journal", "save.db-wal", "save.db-shm"}},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder save;
        const fs::path work = save.Path() / "save.db-new";
        std::optional<Store> store(std::in_place);
        store->Open(save.Path());
        store->SetString("progress", "one stage");
        store->Commit();
        if (trial.files.front().empty()) {
            std::ofstream(work) << "the player's";
        } else {
            fs::create_directories(work);
            for (const std::string& name : trial.files) std::ofstream(work / name) << "the player's " << name;
        }
        const AnotherSave other;
        fs::rename(other.File(), save.Path() / "save.db");
        store->SetString("progress", "two stages");
        store->Commit();
        EXPECT_THAT(store->Failure(), HasSubstr("\"" + work.string() + "\"")) << trial.name;
        store.reset();
        if (trial.files.front().empty()) {
            EXPECT_EQ(ReadFile(work), "the player's") << trial.name;
            continue;
        }
        for (const std::string& name : trial.files) {
            EXPECT_EQ(ReadFile(work / name), "the player's " + name) << trial.name;
        }
    }
}

/// The peak of this process's memory in the disk's cache and out of it, in kB.
long PeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
}

/// Another program's files of the names that the store reads at the start, however large they are, are not read into
/// memory whole: a fresh file of an earlier version's naming or in the work folder, and a log beside the save whose
/// head is a log's.
TEST_F(StoreRewriteTest, AForeignFileBesideTheSaveIsNotReadWholeWhateverItsSize) {
    std::string head;
    {
        Store store;
        store.Open(folder);
        store.SetString("progress", "own");
        store.Commit();
        head = ReadFile(folder / "save.db-wal").substr(0, 32);
    }
    ASSERT_EQ(head.size(), 32U);
    constexpr std::uintmax_t kLarge = std::uintmax_t{512} * 1024 * 1024;
    std::ofstream(folder / "save.db.new-1", std::ios::binary) << "SQLite format 3";
    fs::resize_file(folder / "save.db.new-1", kLarge);
    fs::create_directories(folder / "save.db-new");
    std::ofstream(folder / "save.db-new" / "save.db", std::ios::binary) << "SQLite format 3";
    fs::resize_file(folder / "save.db-new" / "save.db", kLarge);
    std::ofstream(folder / "save.db-wal", std::ios::binary) << head;
    fs::resize_file(folder / "save.db-wal", kLarge);

    // In a process of its own, whose peak begins where this one stands.
    const pid_t start = fork();
    ASSERT_GE(start, 0);
    if (start == 0) {
        const long before = PeakMemory();
        Store store;
        store.Open(folder);
        _exit(store.GetString("progress") == "own" && PeakMemory() - before < 128 * 1024 ? 0 : 1);
    }
    int status = 0;
    waitpid(start, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the start read a file whole, or lost the game";
    EXPECT_EQ(fs::file_size(folder / "save.db.new-1"), kLarge);
    EXPECT_EQ(fs::file_size(folder / "save.db-new" / "save.db"), kLarge);
}

}  // namespace
}  // namespace Engine
