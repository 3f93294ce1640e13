#include "engine/storage/store.h"
#include "tests/engine/storage/save_files.h"
#include "tests/engine/storage/system_calls.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/app/log.h"
#include "engine/app/service.h"
#include "engine/app/time.h"
#include "engine/content/content_library.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "tests/support/engine_test.h"
#include "tests/support/full_disk.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::ThrowsMessage;

/// Every file of the folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.emplace(entry.path().filename(), ReadFile(entry.path()));
    }
    return files;
}

/// Runs SQL on the file as another program would.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

/// Runs `trial` as an ordinary user, whom a file's mode binds, and gives whether it returned true. As root it forks
/// and drops to "nobody"; the folder must let that user in.
bool AsOrdinaryUser(const std::function<bool()>& trial) {
    if (geteuid() != 0) return trial();
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 && trial() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Whether an ordinary user's opening of `folder` is refused with a message that holds `cause`.
bool RefusedToOrdinaryUser(const fs::path& folder, std::string_view cause) {
    return AsOrdinaryUser([&] {
        try {
            Store().Open(folder);
        } catch (const StoreError& error) {
            return std::string_view(error.what()).find(cause) != std::string_view::npos;
        }
        return false;
    });
}

/// While it lives, every file that SQLite opens goes through a layer that can refuse to sync, as a disk does whose
/// room beneath its file system has run out: writes go through, syncs fail. It counts the syncs that are asked for,
/// and those that have ended.
class SyncingDisk {
public:
    SyncingDisk() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "syncing disk";
        _vfs.szOsFile = _real->szOsFile + static_cast<int>(sizeof(const sqlite3_io_methods*));
        _vfs.pAppData = this;
        _vfs.xOpen = Open;
        sqlite3_vfs_register(&_vfs, 1);
        current = this;
    }
    ~SyncingDisk() {
        current = nullptr;
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }
    SyncingDisk(const SyncingDisk&) = delete;
    SyncingDisk& operator=(const SyncingDisk&) = delete;

    std::atomic<bool> refuses = false;
    std::atomic<int> syncs = 0;
    std::atomic<int> syncsEnded = 0;
    /// A file of this name cannot be opened, as where the system has no room left to open one; none where empty.
    void RefuseToOpen(std::string name) {
        const std::lock_guard lock(_mutex);
        _refusesToOpen = std::move(name);
    }

private:
    /// The real file comes first, and the real methods after it; the file's own methods are a copy of those with
    /// another sync.
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto& disk = *static_cast<SyncingDisk*>(vfs->pAppData);
        {
            const std::lock_guard lock(disk._mutex);
            if (name != nullptr && name == disk._refusesToOpen) return SQLITE_CANTOPEN;
        }
        const int status = disk._real->xOpen(disk._real, name, file, flags, outFlags);
        if (status != SQLITE_OK || file->pMethods == nullptr) return status;
        RealMethods(disk, file) = file->pMethods;
        const std::lock_guard lock(disk._mutex);
        auto [copy, made] = disk._methods.try_emplace(file->pMethods, *file->pMethods);
        if (made) copy->second.xSync = Sync;
        file->pMethods = &copy->second;
        return status;
    }

    static const sqlite3_io_methods*& RealMethods(SyncingDisk& disk, sqlite3_file* file) {
        return *reinterpret_cast<const sqlite3_io_methods**>(reinterpret_cast<char*>(file) + disk._real->szOsFile);
    }

    static int Sync(sqlite3_file* file, int flags) {
        SyncingDisk& disk = *current;
        ++disk.syncs;
        int status = SQLITE_IOERR_FSYNC;
        if (disk.refuses) {
            errno = EIO;
        } else {
            status = RealMethods(disk, file)->xSync(file, flags);
        }
        ++disk.syncsEnded;
        return status;
    }

    /// A sync is handed only its file, so it finds the disk here.
    static inline SyncingDisk* current = nullptr;

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    std::mutex _mutex;
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> _methods;
    std::string _refusesToOpen;
};

