#include "engine/app/player_loop.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

/// A child that has ended but is not reaped yet keeps its number for now; the system gives it to another once it is,
/// so the signal that ends a box must pass it over.
TEST(RunningChildrenTest, AreThoseThatRunAndNotThoseThatEndedUnreaped) {
    const pid_t running = fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        pause();
        _exit(0);
    }
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    // Until the ended one shows as such.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(ended), &info, WEXITED | WNOWAIT), 0);

    const std::set<pid_t> children = RunningChildren();
    EXPECT_TRUE(children.contains(running));
    EXPECT_FALSE(children.contains(ended));

    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    waitpid(ended, nullptr, 0);
}

}  // namespace
}  // namespace Engine
