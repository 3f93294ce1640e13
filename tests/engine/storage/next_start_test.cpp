#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <optional>

#include "engine/storage/store.h"
#include "tests/support/full_disk.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Copies the save as a backup tool would, reading it beside the game that holds it.
void BackUp(const fs::path& save, const fs::path& backup) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &database), SQLITE_OK);
    const std::string sql = "VACUUM INTO '" + backup.string() + "'";
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

/// A backup of a save taken as its file, which holds an earlier stage, and its log, which holds `stage`, renamed over
/// the save in `folder` by way of `backup`.
void RenameABackupPairOver(const fs::path& folder, const fs::path& backup, const std::string& stage) {
    {
        const Playtest::TemporaryFolder made;
        Store store;
        store.Open(made.Path());
        store.SetString("progress", "an earlier stage");
        store.KeepAll();
        store.SetString("progress", stage);
        store.Commit();
        fs::copy_file(made.Path() / "save.db", backup, fs::copy_options::overwrite_existing);
        fs::copy_file(made.Path() / "save.db-wal", backup.string() + "-wal");
    }
    fs::rename(backup.string() + "-wal", folder / "save.db-wal");
    fs::rename(backup, folder / "save.db");
}

/// The save's path no longer leads to the game's file, and the game cannot write it whole there: what it says the next
/// start finds is what the next start finds, and only that.
TEST(StoreNextStartTest, WhatIsKeptIsWhatTheNextStartFindsWhereTheSaveCannotBeWrittenAgain) {
    const struct {
        const char* name;
        /// Takes the game's file from the save's path, given the folder and a backup of the first stage.
        std::function<void(const fs::path& folder, const fs::path& backup)> displace;
        /// Whether the disk is full from then until the quit, so that the game cannot write the save whole again.
        bool fullDisk;
        /// What the next start finds: the backup's stage, or nothing.
        const char* found;
        const char* failure;
        /// What became of the save, as the game tells it.
        const char* displacement;
    } cases[] = {
        {"an older backup renamed over it on a full disk",
         [](const fs::path& folder, const fs::path& backup) { fs::rename(backup, folder / "save.db"); }, true,
         "one stage", "Progress can't be saved: the save file may not grow.",
         "Another file was put in place of the saved game \"{}/save.db\" while the game ran, and the next start finds "
         "that file."},
        {"an older backup of the file and its log renamed over them on a full disk",
         [](const fs::path& folder, const fs::path& backup) { RenameABackupPairOver(folder, backup, "one stage"); },
         true, "one stage", "Progress can't be saved: the save file may not grow.",
         "Another file was put in place of the saved game \"{}/save.db\" while the game ran, and the next start finds "
         "that file."},
        // The quit folds the game's own log into its own file, and leaves the backup's log beside the backup.
        {"an older backup of the file and its log renamed over them, where a file of another's bears the name that the "
         "save is written anew under",
         [](const fs::path& folder, const fs::path& backup) {
             std::ofstream(folder / "save.db-new") << "another program's";
             RenameABackupPairOver(folder, backup, "one stage");
         },
         false, "one stage",
         "Progress can't be saved: \"{}/save.db-new\" is in the way, and is not the game's to remove.",
         "Another file was put in place of the saved game \"{}/save.db\" while the game ran, and the next start finds "
         "that file."},
        {"an older backup written over it in place on a full disk",
         [](const fs::path& folder, const fs::path& backup) {
             std::ofstream(folder / "save.db", std::ios::binary) << std::ifstream(backup, std::ios::binary).rdbuf();
         },
         true, "one stage", "Progress can't be saved: the save file may not grow.",
         "The saved game \"{}/save.db\" was written over by another program while the game ran, and the next start "
         "finds what it wrote."},
        {"deleted on a full disk", [](const fs::path& folder, const fs::path&) { fs::remove(folder / "save.db"); },
         true, "", "Progress can't be saved: the save file may not grow.",
         "The saved game \"{}/save.db\" was deleted while the game ran, and the next start finds no saved game."},
        {"its folder renamed",
         [](const fs::path& folder, const fs::path&) { fs::rename(folder, folder.string() + " moved"); }, false, "",
         "Progress can't be saved: the save folder is gone.",
         "The save folder \"{}\" was moved or deleted while the game ran, and the next start finds no saved game."},
        {"its folder deleted", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }, false, "",
         "Progress can't be saved: the save folder is gone.",
         "The save folder \"{}\" was moved or deleted while the game ran, and the next start finds no saved game."},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder temporary;
        const fs::path folder = temporary.Path() / "saves";
        const fs::path backup = temporary.Path() / "backup.db";
        std::optional<Store> store(std::in_place);
        store->Open(folder);
        store->SetString("progress", "one stage");
        store->Commit();
        BackUp(folder / "save.db", backup);
        store->SetString("progress", "two stages");
        ASSERT_TRUE(store->KeepAll()) << trial.name;
        {
            trial.displace(folder, backup);
            std::optional<FullDisk> fullDisk;
            if (trial.fullDisk) fullDisk.emplace();
            store->SetString("progress", "three stages");
            store->SyncNextCommit();
            store->Commit();
            EXPECT_FALSE(store->KeepAll()) << trial.name;
            EXPECT_EQ(store->Failure(), fmt::format(fmt::runtime(trial.failure), folder.string())) << trial.name;
            EXPECT_EQ(store->KeptString("progress"), trial.found) << trial.name;
            EXPECT_EQ(store->Displacement(), fmt::format(fmt::runtime(trial.displacement), folder.string()))
                << trial.name;
            store.reset();  // the quit
        }

        Store next;
        next.Open(folder);
        EXPECT_EQ(next.GetString("progress"), trial.found) << trial.name << ": the next start";
    }
}

}  // namespace
}  // namespace Engine
