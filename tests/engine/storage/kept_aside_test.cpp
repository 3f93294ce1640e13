#include <dlfcn.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/storage/store.h"
#include "tests/engine/storage/save_files.h"
#include "tools/playtest/temporary_folder.h"

/// A folder that takes no second name for a file, as FAT and some network folders do, and a record of what reached the
/// disk for good and which names moved, in their order. The calls below stand in for the system's in this program, and
/// pass every call on to it.
namespace {

struct Disk {
    std::atomic<bool> refusesLinks = false;
    std::atomic<bool> records = false;
    std::mutex mutex;
    std::vector<std::string> events;

    void Record(std::string event) {
        if (!records) return;
        const std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
};

Disk& TheDisk() {
    static Disk disk;
    return disk;
}

template <class Call>
Call Real(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

std::string PathOf(int descriptor) {
    std::array<char, 4096> path{};
    const ssize_t length = readlink(fmt::format("/proc/self/fd/{}", descriptor).c_str(), path.data(), path.size());
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

extern "C" int link(const char* from, const char* to) {
    if (TheDisk().refusesLinks) {
        errno = EPERM;
        return -1;
    }
    static const auto real = Real<int (*)(const char*, const char*)>("link");
    return real(from, to);
}

extern "C" int fsync(int descriptor) {
    TheDisk().Record("synced " + PathOf(descriptor));
    static const auto real = Real<int (*)(int)>("fsync");
    return real(descriptor);
}

extern "C" int fdatasync(int descriptor) {
    TheDisk().Record("synced " + PathOf(descriptor));
    static const auto real = Real<int (*)(int)>("fdatasync");
    return real(descriptor);
}

extern "C" int rename(const char* from, const char* to) {
    TheDisk().Record(fmt::format("renamed to {}", to));
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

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
    store.reset();
    Store copy;
    fs::rename(kept, other.Path() / "save.db");
    copy.Open(other.Path());
    EXPECT_EQ(copy.GetString("progress"), "other");
}

}  // namespace
}  // namespace Engine
