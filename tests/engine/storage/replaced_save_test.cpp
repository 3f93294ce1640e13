#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/storage/checkpointer.h"
#include "engine/storage/file_as_left.h"
#include "engine/storage/store.h"
#include "tests/engine/storage/save_files.h"
#include "tests/engine/storage/system_calls.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

/// The first column of the first row that `sql` gives, or "no row".
std::string Ask(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(database);
    std::string answer = "no row";
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        answer = text == nullptr ? "" : text;
    }
    sqlite3_finalize(statement);
    return answer;
}

/// What another program finds in the file at `path`, read with whatever log lies beside it, as SQLite reads any file:
/// the text of `key`, or why it cannot be read. The files are read from a copy, so that nothing is changed.
std::string AsAnyProgramReadsIt(const fs::path& path, const char* key) {
    const Playtest::TemporaryFolder copy;
    const fs::path file = copy.Path() / "read.db";
    fs::copy_file(path, file);
    std::error_code absent;
    fs::copy_file(path.string() + "-wal", file.string() + "-wal", absent);
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    std::string found = Ask(database, "PRAGMA integrity_check(1)");
    if (found == "ok") found = Ask(database, fmt::format("SELECT value FROM store WHERE key = '{}'", key).c_str());
    sqlite3_close(database);
    return found;
}

/// Saves `progress` in the folder as a game that quits does, and gives the file's bytes.
std::string SaveProgress(const fs::path& folder, const std::string& progress) {
    Store store;
    store.Open(folder);
    store.SetString("progress", progress);
    store.Commit();
    store.KeepAll();
    return ReadFile(folder / "save.db");
}

/// A backup renamed over the save while the game plays, where the save's path is spelled through a link, or otherwise
/// than the file's own: the game must tell its own log from the backup's by what the files are.
TEST(StoreReplacedTest, ABackupRenamedOverASaveReachedThroughALinkIsKeptAsItWas) {
    const struct {
        const char* name;
        /// Makes the save folder that the game is given beneath `root`, and gives it.
        fs::path (*make)(const fs::path& root);
    } cases[] = {
        {"a save folder that is a link to a folder on another drive",
         [](const fs::path& root) {
             fs::create_directories(root / "drive" / "saves");
             fs::create_symlink(root / "drive" / "saves", root / "saves");
             return root / "saves";
         }},
        {"a save that is a relative link",
         [](const fs::path& root) {
             fs::create_directories(root / "elsewhere");
             fs::create_directories(root / "saves");
             SaveProgress(root / "elsewhere", "an earlier stage");
             fs::create_symlink("../elsewhere/save.db", root / "saves" / "save.db");
             return root / "saves";
         }},
        {"a save that is a link to a link",
         [](const fs::path& root) {
             fs::create_directories(root / "store");
             fs::create_directories(root / "saves");
             SaveProgress(root / "store", "an earlier stage");
             fs::rename(root / "store" / "save.db", root / "store" / "real.db");
             fs::create_symlink("real.db", root / "store" / "mid.db");
             fs::create_symlink("../store/mid.db", root / "saves" / "save.db");
             return root / "saves";
         }},
        {"a save folder named with a dot on its way",
         [](const fs::path& root) {
             fs::create_directories(root / "saves");
             return root / "." / "saves";
         }},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder root;
        const fs::path folder = trial.make(root.Path());
        const Playtest::TemporaryFolder other;
        const std::string backup = SaveProgress(other.Path(), "the backup's");
        std::optional<Store> store(std::in_place);
        store->Open(folder);
        store->SetString("progress", "one stage");
        store->Commit();
        store->SetString("progress", "two stages");
        store->Commit();
        const fs::path file = fs::canonical(folder / "save.db");
        fs::rename(other.Path() / "save.db", file);

        store->SetString("progress", "three stages");
        store->Commit();
        EXPECT_THAT(store->TakeNotice(), AllOf(HasSubstr("Another file was put in place"), HasSubstr(".other-1\"")))
            << trial.name;
        const fs::path kept = file.string() + ".other-1";
        EXPECT_TRUE(ReadFile(kept) == backup) << trial.name;
        EXPECT_EQ(AsAnyProgramReadsIt(kept, "progress"), "the backup's")
            << trial.name << ": the game's own log went beside the backup";
        EXPECT_EQ(store->Failure(), "") << trial.name;
        EXPECT_EQ(fs::canonical(folder / "save.db"), file) << trial.name << ": the links lead where they led";
        EXPECT_EQ(AsAnyProgramReadsIt(file, "progress"), "three stages") << trial.name;

        store.emplace();
        store->Open(folder);
        EXPECT_EQ(store->Notice(), "") << trial.name;
        EXPECT_EQ(store->GetString("progress"), "three stages") << trial.name;
    }
}

