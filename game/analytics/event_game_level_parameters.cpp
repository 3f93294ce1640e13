/*
 * Builds the ordered lists of keys and values that analytics events carry. Each constructor with
 * arguments fixes the keys of one kind of event, and the two for levels start from the same eight
 * entries. Dummy fills an object with defaults and At looks one up by key; the level systems use
 * this pair for values that the player's progress does not supply.
 */
#include "game/analytics/event_game_level_parameters.h"

#include <stdexcept>

namespace Adapters {
namespace {

using Dictionary = EventGameLevelParameters::Dictionary;

/// What every report about a stage begins with.
Dictionary DescribeLevel(int number, const std::string& name, int count, const std::string& difficulty, int loop,
                         bool random, const std::string& type, const std::string& mode) {
    return {{"level_number", number}, {"level_name", name},     {"level_count", count}, {"level_diff", difficulty},
            {"level_loop", loop},     {"level_random", random}, {"level_type", type},   {"game_mode", mode}};
}

}  // namespace

// The constructors with arguments take 11, 9, 1, 4 and 2 of them, so the braced lists of the
// senders select one by count alone: eight shared values with result, time and progress make 11,
// and with a start type 9.
EventGameLevelParameters::EventGameLevelParameters(int gameLevelNumber, const std::string& gameLevelName,
                                                   int gameLevelCount, const std::string& gameLevelDiff,
                                                   int gameLevelLoop, bool gameLevelRandom,
                                                   const std::string& gameLevelType, const std::string& gameLevelMode,
                                                   const std::string& gameLevelResult, int gameLevelTime,
                                                   int gameLevelProgress)
    : Parameters(DescribeLevel(gameLevelNumber, gameLevelName, gameLevelCount, gameLevelDiff, gameLevelLoop,
                               gameLevelRandom, gameLevelType, gameLevelMode)) {
    // Appended after the shared eight, so these are always the ninth to eleventh entries.
    Parameters.emplace_back("result", gameLevelResult);
    Parameters.emplace_back("time", gameLevelTime);
    Parameters.emplace_back("progress", gameLevelProgress);
}

EventGameLevelParameters::EventGameLevelParameters(int gameLevelNumber, const std::string& gameLevelName,
                                                   int gameLevelCount, const std::string& gameLevelDiff,
                                                   int gameLevelLoop, bool gameLevelRandom,
                                                   const std::string& gameLevelType, const std::string& gameLevelMode,
                                                   const std::string& gameLevelStartType)
    : Parameters(DescribeLevel(gameLevelNumber, gameLevelName, gameLevelCount, gameLevelDiff, gameLevelLoop,
                               gameLevelRandom, gameLevelType, gameLevelMode)) {
    Parameters.emplace_back("start_type", gameLevelStartType);
}

EventGameLevelParameters::EventGameLevelParameters(const std::string& tutorialStepName)
    : Parameters{{"step_name", tutorialStepName}} {}

// Serves the available, started and watched reports alike. Within one series only the result
// changes between them.
EventGameLevelParameters::EventGameLevelParameters(const std::string& adType, const std::string& placement,
                                                   const std::string& result, bool connection)
    : Parameters{{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", connection}} {}

// Shares the key "step_name" with the tutorial event; "first_start" is what sets this list apart.
EventGameLevelParameters::EventGameLevelParameters(const std::string& technicalFunnelStepName,
                                                   bool isFirstFunnelPassage)
    : Parameters{{"step_name", technicalFunnelStepName}, {"first_start", isFirstFunnelPassage}} {}

Dictionary EventGameLevelParameters::Dummy() {
    // Assigning drops the earlier entries, so a second call leaves no duplicate keys. The
    // difficulty, type and mode given here also reach real level reports, so changing them changes
    // what is sent.
    Parameters = DescribeLevel(1, "defaultLevelName", 0, "normal", 1, false, "normal", "classic");
    // The literals are held as std::string, not bool, because the variant refuses a
    // pointer-to-bool conversion. Progress is a float here but an int in a finish report, so
    // std::get needs the matching type.
    Parameters.insert(Parameters.end(), {
                                            {"result", "win"},
                                            {"time", 0},
                                            {"progress", 100.0f},
                                            {"continue", 0},
                                            {"tutorial_step", "01_defaultStep"},
                                            {"technical_step", "01_defaultStep"},
                                            {"first_start", true},
                                            {"level_start_type", "default"},
                                        });
    return Parameters;
}

const EventGameLevelParameters::Value& EventGameLevelParameters::At(std::string_view key) const {
    // Scans in list order, so the first of two equal keys would win. The returned reference lasts
    // only until the list is changed.
    for (const auto& [name, value] : Parameters) {
        if (name == key) return value;
    }
    throw std::out_of_range("The event has no parameter \"" + std::string(key) + "\".");
}

}  // namespace Adapters
