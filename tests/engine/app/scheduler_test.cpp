/*
 * Queues callbacks for the next frame, steps the game and checks what an exception in one of them
 * does. A std::runtime_error is logged and the callbacks after it still run, while a ContentError
 * ends the game and keeps the rest from running. Both tests read the log through TakeErrors.
 */
#include "engine/app/scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/time.h"
#include "engine/content/content_node.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, ACallbacksFaultIsLoggedAndTheOthersRunOn) {
    std::vector<int> ran;
    Service<Scheduler>().NextFrame([&] { ran.push_back(1); });
    Service<Scheduler>().NextFrame([] { throw std::runtime_error("a passing fault"); });
    Service<Scheduler>().NextFrame([&] { ran.push_back(3); });
    Step();
    EXPECT_THAT(ran, ElementsAre(1, 3));
    EXPECT_THAT(TakeErrors(), ElementsAre("a passing fault"));
    EXPECT_FALSE(App().HasFailed());
}

TEST_F(SchedulerTest, ContentThatFailsInACallbackStopsTheGameAsAStagesDoes) {
    std::vector<int> ran;
    Service<Scheduler>().NextFrame([] { throw ContentError("templates/card.json: children: must be a list"); });
    Service<Scheduler>().NextFrame([&] { ran.push_back(2); });
    // Taken before the failing step, so the comparison at the end shows that neither that step nor
    // the one after it counts as a frame.
    const int frames = Time::FrameCount();
    Step();
    EXPECT_TRUE(App().HasFailed());
    EXPECT_EQ(App().FailureCause(), "templates/card.json: children: must be a list");
    EXPECT_THAT(TakeErrors(), ElementsAre("templates/card.json: children: must be a list"));
    // The second callback was queued before the step, so only the failure can have kept it from
    // running.
    EXPECT_THAT(ran, testing::IsEmpty()) << "nothing runs after it";
    Step();
    EXPECT_EQ(Time::FrameCount(), frames);
}

}  // namespace
}  // namespace Engine