/// The old file's log index goes once the fresh file has the save's place, but a file that another program puts at its
/// name as the fresh file moves in is its own. SQLite may write over an index's bytes as it opens the new save, so
/// which file stands there tells, not what it holds.
TEST(StoreReplacedTest, AFilePutAtTheIndexsNameAsTheFreshFileMovesInStays) {
    const Playtest::TemporaryFolder folder;
    std::optional<Store> store;
    BackupRenamedOverInPlay(store, folder.Path(), Playtest::TemporaryFolder().Path());
    const fs::path file = folder.Path() / "save.db";
    ASSERT_TRUE(fs::exists(file.string() + "-shm")) << "the log's index is shared in a file of its own";
    Disk& disk = TheDisk();
    disk.putOnRenameTo = file.string();
    disk.putThere = file.string() + "-shm";
    disk.madeFirstBytes = "another program's";
    store->SetString("progress", "two stages");
    store->Commit();
    disk.putOnRenameTo.clear();
    EXPECT_THAT(store->TakeNotice(), HasSubstr("Another file was put in place"));
    EXPECT_TRUE(disk.IsPut(file.string() + "-shm")) << "the other program's file went";
    store.reset();
    disk.LetGoOfPut();
    EXPECT_EQ(AsAnyProgramReadsIt(file, "progress"), "two stages");
}

/// Sets keys `first`... of `prefix`, each a text that spans a good part of a page, and commits them.
void SetKeys(Store& store, const std::string& prefix, int first, int count, int round) {
    for (int key = first; key < first + count; ++key) {
        store.SetString(fmt::format("{} {:02}", prefix, key), fmt::format("{} {}", round, std::string(200, 'x')));
    }
    store.Commit();
}

/// A backup copied over the save in place (`cp backup.db save.db`) keeps the file that the game has open: the game
/// must notice before it folds its log's pages into the copy, whose pages may lie otherwise than its own. A copy of the
/// save's own size whose times are set back to the save's (as `cp -p` sets a copy's) is no other to a check of those.
TEST(StoreReplacedTest, ACopyWrittenOverTheSaveInPlayIsKeptAsItWasAndTheGameSavedWhole) {
    const Playtest::TemporaryFolder backups;
    std::map<std::string, std::string> backup;
    // Keys of another length, whose pages lie otherwise, and keys of the game's own length.
    for (const std::string prefix : {"backup", "back"}) {
        Store store;
        store.Open(backups.Path() / prefix);
        SetKeys(store, prefix, 0, 50, 0);
        store.KeepAll();
        backup[prefix] = ReadFile(backups.Path() / prefix / "save.db");
    }
    enum class Then { PlaysOn, Quits, Closes };
    const struct {
        const char* name;
        const char* backup;
        bool timesSetBack;
        Then then;
    } cases[] = {
        {"frames that fold the log", "backup", false, Then::PlaysOn},
        {"a quit", "backup", false, Then::Quits},
        {"a close with nothing more saved", "backup", false, Then::Closes},
        {"a copy of the save's size, with the save's times, and frames", "back", true, Then::PlaysOn},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder folder;
        std::optional<Store> store(std::in_place);
        store->Open(folder.Path());
        SetKeys(*store, "game", 0, 50, 0);
        ASSERT_TRUE(store->KeepAll()) << trial.name;
        for (int round = 1; round <= 3; ++round) SetKeys(*store, "game", round * 10, 10, round);
        ASSERT_GT(fs::file_size(folder.Path() / "save.db-wal"), 0U) << trial.name << ": the log holds commits";
        const fs::path file = folder.Path() / "save.db";
        const std::string& copy = backup.at(trial.backup);
        struct stat before {};
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << copy;
        if (trial.timesSetBack) {
            ASSERT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(before.st_size)) << trial.name;
            const std::array<timespec, 2> times = {before.st_atim, before.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times.data(), 0), 0);
        }

        if (trial.then == Then::Closes) {
            store.reset();
            EXPECT_TRUE(ReadFile(file) == copy) << trial.name << ": the log was folded into the copy";
            store.emplace();
            store->Open(folder.Path());
            // The game's log is kept aside, and the game goes on from the file that was put there.
            EXPECT_THAT(store->Notice(), HasSubstr("goes on without them")) << trial.name;
            EXPECT_EQ(store->GetString("backup 49"), fmt::format("0 {}", std::string(200, 'x'))) << trial.name;
            continue;
        }
        if (trial.then == Then::Quits) {
            EXPECT_TRUE(store->KeepAll()) << trial.name;
        } else {
            for (int round = 4; round < 100; ++round) SetKeys(*store, "game", round % 5 * 10, 10, round);
        }
        EXPECT_THAT(store->TakeNotice(), AllOf(HasSubstr("was written over"), HasSubstr("save.db.other-1\"")))
            << trial.name;
        EXPECT_TRUE(ReadFile(folder.Path() / "save.db.other-1") == copy) << trial.name;
        EXPECT_EQ(store->Failure(), "") << trial.name;
        SetKeys(*store, "game", 0, 1, 100);

        store.emplace();
        store->Open(folder.Path());
        EXPECT_EQ(store->Notice(), "") << trial.name;
        EXPECT_EQ(AsAnyProgramReadsIt(file, "game 49"), store->GetString("game 49")) << trial.name;
        EXPECT_FALSE(store->HasKey(std::string(trial.backup) + " 00")) << trial.name;
        EXPECT_EQ(store->GetString("game 00"), fmt::format("100 {}", std::string(200, 'x'))) << trial.name;
        const int lastRound = trial.then == Then::Quits ? 3 : 98;
        EXPECT_EQ(store->GetString("game 30"), fmt::format("{} {}", lastRound, std::string(200, 'x'))) << trial.name;
    }
}

