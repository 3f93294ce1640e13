#include <dlfcn.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/storage/store.h"
#include "tests/engine/storage/save_files.h"
#include "tests/engine/storage/system_calls.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Makes a save of `keys` keys named after `name` in `folder`, and then plays a frame on it. Gives the log of that
/// frame as the frame left it.
std::string PlayASave(const fs::path& folder, const std::string& name, int keys) {
    {
        Store made;
        made.Open(folder);
        for (int key = 0; key < keys; ++key) made.SetString(fmt::format("{} {}", name, key), std::string(40, 'v'));
        made.Commit();
    }
    Store store;
    store.Open(folder);
    store.SetString("progress", name);
    store.Commit();
    return ReadFile(folder / "save.db-wal");
}

/// Another save of this game may lay its pages out otherwise: its log, read over this file, then makes no whole
/// database, though it is whole itself and was written for another file.
TEST(StoreKeptAsideTest, ALogOfAnotherSaveIsSaidToBeWrittenForAnotherCopyHoweverItsPagesLie) {
    for (const int keys : {1, 50}) {
        const Playtest::TemporaryFolder own;
        const Playtest::TemporaryFolder other;
        PlayASave(own.Path(), "own", keys);
        const std::string log = PlayASave(other.Path(), "other", keys);
        ASSERT_FALSE(log.empty());
        std::ofstream(own.Path() / "save.db-wal", std::ios::binary) << log;

        Store store;
        store.Open(own.Path());
        EXPECT_THAT(store.Notice(), HasSubstr("written for another copy")) << keys << " keys";
        EXPECT_EQ(store.GetString("progress"), "own") << keys << " keys";
        EXPECT_TRUE(ReadFile(own.Path() / "save.db.other-1-wal") == log) << keys << " keys";
    }
}

/// Where the folder takes no second name, the file that was put in place of the save is kept as a copy: the copy is on
/// the disk for good before the game's own file takes the save's name from it, so that no power loss can leave neither.
TEST(StoreKeptAsideTest, ACopyKeptAsideIsSyncedBeforeTheOriginalsNameIsTaken) {
    const Playtest::TemporaryFolder save;
    const Playtest::TemporaryFolder other;
    PlayASave(other.Path(), "other", 1);
    std::optional<Store> store(std::in_place);
    store->Open(save.Path());
    store->SetString("progress", "own");
    store->Commit();
    fs::rename(other.Path() / "save.db", save.Path() / "save.db");
    Disk& disk = TheDisk();
    disk.refusesLinks = true;
    disk.records = true;
    store->SetString("progress", "own, later");
    store->Commit();
    disk.records = false;
    disk.refusesLinks = false;
    ASSERT_THAT(store->TakeNotice(), HasSubstr("kept as"));

    const std::string kept = (save.Path() / "save.db.other-1").string();
    const std::vector<std::string> events = disk.events;
    const auto synced = std::find(events.begin(), events.end(), "synced " + kept);
    const auto taken = std::find(events.begin(), events.end(), "renamed to " + (save.Path() / "save.db").string());
    ASSERT_NE(taken, events.end());
    EXPECT_LT(synced, taken) << fmt::format("{}", fmt::join(events, "\n"));
    // The copy's name, made in the folder, is on the disk too before the original's goes.
    EXPECT_NE(std::find(synced, taken, "synced " + save.Path().string()), taken)
        << fmt::format("{}", fmt::join(events, "\n"));
    store.reset();
    Store copy;
    fs::rename(kept, other.Path() / "save.db");
    copy.Open(other.Path());
    EXPECT_EQ(copy.GetString("progress"), "other");
}

/// A save of one stage in `folder`, with a second stage in the log beside it as a run killed then leaves it: gives the
/// two files' bytes, the file's first.
std::pair<std::string, std::string> LeaveAPair(const fs::path& folder) {
    std::pair<std::string, std::string> pair;
    {
        Store store;
        store.Open(folder);
        store.SetString("progress", "one stage");
        store.Commit();
        store.KeepAll();
        store.SetString("progress", "two stages");
        store.Commit();
        pair = {ReadFile(folder / "save.db"), ReadFile(folder / "save.db-wal")};
    }
    for (const auto& [name, bytes] : {std::pair("save.db", pair.first), std::pair("save.db-wal", pair.second)}) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    fs::remove(folder / "save.db-shm");
    return pair;
}

/// Every file of the folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.emplace(entry.path().filename(), ReadFile(entry.path()));
    return files;
}

