#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Adapters {

/// The parameters of one analytics event. Each constructor builds the set of one kind of event.
struct EventGameLevelParameters {
    using Value = std::variant<int, bool, float, std::string>;
    /// Keys with their values, in the order in which they are reported.
    using Dictionary = std::vector<std::pair<std::string, Value>>;

    EventGameLevelParameters() = default;

    /// A stage ended.
    EventGameLevelParameters(int gameLevelNumber, const std::string& gameLevelName, int gameLevelCount,
                             const std::string& gameLevelDiff, int gameLevelLoop, bool gameLevelRandom,
                             const std::string& gameLevelType, const std::string& gameLevelMode,
                             const std::string& gameLevelResult, int gameLevelTime, int gameLevelProgress);

    /// A stage began.
    EventGameLevelParameters(int gameLevelNumber, const std::string& gameLevelName, int gameLevelCount,
                             const std::string& gameLevelDiff, int gameLevelLoop, bool gameLevelRandom,
                             const std::string& gameLevelType, const std::string& gameLevelMode,
                             const std::string& gameLevelStartType);

    /// The tutorial reached a step.
    explicit EventGameLevelParameters(const std::string& tutorialStepName);

    /// Something happened to an advertisement.
    EventGameLevelParameters(const std::string& adType, const std::string& placement, const std::string& result,
                             bool connection);

    /// Starting up reached a step.
    EventGameLevelParameters(const std::string& technicalFunnelStepName, bool isFirstFunnelPassage);

    /// Replaces the parameters with a default for every key, and returns them.
    Dictionary Dummy();

    /// The value under `key`; throws std::out_of_range when there is none.
    const Value& At(std::string_view key) const;

    Dictionary Parameters;
};

}  // namespace Adapters