/// The fold on the checkpointer's thread may begin after the frame's last look at the file: it looks again itself.
TEST(StoreReplacedTest, TheThreadThatFoldsTheLogFoldsNothingIntoAFileWrittenOver) {
    for (const bool writtenOver : {false, true}) {
        const Playtest::TemporaryFolder folder;
        const fs::path file = folder.Path() / "save.db";
        const fs::path other = folder.Path() / "other.db";
        sqlite3* otherDatabase = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &otherDatabase), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(otherDatabase, "CREATE TABLE store(key, value); INSERT INTO store VALUES('other', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(otherDatabase);
        // A log whose commits wait to be folded, beside a file that this connection keeps open.
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database,
                               "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                               "CREATE TABLE store(key, value); INSERT INTO store VALUES('game', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        FileAsLeft asLeft;
        asLeft.Take(database);
        if (writtenOver) std::ofstream(file, std::ios::binary | std::ios::trunc) << ReadFile(other);
        const std::string before = ReadFile(file);

        std::unique_ptr<Checkpointer> checkpointer = Checkpointer::Start(file, asLeft);
        ASSERT_NE(checkpointer, nullptr);
        checkpointer->Ask();
        std::optional<FoldOutcome> outcome;
        for (int wait = 0; wait < 500 && !outcome; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            outcome = checkpointer->TakeOutcome();
        }
        checkpointer.reset();
        ASSERT_TRUE(outcome) << writtenOver;
        EXPECT_EQ(outcome->status, SQLITE_OK) << writtenOver;
        EXPECT_EQ(outcome->whole, !writtenOver) << writtenOver;
        EXPECT_EQ(ReadFile(file) == before, writtenOver) << writtenOver << ": the log went into the file";
        EXPECT_EQ(asLeft.WrittenOver(database), writtenOver) << writtenOver;
        sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(database);
    }
}

/// A save deleted in play, its log with it, and another program's log put where the save's log was: the game writes
/// its progress whole in the save's place and keeps that log under a name beside the save, not somewhere else.
TEST(StoreReplacedTest, ALogLeftWhereADeletedSaveWasIsKeptBesideTheSave) {
    const Playtest::TemporaryFolder saves;
    const Playtest::TemporaryFolder elsewhere;
    const fs::path folder = saves.Path();
    const std::string log = SaveOnce(Playtest::TemporaryFolder().Path(), "another game's log");
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.Path());
    std::optional<Store> store(std::in_place);
    store->Open(folder);
    store->SetString("progress", "one stage");
    store->Commit();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(folder / (std::string("save.db") + suffix));
    std::ofstream(folder / "save.db-wal", std::ios::binary) << log;
    store->SetString("progress", "two stages");
    store->Commit();
    store.reset();
    fs::current_path(before);

    EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << "a file was moved out of the save folder";
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(folder)) kept = kept || ReadFile(entry.path()) == log;
    EXPECT_TRUE(kept) << "the other program's log is gone";
    Store again;
    again.Open(folder);
    EXPECT_EQ(again.GetString("progress"), "two stages");
}

}  // namespace
}  // namespace Engine