/// What the start keeps aside (a log of another save beside a copy of the file, a damaged save and its log) is under a
/// name that it made itself, and its names are on the disk for good before the start goes on; where it cannot keep them
/// aside, the folder is left as it was.
TEST(StoreKeptAsideTest, WhatTheStartKeepsAsideIsUnderNamesItMadeAndLeavesTheFolderAsItWasWhereItCannot) {
    const struct {
        const char* name;
        /// Leaves the folder as the start finds it.
        void (*make)(const fs::path& folder);
        /// The name that the start keeps it under.
        const char* kept;
    } cases[] = {
        {"a log of another save",
         [](const fs::path& folder) {
             const Playtest::TemporaryFolder other;
             PlayASave(folder, "own", 1);
             std::ofstream(folder / "save.db-wal", std::ios::binary) << PlayASave(other.Path(), "other", 1);
         },
         "save.db.other"},
        {"a damaged save beside its log",
         [](const fs::path& folder) {
             LeaveAPair(folder);
             std::fstream file(folder / "save.db", std::ios::binary | std::ios::in | std::ios::out);
             file << std::string(100, 'x');
         },
         "save.db.damaged"},
    };
    Disk& disk = TheDisk();
    for (const auto& trial : cases) {
        // Another program takes the first free name just before the start makes it: its file is its own.
        {
            const Playtest::TemporaryFolder save;
            trial.make(save.Path());
            disk.madeFirst = (save.Path() / (std::string(trial.kept) + "-1")).string();
            disk.madeFirstBytes = "another program's";
            disk.events.clear();
            disk.records = true;
            Store store;
            try {
                store.Open(save.Path());
            } catch (const StoreError& error) {
                ADD_FAILURE() << trial.name << ": " << error.what();
            }
            disk.records = false;
            disk.madeFirst.clear();
            EXPECT_EQ(ReadFile(save.Path() / (std::string(trial.kept) + "-1")), "another program's") << trial.name;
            EXPECT_THAT(store.Notice(), HasSubstr(std::string(trial.kept) + "-2")) << trial.name;
            // The names that moved are on the disk before the start goes on to open the file that stays.
            const std::vector<std::string> events = disk.events;
            const std::string kept = (save.Path() / (std::string(trial.kept) + "-2")).string();
            const auto moved = std::find_if(events.rbegin(), events.rend(), [&](const std::string& event) {
                                   return event.find(kept) != std::string::npos && !event.starts_with("synced");
                               }).base();
            EXPECT_NE(moved, events.begin()) << trial.name << ": nothing was moved to the kept name";
            const auto nextSync =
                std::find_if(moved, events.end(), [](const std::string& event) { return event.starts_with("synced"); });
            EXPECT_TRUE(nextSync != events.end() && *nextSync == "synced " + save.Path().string())
                << trial.name << fmt::format("\n{}", fmt::join(events, "\n"));
            // A copy kept aside has its name on the disk before the log that goes beside it leaves the original.
            const auto copied = std::find(events.begin(), events.end(), "synced " + kept);
            const auto logMoved = std::find_if(copied, events.end(), [&](const std::string& event) {
                return event.find(kept + "-wal") != std::string::npos && !event.starts_with("synced");
            });
            if (copied != events.end()) {
                EXPECT_NE(std::find(copied, logMoved, "synced " + save.Path().string()), logMoved)
                    << trial.name << fmt::format("\n{}", fmt::join(events, "\n"));
            }
        }
        // The file cannot be moved: nothing else has moved either.
        {
            const Playtest::TemporaryFolder save;
            trial.make(save.Path());
            const std::map<std::string, std::string> before = Files(save.Path());
            disk.refusesRenameFrom = (save.Path() / "save.db").string();
            // Meanwhile another program takes the name made for it: that file is its own, and stays.
            const std::string taken = std::string(trial.kept) + "-1";
            disk.replacedOnRefusal = (save.Path() / taken).string();
            disk.madeFirstBytes = "another program's";
            std::optional<Store> store(std::in_place);
            try {
                store->Open(save.Path());
            } catch (const StoreError& error) {
                EXPECT_THAT(error.what(), HasSubstr("cannot be written")) << trial.name;
                store.reset();
            }
            disk.refusesRenameFrom.clear();
            disk.replacedOnRefusal.clear();
            if (store) continue;  // the file stayed, copied
            std::map<std::string, std::string> expected = before;
            expected.emplace(taken, "another program's");
            std::string names;
            for (const auto& [name, bytes] : Files(save.Path())) names += name + " ";
            EXPECT_THAT(Files(save.Path()), testing::ElementsAreArray(expected)) << trial.name << ": " << names;
        }
    }
}

