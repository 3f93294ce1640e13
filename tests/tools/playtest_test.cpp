/*
 * Runs text commands against a game that stands in the menu and reads their answers as JSON. The
 * fixture boots first and then makes the `Commands` on that same game, so a test can send a
 * command and check its effect directly on the entities.
 */
#include <nlohmann/json.hpp>

#include "tests/support/game_test.h"
#include "tools/playtest/commands.h"

namespace {

using Json = nlohmann::ordered_json;

class PlaytestTest : public GameTest {
protected:
    PlaytestTest() {
        BootToMenu();
        commands = std::make_unique<Playtest::Commands>(Headless());
    }

    Json Run(const std::string& line) { return Json::parse(commands->Run(line)); }

    std::unique_ptr<Playtest::Commands> commands;
};

TEST_F(PlaytestTest, SetRefusesAValueNestedTooDeepAndTakesBracketsInATextAsText) {
    // 100,000 brackets go far beyond the limit of 64, and the command must answer with an error.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_EQ(Run("set Game 0 UserDataGold " + deep).value("error", ""), "the value is nested more than 64 deep");
    // Three levels may fail for another reason, but not for their depth.
    EXPECT_EQ(Run("set Game 0 UserDataGold [[[1]]]").value("error", "").find("nested"), std::string::npos);

    // The JSON text "\"[[[...\\", whose brackets are inside a text.
    const std::string text = "\"\\\"" + std::string(100, '[') + "\\\\\"";
    // These 100 brackets exceed 64 but lie within a text. The escaped quote before them must not
    // end it, nor may the escaped backslash after them hide the closing quote.
    EXPECT_FALSE(Run("set Game 0 UserDataGameLevelStartType " + text).contains("error"));
    EXPECT_EQ(User().userDataGameLevelStartType().value, "\"" + std::string(100, '[') + "\\");
    EXPECT_FALSE(Run("set Game 0 UserDataGold 7").contains("error"));
    EXPECT_EQ(User().userDataGold().value, 7);
}

TEST_F(PlaytestTest, StatsGiveTheHeapAsAPlausibleSizeOrNotAtAll) {
    Run("step 2");
    const Json heap = Run("stats")["heapKb"];
    // Where the sanitizers stand in for the allocator, its figures are none of the program's.
    constexpr double kMostKilobytes = 64.0 * 1024 * 1024;
    // The bound is 64 GiB in kilobytes, 67,108,864. Null is accepted as the answer that no figure
    // is available.
    EXPECT_TRUE(heap.is_null() || (heap.is_number_unsigned() && heap.get<double>() < kMostKilobytes)) << heap;
}

}  // namespace