class StoreTest : public EngineTest {
protected:
    StoreTest() {
        Log::Received().Add([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
        Reopen();
    }

    void Reopen() {
        store.emplace();
        store->Open(folder);
    }

    /// Leaves the save holding gold and closed, with `beside` done, then read-only to all in a folder open to all.
    void SavedReadOnly(const std::function<void()>& beside = [] {}) {
        store->SetInt("gold", 3);
        store->Commit();
        store.reset();
        beside();
        fs::permissions(folder, fs::perms::all);
        fs::permissions(folder / "save.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    Playtest::TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
    std::optional<Store> store;
    std::vector<std::string> warnings;
};

TEST_F(StoreTest, KeepsWhatWasCommittedAndNothingElse) {
    const std::string awkward = std::string("Привет'); DROP TABLE store;") + '\0' + "end";
    store->SetInt("stale", 1);
    store->Commit();
    store->DeleteAll();
    store->SetInt("seconds", -7);
    store->SetString("digits", "42");
    store->SetString("awkward", awkward);
    store->Commit();
    store->SetInt("seconds", 99);

    Reopen();

    EXPECT_EQ(store->Notice(), "");
    EXPECT_FALSE(store->HasKey("stale"));
    EXPECT_EQ(store->GetInt("seconds"), -7);
    EXPECT_EQ(store->GetString("awkward"), awkward);
    EXPECT_EQ(store->GetString("digits"), "42");
    EXPECT_EQ(store->GetInt("digits", 5), 5);
    EXPECT_EQ(store->GetString("seconds", "none"), "none");
}

std::string FrameText(int frame) {
    return std::to_string(frame) + std::string(20'000, static_cast<char>('a' + frame % 26));
}

/// Commits frame after frame, each spanning several pages, and reports the first through the pipe.
[[noreturn]] void WriteUntilKilled(const fs::path& folder, int pipe) {
    try {
        Store store;
        store.Open(folder);
        for (int first = store.GetInt("frame") + 1, frame = first;; ++frame) {
            if (frame % 3 == 0) store.DeleteAll();
            store.SetString("a", FrameText(frame));
            store.SetInt("frame", frame);
            store.SetString("z", FrameText(frame));
            store.Commit();
            if (frame == first && write(pipe, &frame, sizeof frame) < 0) break;
        }
    } catch (const StoreError& error) {
        std::fputs(error.what(), stderr);
    }
    _exit(1);
}

TEST_F(StoreTest, AKilledWriterLeavesAWholeFrame) {
    std::mt19937 random(1);
    for (int round = 0; round < 20; ++round) {
        store.reset();
        std::array<int, 2> ends{};
        ASSERT_EQ(pipe(ends.data()), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) WriteUntilKilled(folder, ends[1]);
        close(ends[1]);
        int committed = 0;
        EXPECT_GT(read(ends[0], &committed, sizeof committed), 0);
        usleep(static_cast<useconds_t>(random() % 20'000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(ends[0]);

        Reopen();
        const int frame = store->GetInt("frame");
        ASSERT_EQ(store->Notice(), "");
        ASSERT_GE(frame, committed);
        ASSERT_TRUE(store->GetString("a") == FrameText(frame) && store->GetString("z") == FrameText(frame));
    }
}

TEST_F(StoreTest, DamagedFilesAreSetAsideUnchanged) {
    store->SetString("long", FrameText(1));
    store->Commit();
    store.reset();
    const std::string sound = ReadFile(folder / "save.db");
    const std::array<std::string, 3> damages = {"This is a shopping list, not a database.",
                                                sound.substr(0, sound.size() / 2),
                                                std::string(sound).replace(4096, 4096, 4096, '\x7f')};

    for (std::size_t index = 0; index < damages.size(); ++index) {
        store.reset();
        std::ofstream(folder / "save.db", std::ios::binary) << damages[index];
        Reopen();
        EXPECT_THAT(store->Notice(), HasSubstr("save.db.damaged-" + std::to_string(index + 1)));
        EXPECT_FALSE(store->HasKey("long"));
    }

    for (std::size_t index = 0; index < damages.size(); ++index) {
        EXPECT_TRUE(ReadFile(folder / ("save.db.damaged-" + std::to_string(index + 1))) == damages[index]) << index;
    }
}

/// Leaves `folder` as a run killed after `commits` commits leaves it, with the last of them in the log: `progress`
/// holds the number of the last commit, from 0.
void LeaveALog(const fs::path& folder, int commits = 300) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        Store killed;
        killed.Open(folder);
        // A log begun in play and folded back whole, so that the commits begin it anew, as they do after a fold.
        killed.SetInt("played", 1);
        killed.Commit();
        killed.KeepAll();
        for (int commit = 0; commit < commits; ++commit) {
            killed.SetString("progress", std::to_string(commit));
            killed.SetString("padding", std::string(500 + commit % 7, 'p'));
            killed.Commit();
        }
        _exit(0);  // as a kill does: the log stays beside the file
    }
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(folder / "save.db-wal"), 0U);
}

/// Save folders as the game left them: a log that a power loss tore, and a copy of the file put back beside the log of
/// a single commit that a killed run of an earlier version wrote over a later state of it, and which holds no mark of
/// its own.
TEST_F(StoreTest, AFoundLogThatCannotBeReadWithItsFileIsKeptAsideAndTheFileAloneIsOpened) {
    store.reset();
    const struct {
        const char* folder;
        const char* notice;
        const char* kept;
    } cases[] = {{TORN_LOG, "last changes are damaged", "save.db.damaged-1"},
                 {FOREIGN_ONE_COMMIT, "written for another copy", "save.db.other-1"}};
    for (const auto& trial : cases) {
        const fs::path found = trial.folder;
        const Playtest::TemporaryFolder alone;
        fs::copy_file(found / "save.db", alone.Path() / "save.db");
        Store fileAlone;
        fileAlone.Open(alone.Path());
        ASSERT_THAT(fileAlone.GetString("playerData"), HasSubstr("UserDataGameLevel")) << trial.folder;
        const Playtest::TemporaryFolder save;
        for (const char* name : {"save.db", "save.db-wal"}) fs::copy_file(found / name, save.Path() / name);

        std::optional<Store> opened(std::in_place);
        opened->Open(save.Path());
        EXPECT_THAT(opened->Notice(), AllOf(HasSubstr(trial.notice), HasSubstr("may be missing"),
                                            HasSubstr(std::string(trial.kept) + "-wal")))
            << trial.folder;
        EXPECT_EQ(opened->GetString("playerData"), fileAlone.GetString("playerData")) << trial.folder;
        EXPECT_TRUE(ReadFile(save.Path() / trial.kept) == ReadFile(found / "save.db")) << trial.folder;
        EXPECT_TRUE(ReadFile(save.Path() / (std::string(trial.kept) + "-wal")) == ReadFile(found / "save.db-wal"))
            << trial.folder;
        opened->SetInt("later", 1);
        opened->Commit();
        opened.emplace();
        opened->Open(save.Path());
        EXPECT_EQ(opened->Notice(), "") << trial.folder;
        EXPECT_EQ(opened->GetInt("later"), 1) << trial.folder;
    }
}

/// A log of any length is read beside the state of the file that it was written over, and beside no other: not an
/// older copy of the file, not a newer one, and not another game's.
TEST_F(StoreTest, ALogIsReadOnlyWithTheFileItWasWrittenFor) {
    store.reset();  // a process with threads forks no writer under the thread sanitizer
    for (const int commits : {1, 2, 300}) {
        const Playtest::TemporaryFolder save;
        SaveOnce(save.Path(), "older");
        const std::string older = ReadFile(save.Path() / "save.db");
        SaveOnce(save.Path(), "own");
        LeaveALog(save.Path(), commits);
        const std::string own = ReadFile(save.Path() / "save.db");
        const std::string log = ReadFile(save.Path() / "save.db-wal");
        // The next run reads the log with its file and saves on.
        SaveOnce(save.Path(), "newer");
        const std::string newer = ReadFile(save.Path() / "save.db");
        const Playtest::TemporaryFolder other;
        SaveOnce(other.Path(), "another game's");
        const std::string another = ReadFile(other.Path() / "save.db");

        const struct {
            const char* name;
            const std::string& file;
            std::string progress;
        } cases[] = {{"its own file", own, std::to_string(commits - 1)},
                     {"an older copy", older, "older"},
                     {"a newer copy", newer, "newer"},
                     {"another game's file", another, "another game's"}};
        for (const auto& trial : cases) {
            const std::string name = fmt::format("{} beside a log of {} commits", trial.name, commits);
            const Playtest::TemporaryFolder beside;
            std::ofstream(beside.Path() / "save.db", std::ios::binary) << trial.file;
            std::ofstream(beside.Path() / "save.db-wal", std::ios::binary) << log;

            Store opened;
            opened.Open(beside.Path());
            EXPECT_EQ(opened.GetString("progress"), trial.progress) << name;
            if (&trial.file == &own) {
                EXPECT_EQ(opened.Notice(), "") << name;
                continue;
            }
            EXPECT_THAT(opened.Notice(), AllOf(HasSubstr("written for another copy"), HasSubstr("save.db.other-1")))
                << name;
            EXPECT_TRUE(ReadFile(beside.Path() / "save.db.other-1-wal") == log) << name;
            EXPECT_TRUE(ReadFile(beside.Path() / "save.db.other-1") == trial.file) << name;
        }
    }
}

/// SQLite takes what bears no log's head for no log at all, and writes over it: unless it is nothing but the zeros that
/// hold a log's room, it is kept as a damaged log is.
TEST_F(StoreTest, WhatIsNoLogBesideTheFileIsKeptAsADamagedLog) {
    store->SetString("progress", "one stage");
    store->Commit();
    store.reset();
    std::mt19937 random(47);
    std::string noise(50 * 1024, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    const struct {
        const char* name;
        std::string bytes;
        bool kept;
    } cases[] = {{"zeros", std::string(120 * 1024, '\0'), false}, {"random bytes", noise, true}};
    for (const auto& trial : cases) {
        store.reset();
        std::ofstream(folder / "save.db-wal", std::ios::binary) << trial.bytes;
        Reopen();
        EXPECT_EQ(store->GetString("progress"), "one stage") << trial.name;
        if (!trial.kept) {
            EXPECT_EQ(store->Notice(), "") << trial.name;
            EXPECT_FALSE(fs::exists(folder / "save.db.damaged-1-wal")) << trial.name;
            continue;
        }
        EXPECT_THAT(store->Notice(), AllOf(HasSubstr("last changes are damaged"), HasSubstr("save.db.damaged-1-wal")))
            << trial.name;
        EXPECT_TRUE(ReadFile(folder / "save.db.damaged-1-wal") == trial.bytes) << trial.name;
    }
}

/// SQLite deletes a log that it finds beside an empty file, or none, and begins a new game.
TEST_F(StoreTest, ALogBesideAnEmptyFileOrNoneIsKeptAsADamagedPair) {
    store.reset();
    const struct {
        const char* name;
        void (*empty)(const fs::path& file);
    } cases[] = {
        {"an empty file", [](const fs::path& file) { fs::resize_file(file, 0); }},
        {"no file", [](const fs::path& file) { fs::remove(file); }},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder save;
        LeaveALog(save.Path());
        trial.empty(save.Path() / "save.db");
        const std::string log = ReadFile(save.Path() / "save.db-wal");

        Store opened;
        opened.Open(save.Path());
        EXPECT_THAT(opened.Notice(), AllOf(StartsWith("The saved game was empty or missing, so a new game begins."),
                                           HasSubstr("save.db.damaged-1-wal")))
            << trial.name;
        EXPECT_THAT(opened.Notice(), Not(HasSubstr("goes on"))) << trial.name;
        EXPECT_FALSE(opened.HasKey("progress")) << trial.name;
        EXPECT_TRUE(ReadFile(save.Path() / "save.db.damaged-1-wal") == log) << trial.name;
        EXPECT_EQ(fs::file_size(save.Path() / "save.db.damaged-1"), 0U) << trial.name;
    }
}

/// A sync program, a backup tool or the player's file manager may rename another file over the save, or delete it,
/// while the game plays: the game would write on into a file that no path leads to.
TEST_F(StoreTest, ASaveReplacedOrDeletedInPlayIsWrittenWholeInItsPlace) {
    const struct {
        const char* name;
        bool replaced;
        /// Whether the game quits next, with nothing new to write, rather than win a stage.
        bool quits;
    } cases[] = {
        {"another file renamed over it", true, false},
        {"deleted", false, false},
        {"another file renamed over it, and a quit", true, true},
        {"deleted, and a quit", false, true},
    };
    for (const auto& trial : cases) {
        store.reset();
        fs::remove_all(folder);
        Reopen();
        store->SetString("progress", "one stage");
        store->Commit();
        store->SetString("progress", "two stages");
        store->Commit();
        const Playtest::TemporaryFolder other;
        SaveOnce(other.Path(), "another game's");
        if (trial.replaced) {
            fs::rename(other.Path() / "save.db", folder / "save.db");
        } else {
            fs::remove(folder / "save.db");
        }
        warnings.clear();

        if (trial.quits) {
            EXPECT_TRUE(store->KeepAll()) << trial.name;
        } else {
            store->SetString("progress", "three stages");
            store->SyncNextCommit();
            store->Commit();
        }
        const std::string notice = store->TakeNotice();
        EXPECT_THAT(notice, HasSubstr(trial.replaced ? "Another file was put in place of the saved game"
                                                     : "was deleted while the game ran"))
            << trial.name;
        if (trial.replaced) {
            EXPECT_THAT(notice, HasSubstr("kept as \"" + (folder / "save.db.other-1").string())) << trial.name;
        }
        EXPECT_THAT(warnings, testing::ElementsAre(notice)) << trial.name << ": on the error stream too";
        EXPECT_EQ(store->Failure(), "") << trial.name;
        store->SetInt("gold", 4);
        store->Commit();

        Reopen();
        EXPECT_EQ(store->GetString("progress"), trial.quits ? "two stages" : "three stages") << trial.name;
        EXPECT_EQ(store->GetInt("gold"), 4) << trial.name << ": play goes on in the new file";
        EXPECT_EQ(store->Notice(), "") << trial.name;
        if (!trial.replaced) continue;
        store.reset();
        fs::rename(folder / "save.db.other-1", other.Path() / "save.db");
        Store kept;
        kept.Open(other.Path());
        EXPECT_EQ(kept.GetString("progress"), "another game's") << trial.name;
    }
}

/// Once another file has been renamed over the save and the new one has taken its place, the player hears that the
/// other was kept, though the new file cannot be opened at once.
TEST_F(StoreTest, ASaveReplacedInPlayIsToldOfThoughTheNewFileCannotBeOpenedAtOnce) {
    store.reset();
    SyncingDisk disk;
    Reopen();
    store->SetString("progress", "one stage");
    store->Commit();
    const Playtest::TemporaryFolder other;
    SaveOnce(other.Path(), "another game's");
    fs::rename(other.Path() / "save.db", folder / "save.db");
    warnings.clear();
    disk.RefuseToOpen(folder / "save.db");

    store->SetString("progress", "two stages");
    store->Commit();
    const std::string notice = store->TakeNotice();
    EXPECT_THAT(notice, HasSubstr("kept as \"" + (folder / "save.db.other-1").string()));
    EXPECT_THAT(warnings, testing::Contains(notice)) << "on the error stream too";
    EXPECT_THAT(store->Failure(), StartsWith("Progress can't be saved"));

    disk.RefuseToOpen({});
    store->SetInt("gold", 4);
    store->Commit();
    EXPECT_EQ(store->Failure(), "");
    Reopen();
    EXPECT_EQ(store->GetString("progress"), "two stages");
    EXPECT_EQ(store->GetInt("gold"), 4);
    store.reset();  // before the disk that it writes through
}

/// Another program may store integers wider than an `int`: they are read as they are, and the whole rewrite of a save
/// replaced in play copies them so.
TEST_F(StoreTest, AnIntegerBeyondAnIntIsReadAndRewrittenExactly) {
    const struct {
        const char* key;
        std::int64_t value;
    } integers[] = {{"count", 4294967303}, {"debt", -4294967303}, {"seconds", -7}};
    store.reset();
    RunSql(folder / "save.db",
           "INSERT INTO store VALUES ('count', 4294967303), ('debt', -4294967303), ('seconds', -7)");
    Reopen();
    const Playtest::TemporaryFolder other;
    SaveOnce(other.Path(), "another game's");
    fs::rename(other.Path() / "save.db", folder / "save.db");
    store->SetString("progress", "one stage");
    store->Commit();
    EXPECT_THAT(store->TakeNotice(), HasSubstr("Another file was put in place"));
    Reopen();
    for (const auto& integer : integers) {
        EXPECT_EQ(store->Get(integer.key), StoreValue{integer.value}) << integer.key;
        const bool fits = integer.value == static_cast<int>(integer.value);
        EXPECT_EQ(store->GetInt(integer.key, 1), fits ? integer.value : 1)
            << integer.key << ": beyond an int's range it counts as absent";
    }
}

/// The cause that an opening of `folder` is refused for, which the player is told in few words where saves fail for it.
std::string RefusalCause(const fs::path& folder) {
    try {
        Store().Open(folder);
    } catch (const StoreError& error) {
        return error.Cause();
    }
    return "not refused";
}

TEST_F(StoreTest, TwoFoldersWhoseSavesLeadToOneFileAreOneGame) {
    store->SetInt("gold", 1);
    store->Commit();
    const struct {
        const char* name;
        void (*lead)(const fs::path& from, const fs::path& to);
    } cases[] = {
        {"a link", [](const fs::path& from, const fs::path& to) { fs::create_symlink(to, from); }},
        {"a second name", [](const fs::path& from, const fs::path& to) { fs::create_hard_link(to, from); }},
    };
    for (const auto& trial : cases) {
        const Playtest::TemporaryFolder other;
        trial.lead(other.Path() / "save.db", folder / "save.db");
        EXPECT_THAT([&] { Store().Open(other.Path()); },
                    ThrowsMessage<StoreError>(AllOf(HasSubstr("already running"), HasSubstr("save.db"))))
            << trial.name;
        EXPECT_EQ(RefusalCause(other.Path()), "another copy of the game is running with it") << trial.name;
    }
    store->SetInt("gold", 2);
    store->Commit();
    Reopen();
    EXPECT_EQ(store->GetInt("gold"), 2);

    // The game that holds the other folder first keeps the file to itself in the same way.
    store.reset();
    const Playtest::TemporaryFolder other;
    fs::create_symlink(folder / "save.db", other.Path() / "save.db");
    Store first;
    first.Open(other.Path());
    EXPECT_THAT([&] { Store().Open(folder); }, ThrowsMessage<StoreError>(HasSubstr("already running")));
}

TEST_F(StoreTest, AFolderThatCannotBeWrittenIsNamed) {
    std::ofstream(folder / "file") << "precious";

    EXPECT_THAT([&] { Store().Open(folder / "file" / "saves"); },
                ThrowsMessage<StoreError>(HasSubstr("file/saves\" cannot be written")));
    // A name with a line break or a quote leaves the message on one line, and whole.
    EXPECT_THAT([&] { Store().Open(folder / "file" / "my \"saves\"\n"); },
                ThrowsMessage<StoreError>(AllOf(
                    HasSubstr(R"(file/my \"saves\"\n" cannot be written: a part of its path)"), Not(HasSubstr("\n")))));
    EXPECT_EQ(ReadFile(folder / "file"), "precious");
}

TEST_F(StoreTest, AFolderThatCannotBeEnteredIsNamedAndWhyIsSaidPlainly) {
    const fs::path closed = folder / "closed";
    fs::create_directory(closed);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(closed.c_str(), 65534, 65534), 0);
    }
    fs::permissions(folder, fs::perms::all);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_write);

    const std::string denied = "cannot be written: you are not allowed into it, or into a folder on its way.";
    EXPECT_TRUE(RefusedToOrdinaryUser(closed, "closed\" " + denied));
    EXPECT_TRUE(RefusedToOrdinaryUser(closed / "inner" / "saves", "saves\" " + denied));
    fs::permissions(closed, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(closed));

    // Too long for the system, and, in names it takes, too long for SQLite; neither is made.
    for (const fs::path& tooLong :
         {folder / std::string(300, 'a') / "saves", folder / std::string(250, 'b') / std::string(250, 'c')}) {
        EXPECT_THAT([&] { Store().Open(tooLong); },
                    ThrowsMessage<StoreError>(HasSubstr("cannot be written: its name is too long.")));
        std::error_code unknown;
        EXPECT_FALSE(fs::exists(tooLong.parent_path(), unknown));
    }
}

TEST_F(StoreTest, ASecondCopyIsTurnedAwayAndTheFirstGoesOn) {
    EXPECT_THAT([&] { Store().Open(folder); }, ThrowsMessage<StoreError>(HasSubstr("already running")));
    EXPECT_EQ(RefusalCause(folder), "another copy of the game is running with it");
    // The player may tidy the folder while the game runs: only the save itself is sure to stay.
    store->SetInt("gold", 1);
    store->Commit();
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != "save.db" && entry.path().filename() != "save.db-wal") fs::remove(entry);
    }
    EXPECT_THAT([&] { Store().Open(folder); }, ThrowsMessage<StoreError>(HasSubstr("already running")));

    store->SetInt("gold", 3);
    store->Commit();
    Reopen();
    EXPECT_EQ(store->GetInt("gold"), 3);
}

TEST_F(StoreTest, TheApplicationCommitsEachFrameAndOnQuittingButNotAfterAFailedStart) {
    store.reset();
    ApplicationOptions options = DefaultOptions();
    options.saveFolder = folder;

    Restart(options);
    Service<Store>().SetInt("frame", 1);
    Step();
    Service<Store>().SetInt("frame", 2);

    Restart(options);
    Service<Store>().SetInt("quit", 1);
    App().Quit();

    Restart(options);
    Service<Store>().DeleteAll();
    App().FailStart("no content");
    Step();
    App().Quit();
    TakeErrors();

    Restart(options);
    EXPECT_EQ(Service<Store>().GetInt("frame"), 1);
    EXPECT_EQ(Service<Store>().GetInt("quit"), 1);
}

TEST_F(StoreTest, AFailedWriteIsReportedOnceAndTriedAgain) {
    {
        const FullDisk fullDisk;
        store->SetInt("gold", 3);
        store->Commit();
        store->SetInt("silver", 4);
        store->Commit();
        EXPECT_EQ(store->Failure(), "Progress can't be saved: the save file may not grow.");
    }
    EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr("cannot be saved")));
    EXPECT_EQ(store->GetInt("gold"), 3);

    store->Commit();
    EXPECT_EQ(store->Failure(), "");
    Reopen();
    EXPECT_EQ(store->GetInt("gold"), 3);
    EXPECT_EQ(store->GetInt("silver"), 4);
}

TEST_F(StoreTest, WhatTheDiskKeepsIsToldApartFromWhatWaitsWhileItRefuses) {
    store.reset();
    SyncingDisk disk;
    const struct {
        const char* name;
        bool refusesSyncs;
        const char* failure;
    } refusals[] = {{"a full disk", false, "Progress can't be saved: "},
                    {"a disk that refuses to sync", true, "Progress can't be saved: the disk cannot be written."}};
    for (const auto& refusal : refusals) {
        Reopen();
        store->SetString("progress", "one stage");
        ASSERT_TRUE(store->KeepAll()) << refusal.name;
        {
            std::optional<FullDisk> fullDisk;
            if (!refusal.refusesSyncs) fullDisk.emplace();
            disk.refuses = refusal.refusesSyncs;
            store->SetString("progress", "three stages");
            store->SyncNextCommit();  // as a stage won is
            store->Commit();
            EXPECT_FALSE(store->KeepAll()) << refusal.name << ": the last try, which waits for the disk, fails too";
            disk.refuses = false;
        }
        EXPECT_THAT(store->Failure(), testing::StartsWith(refusal.failure)) << refusal.name;
        EXPECT_EQ(store->KeptString("progress"), "one stage") << refusal.name;
        EXPECT_EQ(store->GetString("progress"), "three stages") << refusal.name;

        EXPECT_TRUE(store->KeepAll()) << refusal.name;
        EXPECT_EQ(store->Failure(), "") << refusal.name;
        EXPECT_EQ(store->KeptString("progress"), "three stages") << refusal.name;
        store->DeleteAll();
        EXPECT_EQ(store->KeptString("progress"), "three stages") << refusal.name << ": until it is committed";
        EXPECT_TRUE(store->KeepAll()) << refusal.name;
        EXPECT_EQ(store->KeptString("progress"), "") << refusal.name;
        store.reset();
    }
    warnings.clear();
}

TEST_F(StoreTest, ANoticeStandsWhileSavesFailAndGoesWhenOneGoesThrough) {
    store.reset();
    ApplicationOptions options = DefaultOptions();
    options.saveFolder = folder;
    Restart(options);
    const auto notices = [] {
        std::vector<std::string> texts;
        for (const Label* label : FindObjectsOfType<Label>()) texts.push_back(label->text);
        return texts;
    };
    {
        const FullDisk fullDisk;
        for (int frame = 1; frame <= 30; ++frame) {
            Service<Store>().SetInt("frame", frame);
            Step();
        }
        EXPECT_THAT(Service<Store>().Failure(), StartsWith("Progress can't be saved: "));
        EXPECT_THAT(notices(), testing::ElementsAre(Service<Store>().Failure()));
        Service<Scene>().Clear();
        StepSeconds(20);
        EXPECT_THAT(notices(), testing::SizeIs(1)) << "it stands as long as saving fails, through a change of scene";
    }
    Step(2);
    EXPECT_THAT(notices(), testing::IsEmpty());

    Restart(options);
    EXPECT_EQ(Service<Store>().GetInt("frame"), 30);
}

TEST_F(StoreTest, ADamagedNoticeCardWhenSavesFirstFailStopsTheGameAfterWhatWasKept) {
    store.reset();
    ApplicationOptions options = DefaultOptions();
    options.saveFolder = folder;
    Restart(options);
    Service<ContentLibrary>().Supply("templates/ui/notice", R"({"behaviours": {"Canvas": {"sortingOrder": "top"}}})");
    Service<Store>().SetInt("frame", 1);
    Step();
    {
        const FullDisk fullDisk;
        for (int frame = 2; frame <= 30 && !App().HasFailed(); ++frame) {
            Service<Store>().SetInt("frame", frame);
            EXPECT_NO_THROW(Step()) << "the card's damage stays inside the frame";
        }
    }
    EXPECT_TRUE(App().HasFailed());
    EXPECT_THAT(App().FailureCause(), testing::StartsWith("templates/ui/notice.json:"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("templates/ui/notice.json:")));
    const int frames = Time::FrameCount();
    Step();
    EXPECT_EQ(Time::FrameCount(), frames) << "nothing plays on behind it";

    Restart(options);
    EXPECT_EQ(Service<Store>().GetInt("frame"), 1);
}

TEST_F(StoreTest, AStartOnAFullDiskPlaysOnAndSavesOnceThereIsRoom) {
    store->SetInt("gold", 3);
    store->Commit();
    store.reset();
    {
        const FullDisk fullDisk;
        EXPECT_THAT([&] { Store().Open(folder / "new" / "saves"); },
                    ThrowsMessage<StoreError>(HasSubstr("cannot be opened")));
        EXPECT_FALSE(fs::exists(folder / "new")) << "a refused new game leaves no folder behind";
        Reopen();
        EXPECT_EQ(store->GetInt("gold"), 3);
        store->SetInt("silver", 4);
        store->Commit();
        EXPECT_NE(store->Failure(), "");
    }
    store->Commit();
    EXPECT_EQ(store->Failure(), "");
    Reopen();
    EXPECT_EQ(store->GetInt("silver"), 4);
}

TEST_F(StoreTest, ADamagedFileOnAFullDiskIsLeftInPlaceUntilANewGameCanBeMade) {
    store.reset();
    const std::string damage = "This is a shopping list, not a database.";
    std::ofstream(folder / "save.db", std::ios::binary) << damage;
    const auto before = Files(folder);
    {
        const FullDisk fullDisk;
        EXPECT_THAT([&] { Store().Open(folder); }, ThrowsMessage<StoreError>(HasSubstr("cannot be opened")));
    }
    EXPECT_EQ(Files(folder), before) << "a refused start keeps the damaged file where the next start finds it";

    Reopen();
    EXPECT_THAT(store->Notice(), HasSubstr("save.db.damaged-1"));
    EXPECT_EQ(ReadFile(folder / "save.db.damaged-1"), damage);
}

TEST_F(StoreTest, TheLogStaysSmallWhateverIsWritten) {
    constexpr std::uintmax_t kBound = 128 * 1024;
    struct Case {
        const char* name;
        const char* made;
        bool startedOnAFullDisk;
    };
    const std::array<Case, 3> cases = {{
        {"a new file", "", false},
        {"a file of the larger pages that earlier versions of the game made, whose frames fill the log faster",
         "PRAGMA page_size = 4096; PRAGMA journal_mode = WAL; CREATE TABLE store(key TEXT PRIMARY KEY, value)", false},
        // With no room for the log's shared index, the file is held alone, and every fold is the frame's own.
        {"a file opened on a full disk, which is freed once play has begun",
         "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; CREATE TABLE store(key TEXT PRIMARY KEY, value)", true},
    }};
    for (const Case& trial : cases) {
        store.reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (*trial.made != '\0') RunSql(folder / "save.db", trial.made);
        if (trial.startedOnAFullDisk) {
            const FullDisk fullDisk;
            Reopen();
            ASSERT_FALSE(fs::exists(folder / "save.db-shm")) << trial.name;
        } else {
            Reopen();
        }
        std::uintmax_t largest = 0;
        for (int frame = 0; frame < 400; ++frame) {
            store->SetString("text" + std::to_string(frame % 4), FrameText(frame).substr(0, 6000));
            store->Commit();
            largest = std::max(largest, fs::file_size(folder / "save.db-wal"));
        }
        EXPECT_EQ(store->Failure(), "") << trial.name;
        EXPECT_LE(largest, kBound) << trial.name;
        EXPECT_LE(fs::file_size(folder / "save.db"), kBound) << trial.name;
    }
    EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(StoreTest, AFileHeldAloneIsFoundWholeAfterAKillAtAnyFrame) {
    // With no room for the log's shared index at the start, the file is held alone, as the browser always holds it.
    // Its log is folded inside the commit that filled it, and here every few frames also by a quit that plays on, or
    // by the start that finds it beside the file after a kill. The files as they stand after each commit are what a
    // kill then leaves.
    enum class Fold { InTheCommit, ByAQuit, ByTheStart };
    const std::array<std::pair<Fold, const char*>, 3> cases = {{
        {Fold::InTheCommit, "folded inside the commits alone"},
        {Fold::ByAQuit, "folded by a quit that plays on"},
        {Fold::ByTheStart, "folded by a start after a kill"},
    }};
    for (const auto& [fold, name] : cases) {
        store.reset();
        const Playtest::TemporaryFolder played;
        fs::path playing = played.Path() / "start";
        fs::create_directories(playing);
        RunSql(playing / "save.db",
               "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; CREATE TABLE store(key TEXT PRIMARY KEY, value)");
        const auto startHeldAlone = [this](const fs::path& at) {
            store.emplace();
            const FullDisk fullDisk;
            store->Open(at);
        };
        startHeldAlone(playing);
        ASSERT_FALSE(fs::exists(playing / "save.db-shm")) << name;
        const Playtest::TemporaryFolder killed;
        const auto copyFiles = [](const fs::path& from, const fs::path& to) {
            for (const char* file : {"save.db", "save.db-wal"}) {
                fs::copy_file(from / file, to / file, fs::copy_options::overwrite_existing);
            }
        };
        int begunAnew = 0;
        for (int frame = 0; frame < 24; ++frame) {
            if (frame % 5 == 4 && fold == Fold::ByAQuit) {
                ASSERT_TRUE(store->KeepAll()) << name;
            }
            if (frame % 5 == 4 && fold == Fold::ByTheStart) {
                const fs::path next = played.Path() / std::to_string(frame);
                fs::create_directories(next);
                copyFiles(playing, next);
                playing = next;
                startHeldAlone(playing);
                ASSERT_EQ(store->Notice(), "") << name << ", at frame " << frame;
            }
            const std::string before = ReadFile(playing / "save.db-wal").substr(0, 32);
            store->SetString("text", FrameText(frame));
            store->SetInt("frame", frame);
            store->Commit();
            if (ReadFile(playing / "save.db-wal").substr(0, 32) != before) ++begunAnew;
            copyFiles(playing, killed.Path());
            Store next;
            next.Open(killed.Path());
            ASSERT_EQ(next.Notice(), "") << name << ", killed after frame " << frame;
            ASSERT_EQ(next.GetInt("frame", -1), frame) << name;
            ASSERT_EQ(next.GetString("text"), FrameText(frame)) << name;
        }
        EXPECT_GT(begunAnew, 3) << name << ": the log was folded and begun anew several times";
    }
    EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(StoreTest, ALogThatCannotGrowIsFoldedBackAndTheCommitGoesThrough) {
    store->SetString("text", FrameText(1));
    Reopen();  // with a log that starts empty, as after any clean quit
    for (int frame = 0; frame < 5; ++frame) {
        store->SetInt("frame", frame);
        store->Commit();
    }
    ASSERT_LT(fs::file_size(folder / "save.db"), fs::file_size(folder / "save.db-wal"));
    const FullDisk fullDisk(fs::file_size(folder / "save.db-wal"));
    store->SetInt("frame", 8);
    store->Commit();
    EXPECT_EQ(store->Failure(), "");
    EXPECT_THAT(warnings, testing::IsEmpty());
    Reopen();
    EXPECT_EQ(store->GetInt("frame"), 8);
}

/// Commits frames of a few pages each, enough for the log to be folded more than once.
void PlayFrames(Store& store, int frames, int first = 0) {
    for (int frame = first; frame < first + frames; ++frame) {
        store.SetString("text" + std::to_string(frame % 4), FrameText(frame).substr(0, 6000));
        store.SetInt("frame", frame);
        store.Commit();
    }
}

/// Commits as frames do until saving fails no more, for at most a few seconds: where a fold waits for the disk, the
/// checkpointer's thread tries it again, and the frames go on meanwhile.
void CommitUntilSaved(Store& store) {
    for (int frame = 0; frame < 300 && (frame == 0 || !store.Failure().empty()); ++frame) {
        store.Commit();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_F(StoreTest, AFoldThatFailsIsASaveThatFailedUntilOneGoesThrough) {
    store.reset();
    SyncingDisk disk;
    Reopen();
    PlayFrames(*store, 20);
    disk.refuses = true;
    std::uintmax_t largest = 0;
    for (int frame = 20; frame < 200; ++frame) {
        PlayFrames(*store, 1, frame);
        largest = std::max(largest, fs::file_size(folder / "save.db-wal"));
    }
    EXPECT_EQ(store->Failure(), "Progress can't be saved: the disk cannot be written.");
    EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr("cannot be saved")));
    EXPECT_LE(largest, 128 * 1024) << "while folds fail, the log grows no longer than folding lets it";

    disk.refuses = false;
    CommitUntilSaved(*store);
    EXPECT_EQ(store->Failure(), "") << "the first fold that goes through ends the failure, with nothing new to write";
    store.reset();
    Reopen();
    EXPECT_EQ(store->GetInt("frame"), 199);
    store.reset();
}

TEST_F(StoreTest, ADurableCommitIsSyncedOrOwedToTheFirstFoldThatGoesThrough) {
    store.reset();
    SyncingDisk disk;
    Reopen();
    const auto syncsOfCommit = [&](int frame, bool durable) {
        const int before = disk.syncs;
        if (frame > 0) store->SetInt("frame", frame);
        if (durable) store->SyncNextCommit();
        store->Commit();
        return disk.syncs - before;
    };
    syncsOfCommit(1, false);  // which begins the log, and syncs the head that it writes
    EXPECT_EQ(syncsOfCommit(2, false), 0) << "an ordinary commit waits for no disk";
    EXPECT_EQ(syncsOfCommit(3, true), 1);

    disk.refuses = true;
    EXPECT_GT(syncsOfCommit(4, true), 0);
    EXPECT_EQ(store->Failure(), "Progress can't be saved: the disk cannot be written.");
    disk.refuses = false;
    const int before = disk.syncs;
    CommitUntilSaved(*store);
    EXPECT_GT(disk.syncs, before) << "the failure stands until a fold has synced what it owes";
    EXPECT_EQ(store->Failure(), "");
    syncsOfCommit(5, false);  // which begins the folded log again
    EXPECT_EQ(syncsOfCommit(6, false), 0);
    store.reset();
    Reopen();
    EXPECT_EQ(store->GetInt("frame"), 6);
    store.reset();
}

TEST_F(StoreTest, AFoldThatBeganBeforeARefusedDurableCommitDoesNotEndItsFailure) {
    store.reset();
    SyncingDisk disk;
    Reopen();
    // Frames until one asks the checkpointer for a fold, which ends, with the log synced, before the next commit. After
    // each frame the test waits while the disk syncs, as a slow disk may take a while. A frame whose commit made two
    // syncs itself has folded the log in the frame, where the thread fell behind: the store then has the log as long as
    // it was until the next commit, and that commit would take the thread's next fold first, before it owes anything.
    int frame = 0;
    for (bool folded = false; !folded && frame < 200; ++frame) {
        const int before = disk.syncs;
        PlayFrames(*store, 1, frame);
        const int byTheFrame = disk.syncs - before;
        int seen = -1;
        for (int wait = 0; wait < 200 && (seen != disk.syncs || disk.syncsEnded != disk.syncs); ++wait) {
            seen = disk.syncs;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        folded = byTheFrame < 2 && disk.syncs - before >= 2;
    }
    ASSERT_LT(frame, 200) << "no fold of the thread ended between two frames";

    disk.refuses = true;
    store->SetInt("won", 1);
    store->SyncNextCommit();
    store->Commit();
    EXPECT_EQ(store->Failure(), "Progress can't be saved: the disk cannot be written.")
        << "the fold that went through came before the durable commit, and synced none of it";
    disk.refuses = false;
    CommitUntilSaved(*store);
    EXPECT_EQ(store->Failure(), "");
    // The failure ends once a fold has synced the durable commit: the file holds it then, without its log.
    Playtest::TemporaryFolder copy;
    fs::copy_file(folder / "save.db", copy.Path() / "save.db");
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open((copy.Path() / "save.db").c_str(), &file), SQLITE_OK);
    sqlite3_stmt* won = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file, "SELECT value FROM store WHERE key = 'won'", -1, &won, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(won), SQLITE_ROW) << "the failure ended before the durable commit was synced";
    sqlite3_finalize(won);
    sqlite3_close(file);
    store.reset();
}

TEST_F(StoreTest, AnotherProgramsReadThatBlocksFoldingIsToldAndTheLogStaysBounded) {
    PlayFrames(*store, 3);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM store", nullptr, nullptr, nullptr), SQLITE_OK);

    std::uintmax_t largest = 0;
    for (int frame = 3; frame < 200; ++frame) {
        PlayFrames(*store, 1, frame);
        largest = std::max(largest, fs::file_size(folder / "save.db-wal"));
    }
    EXPECT_EQ(store->Failure(), "Progress can't be saved: another program is reading the save file.");
    EXPECT_LE(largest, 128 * 1024);

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    CommitUntilSaved(*store);
    EXPECT_EQ(store->Failure(), "");
    Reopen();
    EXPECT_EQ(store->GetInt("frame"), 199);
}

/// A quit has no later frame to fold the log in, and another program's read may hold the fold back, which then syncs
/// nothing: what the quit counts as kept must be synced all the same.
TEST_F(StoreTest, AQuitWhileAnotherProgramReadsSyncsWhatItKeepsOrSaysWhatIsNot) {
    store.reset();
    SyncingDisk disk;
    for (const bool refuses : {false, true}) {
        Reopen();
        store->SetString("progress", "one stage");
        ASSERT_TRUE(store->KeepAll()) << "folded back whole";
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &reader), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM store", nullptr, nullptr, nullptr), SQLITE_OK);
        store->SetString("progress", "two stages");
        store->Commit();

        const int before = disk.syncs;
        disk.refuses = refuses;
        const bool kept = store->KeepAll();
        disk.refuses = false;
        if (refuses) {
            EXPECT_FALSE(kept) << "the disk refused to keep the last commit";
            EXPECT_EQ(store->Failure(), "Progress can't be saved: the disk cannot be written.");
        } else {
            EXPECT_TRUE(kept);
            EXPECT_GT(disk.syncs, before) << "the quit counts the last commit as kept without a sync";
            EXPECT_EQ(store->KeptString("progress"), "two stages");
        }
        sqlite3_close(reader);
        store.reset();
    }
    warnings.clear();
}

/// The checkpointer's connection takes the log's write lock for a moment when it finds the log's index being written
/// as it reads it, and a loaded machine may keep it from letting go at once. Held here as long as a stalled thread
/// might, by a connection of the test's own.
TEST_F(StoreTest, ACommitWaitsForTheLogsWriteLockWhileAnotherConnectionHoldsItAMoment) {
    PlayFrames(*store, 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread letGo([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    PlayFrames(*store, 1, 3);
    letGo.join();
    sqlite3_close(other);
    EXPECT_EQ(store->Failure(), "");
    EXPECT_THAT(warnings, testing::IsEmpty());
    Reopen();
    EXPECT_EQ(store->GetInt("frame"), 3);
}

/// A new save stands without its log until the start has made it, and another program that reads it then (a backup,
/// or a look at what it holds) keeps the start from taking it for a moment, which the start waits out.
TEST_F(StoreTest, AStartWaitsForAnotherProgramsReadOfAMomentBeforeTheLogIsMade) {
    // An empty file, which the start makes its table in, and one that has its table and no log yet.
    for (const char* made : {"", "CREATE TABLE store(key TEXT PRIMARY KEY, value)"}) {
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(folder.string() + "/save.db" + suffix);
        std::ofstream(folder / "save.db").close();
        if (*made != '\0') RunSql(folder / "save.db", made);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        std::thread letGo([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        std::string refused;
        try {
            Reopen();
        } catch (const StoreError& error) {
            refused = error.what();
        }
        letGo.join();
        sqlite3_close(other);
        EXPECT_EQ(refused, "") << made;
        if (!refused.empty()) continue;
        PlayFrames(*store, 1);
        EXPECT_EQ(store->Failure(), "") << made;
        Reopen();
        EXPECT_EQ(store->GetInt("frame"), 0) << made;
    }
}

/// Every entry under the folder, a link as where it leads and a file as a digest of its bytes.
std::map<std::string, std::string> Entries(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path name = fs::relative(entry.path(), folder);
        if (entry.is_symlink()) {
            entries.emplace(name, "-> " + fs::read_symlink(entry.path()).string());
        } else if (entry.is_regular_file()) {
            entries.emplace(name, std::to_string(std::hash<std::string>()(ReadFile(entry.path()))));
        } else {
            entries.emplace(name, "folder");
        }
    }
    return entries;
}

/// A save folder on a drive that is not there yet, or a save that leads nowhere, must be there as it was when the
/// drive comes back: refused, named, and not touched.
TEST_F(StoreTest, ALinkIsRefusedWithWhereItLeadsAndLeftAsItWas) {
    store.reset();
    const fs::path absent = folder / "unmounted" / "drive";
    struct Case {
        const char* name;
        fs::path link;
        fs::path target;
        fs::path saves;
        const char* refusal;
    };
    const std::array<Case, 4> cases = {{
        {"a save folder that leads nowhere", folder / "saves", absent, folder / "saves", "which does not exist"},
        {"a folder on the way that leads nowhere", folder / "data", absent, folder / "data" / "game",
         "which does not exist"},
        {"a save that leads nowhere", folder / "saves" / "save.db", absent / "save.db", folder / "saves",
         "which does not exist"},
        {"a save that leads to a device", folder / "saves" / "save.db", "/dev/null", folder / "saves",
         "\"/dev/null\", which is not a file"},
    }};
    const bool journalWasThere = fs::exists("/dev/null-journal");
    for (const Case& trial : cases) {
        fs::remove_all(folder / "saves");
        fs::remove_all(folder / "data");
        fs::create_directories(trial.link.parent_path());
        fs::create_symlink(trial.target, trial.link);
        const auto before = Entries(folder);

        EXPECT_THAT([&] { Store().Open(trial.saves); },
                    ThrowsMessage<StoreError>(
                        AllOf(HasSubstr('"' + trial.link.string() + "\" is a link to \""), HasSubstr(trial.refusal))))
            << trial.name;
        EXPECT_EQ(Entries(folder), before) << trial.name;
    }
    EXPECT_EQ(fs::exists("/dev/null-journal"), journalWasThere) << "nothing is made beside a device";
}

/// Files that a newer version of the game, or the player, might leave, and that take no write of ours.
TEST_F(StoreTest, AFileThatRefusesWritesStopsTheOpeningAndIsLeftAsItWas) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const std::array<Case, 2> cases = {{
        {"a column that must be filled",
         "CREATE TABLE store(key TEXT PRIMARY KEY, value, added TEXT NOT NULL);"
         "INSERT INTO store VALUES('gold', 3, 'today')"},
        {"a table that takes integers only",
         "CREATE TABLE store(key TEXT PRIMARY KEY, value CHECK (typeof(value) = 'integer'));"
         "INSERT INTO store VALUES('gold', 3)"},
    }};
    for (const Case& trial : cases) {
        store.reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        RunSql(folder / "save.db", trial.sql);
        RunSql(folder / "save.db", "PRAGMA journal_mode = WAL");
        const auto before = Files(folder);

        EXPECT_THAT([&] { Store().Open(folder); }, ThrowsMessage<StoreError>(HasSubstr("cannot be opened")))
            << trial.name;
        EXPECT_EQ(Files(folder), before) << trial.name;
    }
}

TEST_F(StoreTest, AReadOnlyFileIsRefusedAndLeavesNothingToTroubleTheNextStart) {
    SavedReadOnly();
    const auto before = Files(folder);

    EXPECT_TRUE(RefusedToOrdinaryUser(folder, "read-only"));
    EXPECT_EQ(Files(folder), before);

    fs::permissions(folder / "save.db", fs::perms::all);
    EXPECT_TRUE(AsOrdinaryUser([&] {
        Store writable;
        writable.Open(folder);
        writable.SetInt("silver", 4);
        writable.Commit();
        return writable.GetInt("gold") == 3 && writable.Failure().empty();
    }));
    Reopen();
    EXPECT_EQ(store->GetInt("silver"), 4);
}

/// A refused start removes the log and index that it made, but not while another client of the file holds them: that
/// one opened the save as the start made its log, and reads it still.
TEST_F(StoreTest, ARefusedStartLeavesTheLogAndIndexThatAnotherClientHolds) {
    SavedReadOnly();
    const auto before = Files(folder);
    ASSERT_FALSE(fs::exists(folder / "save.db-wal"));
    for (const bool anotherReads : {false, true}) {
        std::array<int, 2> go{};
        std::array<int, 2> ready{};
        ASSERT_EQ(pipe(go.data()), 0);
        ASSERT_EQ(pipe(ready.data()), 0);
        char byte = 0;
        // The other client is the file's owner, who may write it, and so holds its log and index as SQLite does.
        const pid_t reader = anotherReads ? fork() : -1;
        if (reader == 0) {
            if (read(go[0], &byte, 1) != 1) _exit(1);
            sqlite3* database = nullptr;
            sqlite3_open((folder / "save.db").c_str(), &database);
            sqlite3_exec(database, "BEGIN; SELECT count(*) FROM store", nullptr, nullptr, nullptr);
            if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(1);
            _exit(0);
        }
        Disk& disk = TheDisk();
        disk.callOnMaking = anotherReads ? (folder / "save.db-wal").string() : "";
        disk.call = [&] {
            if (write(go[1], &byte, 1) != 1 || read(ready[0], &byte, 1) != 1) _exit(1);
        };
        EXPECT_TRUE(AsOrdinaryUser([&] {
            try {
                Store().Open(folder);
            } catch (const StoreError&) {
                return fs::exists(folder / "save.db-wal") == anotherReads;
            }
            return false;
        })) << anotherReads;
        disk.callOnMaking.clear();
        if (reader > 0) {
            EXPECT_TRUE(fs::exists(folder / "save.db-shm"));
            ASSERT_EQ(write(go[1], &byte, 1), 1);
            waitpid(reader, nullptr, 0);
        }
        for (const int end : {go[0], go[1], ready[0], ready[1]}) close(end);
    }
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(folder / (std::string("save.db") + suffix));
    EXPECT_EQ(Files(folder), before);
}

/// A refused start puts a log that it kept aside back only while that is still the log it moved: a file that another
/// program puts at the kept log's name meanwhile is its own, and stays there.
TEST_F(StoreTest, ARefusedStartPutsBackOnlyTheLogThatItKeptAside) {
    SavedReadOnly([this] { std::ofstream(folder / "save.db-wal", std::ios::binary) << std::string(50000, 'x'); });
    // Once the log is aside, as the start opens the file alone.
    Disk& disk = TheDisk();
    disk.callOnMaking = (folder / "save.db-wal").string();
    disk.call = [this] {
        std::ofstream(folder / "another", std::ios::binary) << "another program's";
        fs::rename(folder / "another", folder / "save.db.damaged-1-wal");
    };
    EXPECT_TRUE(RefusedToOrdinaryUser(folder, "read-only"));
    disk.callOnMaking.clear();
    EXPECT_EQ(ReadFile(folder / "save.db.damaged-1-wal"), "another program's");
    EXPECT_NE(ReadFile(folder / "save.db-wal"), "another program's");
}

TEST_F(StoreTest, AFileBesideTheSaveThatMayNotBeWrittenIsNamedWithWhy) {
    store->SetInt("gold", 3);
    store->Commit();
    // What a run that was killed leaves: the log of the last changes and its index beside the file.
    const fs::path killed = folder / "killed";
    fs::create_directory(killed);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(folder / (std::string("save.db") + suffix), killed / (std::string("save.db") + suffix));
    }
    store.reset();  // a process with threads forks no player under the thread sanitizer
    const bool asRoot = geteuid() == 0;
    const auto beside = [&](const char* what, const char* suffix) {
        return fmt::format(R"({}, "{}", )", what, (folder / "left" / (std::string("save.db") + suffix)).string());
    };
    const struct {
        const char* suffix;
        std::string named;
    } files[] = {
        {"", "the file "},
        {"-wal", beside("the log of its last changes", "-wal")},
        {"-shm", beside("the index of its log", "-shm")},
    };
    for (const auto& file : files) {
        const fs::path left = folder / "left";
        fs::remove_all(left);
        fs::copy(killed, left);
        fs::permissions(folder, fs::perms::all);
        fs::permissions(left, fs::perms::all);
        // The player's own files, but one: where the game was run as root, root's; otherwise one made read-only.
        for (const auto& entry : fs::directory_iterator(left)) {
            const bool isRefused = entry.path().filename() == std::string("save.db") + file.suffix;
            if (asRoot) {
                ASSERT_EQ(chown(entry.path().c_str(), isRefused ? 0 : 65534, isRefused ? 0 : 65534), 0);
            } else if (isRefused) {
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            }
        }
        auto before = Files(left);
        before.erase("save.db-shm");  // an index, which SQLite may mend as it reads

        const std::string why = asRoot ? "belongs to another user, root, and is read-only to you." : "is read-only.";
        EXPECT_TRUE(RefusedToOrdinaryUser(left, "save.db\" cannot be opened: " + file.named + why)) << file.suffix;
        auto after = Files(left);
        after.erase("save.db-shm");
        EXPECT_EQ(after, before) << file.suffix;
    }
}

TEST_F(StoreTest, ALogThatFindsNoRoomToBeKeptAsideSaysWhyInWords) {
    store.reset();
    const fs::path torn = TORN_LOG;
    for (const char* name : {"save.db", "save.db-wal"}) {
        fs::copy_file(torn / name, folder / name, fs::copy_options::overwrite_existing);
    }
    const auto before = Files(folder);
    {
        // Room for half the copy of the file: the copy is cut short.
        const FullDisk fullDisk(4096);
        EXPECT_THAT([&] { Store().Open(folder); },
                    ThrowsMessage<StoreError>(HasSubstr("cannot be written: a file there may not grow so large.")));
    }
    EXPECT_EQ(Files(folder), before);
}

TEST_F(StoreTest, StartingAfreshKeepsTheOldFileWholeWhereThereWasOne) {
    EXPECT_EQ(store->StartAfresh(), fs::path()) << "an empty store has nothing to keep";
    EXPECT_FALSE(fs::exists(folder / "save.db.damaged-1"));

    store->SetInt("gold", 3);
    store->Commit();
    store->SetInt("silver", 4);
    const fs::path kept = store->StartAfresh();
    EXPECT_EQ(kept, folder / "save.db.damaged-1");
    EXPECT_FALSE(store->HasKey("gold"));
    store->SetInt("level", 2);
    store->Commit();
    EXPECT_EQ(store->Failure(), "");

    Reopen();
    EXPECT_FALSE(store->HasKey("gold"));
    EXPECT_EQ(store->GetInt("level"), 2);
    store.reset();
    fs::create_directory(folder / "old");
    fs::rename(kept, folder / "old" / "save.db");
    Store old;
    old.Open(folder / "old");
    EXPECT_EQ(old.GetInt("gold"), 3);
    EXPECT_EQ(old.GetInt("silver"), 4) << "what waited for a commit is kept too";
}

TEST_F(StoreTest, StartingAfreshWithNoRoomForANewFileLeavesTheOldOneInPlace) {
    store->SetInt("gold", 3);
    store->Commit();
    {
        const FullDisk fullDisk;
        EXPECT_THROW(store->StartAfresh(), StoreError);
    }
    store.reset();
    EXPECT_FALSE(fs::exists(folder / "save.db.damaged-1"));
    Reopen();
    EXPECT_EQ(store->GetInt("gold"), 3);
}

}  // namespace
}  // namespace Engine