/// Where no new game can be made in a damaged save's place, the damaged file goes back only to a free name: a file that
/// another program puts in the save's place meanwhile is its own.
TEST(StoreKeptAsideTest, ADamagedSaveThatNoNewGameCanReplaceGoesBackOverNothing) {
    const Playtest::TemporaryFolder save;
    const std::string damage = "This is a shopping list, not a database.";
    std::ofstream(save.Path() / "save.db", std::ios::binary) << damage;
    Disk& disk = TheDisk();
    disk.putOnRenameTo = (save.Path() / "save.db.damaged-1").string();
    disk.putThere = (save.Path() / "save.db").string();
    disk.madeFirstBytes = "another program's";
    EXPECT_THROW(Store().Open(save.Path()), StoreError);
    disk.putOnRenameTo.clear();
    EXPECT_EQ(ReadFile(save.Path() / "save.db"), "another program's");
    EXPECT_EQ(ReadFile(save.Path() / "save.db.damaged-1"), damage);
}

/// On a disk that takes no second names, the log that the start keeps aside takes its kept name only where that is free
/// as it moves: a file that another program puts there just before is its own.
TEST(StoreKeptAsideTest, ALogKeptAsideWithoutSecondNamesTakesNoFileOfAnothers) {
    const Playtest::TemporaryFolder save;
    {
        const Playtest::TemporaryFolder other;
        PlayASave(save.Path(), "own", 1);
        std::ofstream(save.Path() / "save.db-wal", std::ios::binary) << PlayASave(other.Path(), "other", 1);
    }
    Disk& disk = TheDisk();
    disk.refusesLinks = true;
    disk.putBeforeRenameTo = (save.Path() / "save.db.other-1-wal").string();
    disk.madeFirstBytes = "another program's";
    try {
        Store store;
        store.Open(save.Path());
    } catch (const StoreError&) {
    }
    disk.refusesLinks = false;
    disk.putBeforeRenameTo.clear();
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(save.Path()))
        kept = kept || ReadFile(entry.path()) == "another program's";
    EXPECT_TRUE(kept) << "another program's file was renamed over";
}

/// A replaced save kept in play, on a disk that takes no second names, where another program takes the numbered name
/// just before the store makes it: that file is its own, and the save goes on under the next free name.
TEST(StoreKeptAsideTest, ANameTakenJustBeforeAReplacedSaveIsKeptIsPassedOver) {
    const Playtest::TemporaryFolder save;
    std::optional<Store> store;
    BackupRenamedOverInPlay(store, save.Path(), Playtest::TemporaryFolder().Path());
    Disk& disk = TheDisk();
    disk.refusesLinks = true;
    disk.madeFirst = (save.Path() / "save.db.other-1").string();
    disk.madeFirstBytes = "another program's";
    store->SetString("progress", "two stages");
    store->Commit();
    disk.refusesLinks = false;
    disk.madeFirst.clear();
    EXPECT_EQ(store->Failure(), "");
    EXPECT_EQ(ReadFile(save.Path() / "save.db.other-1"), "another program's");
    EXPECT_THAT(store->TakeNotice(), HasSubstr("save.db.other-2"));
}

/// What the start moves or removes is what it judged: a log's index that another program puts in place as the log goes
/// aside is its own, and so is a file put in the place of a damaged save as the save is set aside.
TEST(StoreKeptAsideTest, WhatAnotherProgramPutsInPlaceAsTheStartKeepsThingsAsideIsLeft) {
    const Playtest::TemporaryFolder save;
    const fs::path file = save.Path() / "save.db";
    Disk& disk = TheDisk();
    {
        const Playtest::TemporaryFolder other;
        PlayASave(save.Path(), "own", 1);
        std::ofstream(file.string() + "-wal", std::ios::binary) << PlayASave(other.Path(), "other", 1);
    }
    // Without second names the log goes aside by a rename, after which the other program puts its index there.
    disk.refusesLinks = true;
    disk.putOnRenameTo = file.string() + ".other-1-wal";
    disk.putThere = file.string() + "-shm";
    disk.madeFirstBytes = "another program's";
    {
        Store store;
        store.Open(save.Path());
        EXPECT_THAT(store.Notice(), HasSubstr("written for another copy"));
        EXPECT_TRUE(disk.IsPut(file.string() + "-shm")) << "the other program's index went";
    }
    disk.refusesLinks = false;
    disk.putOnRenameTo.clear();

    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
    disk.callOnMaking = file.string() + ".damaged-1";
    disk.call = [&file] {
        std::ofstream(file.string() + ".another", std::ios::binary) << "another program's";
        fs::rename(file.string() + ".another", file);
    };
    try {
        Store store;
        store.Open(save.Path());
        ADD_FAILURE() << "the start went on";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("it was changed as it was opened"));
    }
    disk.callOnMaking.clear();
    EXPECT_EQ(ReadFile(file), "another program's");
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
    disk.LetGoOfPut();
}

}  // namespace
}  // namespace Engine
