#include "engine/storage/store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/app/service.h"
#include "tests/support/engine_test.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string ReadFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

class StoreTest : public EngineTest {
protected:
    StoreTest() { Reopen(); }

    void Reopen() {
        store.emplace();
        store->Open(folder);
    }

    Playtest::TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
    std::optional<Store> store;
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

TEST_F(StoreTest, AFolderThatCannotBeWrittenIsNamed) {
    std::ofstream(folder / "file") << "precious";

    EXPECT_THAT([&] { Store().Open(folder / "file" / "saves"); },
                ThrowsMessage<StoreError>(HasSubstr("file/saves\" cannot be written")));
    EXPECT_EQ(ReadFile(folder / "file"), "precious");
}

TEST_F(StoreTest, ASecondCopyIsTurnedAwayAndTheFirstGoesOn) {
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

/// While it lives no file of this process can grow, as on a full disk.
class FullDisk {
public:
    FullDisk() : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        const rlimit none{0, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }

private:
    void (*_handler)(int);
    rlimit _limit{};
};

TEST_F(StoreTest, AFailedWriteIsReportedOnceAndTriedAgain) {
    {
        const FullDisk fullDisk;
        store->SetInt("gold", 3);
        store->Commit();
        store->SetInt("silver", 4);
        store->Commit();
    }
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("cannot be saved")));
    EXPECT_EQ(store->GetInt("gold"), 3);

    store->Commit();
    Reopen();
    EXPECT_EQ(store->GetInt("gold"), 3);
    EXPECT_EQ(store->GetInt("silver"), 4);
}

}  // namespace
}  // namespace Engine
