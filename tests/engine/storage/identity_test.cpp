#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>

#include "engine/storage/sql_calls.h"
#include "engine/storage/store.h"
#include "tests/engine/storage/save_files.h"
#include "tests/engine/storage/system_calls.h"
#include "tools/playtest/temporary_folder.h"

/// Once armed, the next look at the file of that name after the database opens it fails, as where another program
/// takes the name away for a moment, or the system cannot say. The calls below stand in for the system's in this
/// program, and pass every other call on to it.
namespace {

struct LookUps {
    std::mutex mutex;
    /// The database's file that the next opening fails the look at.
    std::string armed;
    /// The file whose next look fails.
    std::string failing;
};

LookUps& TheLookUps() {
    static LookUps lookUps;
    return lookUps;
}

}  // namespace

namespace {

/// Whether the look at `path` is the one to fail.
bool Fails(const std::string& path) {
    LookUps& lookUps = TheLookUps();
    const std::lock_guard lock(lookUps.mutex);
    if (lookUps.failing.empty() || lookUps.failing != path) return false;
    lookUps.failing.clear();
    errno = EIO;
    return true;
}

}  // namespace

extern "C" int stat(const char* __restrict path, struct stat* __restrict found) noexcept {
    if (Fails(path)) return -1;
    static const auto real = reinterpret_cast<int (*)(const char*, struct stat*)>(dlsym(RTLD_NEXT, "stat"));
    return real(path, found);
}

extern "C" int fstatat(int folder, const char* __restrict path, struct stat* __restrict found, int flags) noexcept {
    if (Fails(Engine::FullPath(folder, path))) return -1;
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, struct stat*, int)>(dlsym(RTLD_NEXT, "fstatat"));
    return real(folder, path, found, flags);
}

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// While it lives, the files that SQLite opens go through it, and the opening of an armed database fails the look
/// that follows it.
class LookingDisk {
public:
    LookingDisk() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "looking disk";
        _vfs.pAppData = this;
        _vfs.xOpen = Open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~LookingDisk() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }
    LookingDisk(const LookingDisk&) = delete;
    LookingDisk& operator=(const LookingDisk&) = delete;

    /// The next opening of the database at `path` fails the look at it that follows.
    static void Arm(const fs::path& path) {
        const std::lock_guard lock(TheLookUps().mutex);
        TheLookUps().armed = path.string();
    }

private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto& disk = *static_cast<LookingDisk*>(vfs->pAppData);
        const int status = disk._real->xOpen(disk._real, name, file, flags, outFlags);
        LookUps& lookUps = TheLookUps();
        const std::lock_guard lock(lookUps.mutex);
        if (status == SQLITE_OK && name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0 && lookUps.armed == name) {
            lookUps.failing = std::exchange(lookUps.armed, {});
        }
        return status;
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
};

/// The game tells that another file was put in place of its save by which file the path leads to: where it cannot look
/// at the file that it has just opened, it must not go on with the file that it had before.
TEST(StoreIdentityTest, AFileThatCannotBeLookedAtOnceOpenedIsNotTakenForTheOneBefore) {
    const Playtest::TemporaryFolder save;
    const Playtest::TemporaryFolder other;
    const fs::path path = save.Path() / "save.db";
    SaveOnce(other.Path(), "another game's");
    const LookingDisk disk;
    std::optional<Store> store(std::in_place);
    store->Open(save.Path());
    store->SetString("progress", "one stage");
    store->Commit();
    fs::rename(other.Path() / "save.db", path);
    LookingDisk::Arm(path);
    store->SetString("progress", "two stages");
    store->Commit();
    ASSERT_THAT(store->TakeNotice(), HasSubstr("kept as \"" + (save.Path() / "save.db.other-1").string()));

    for (int frame = 0; frame < 3; ++frame) {
        store->SetInt("frame", frame);
        store->Commit();
    }
    EXPECT_EQ(store->Failure(), "");
    EXPECT_EQ(store->TakeNotice(), "") << "the game's own new file is taken for another's";
    EXPECT_FALSE(fs::exists(save.Path() / "save.db.other-2"));
    store.emplace();
    store->Open(save.Path());
    EXPECT_EQ(store->GetString("progress"), "two stages");
    EXPECT_EQ(store->GetInt("frame"), 2);
    store.reset();  // before the disk that it opens through
}

/// A save read alone, in a copy in memory, gives back all that SQLite took for it however the reading ends: memory
/// that runs out at any point of the opening and the reading leaves nothing taken.
TEST(StoreReadAloneTest, NothingStaysTakenWhereMemoryRunsOut) {
    const Playtest::TemporaryFolder save;
    SaveOnce(save.Path(), "one stage");
    const fs::path file = save.Path() / "save.db";
    ASSERT_TRUE(ReadAlone(file, [](sqlite3*) {}));
    const sqlite3_int64 before = sqlite3_memory_used();
    for (sqlite3_int64 room = 0; room < 256 * 1024; room += 512) {
        sqlite3_hard_heap_limit64(before + room);
        ReadAlone(file, [](sqlite3* database) { ReadValues(database); });
        sqlite3_hard_heap_limit64(0);
        ASSERT_EQ(sqlite3_memory_used(), before) << room << " bytes of room";
    }
}

}  // namespace
}  // namespace Engine
