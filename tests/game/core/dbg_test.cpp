/*
 * Captures log lines through a listener and checks the colour tag and level that each Dbg call
 * gives them.
 */
#include "game/core/dbg.h"

#include "engine/app/log.h"
#include "engine/app/time.h"
#include "game/core/engine_names.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::Pair;
using DbgTest = EngineTest;

TEST_F(DbgTest, ColoursEachLineAndKeepsItsLevel) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    // The listener writes to a local vector, so it is removed by its ticket before that vector
    // goes out of scope.
    const int ticket =
        Log::Received().Add([&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    Service<Clocks>().frameCount = 120;

    Dbg::Log("<b>{}</b>");
    Dbg::Log("clamped", {1.5f, -0.2f, 0.5f, 0.0f});
    // Channels are clamped, then rounded with halves going to the even number: 2.5 gives 02, while
    // 0.5 * 255 = 127.5 gives 80, which is 128.
    Dbg::Log("halfway", {2.5f / 255.0f, 0.0f, 0.0f});
    Dbg::LogWarning("careful");
    Dbg::LogError("");
    Dbg::LogFrameCount("tick");
    Log::Received().Remove(ticket);

    EXPECT_THAT(lines,
                ElementsAre(Pair(LogLevel::Info, "<color=#FFFFFF><b>{}</b></color>"),
                            Pair(LogLevel::Info, "<color=#FF0080>clamped</color>"),
                            Pair(LogLevel::Info, "<color=#020000>halfway</color>"),
                            Pair(LogLevel::Warning, "<color=#FFEB04>careful</color>"),
                            Pair(LogLevel::Error, "<color=#FF0000></color>"), Pair(LogLevel::Info, "[120]   tick")));
    TakeErrors();
}

}  // namespace
