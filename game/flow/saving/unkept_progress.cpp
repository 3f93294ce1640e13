#include "game/flow/saving/unkept_progress.h"

#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "game/core/configs/game_config.h"
#include "game/flow/levels/game_levels_config.h"

namespace Saving {
namespace {

using Json = nlohmann::json;

/// The stage of that row as the player knows it.
std::string StageName(const GameLevelsConfigData& table, int row) {
    if (row < 0 || row >= table.RowCount()) return "the first stage";
    const LevelInfo& info = table.Row(row);
    return fmt::format("level {} stage {}", info.LevelNumber + 1, info.StageNumber + 1);
}

/// The member of that component in the kept text, or 0.
int KeptMember(const GameContext& game, const Json& kept, int component) {
    const auto member = kept.find(game.componentTypes()[component].fullName);
    return member != kept.end() && member->is_number_integer() ? member->get<int>() : 0;
}

}  // namespace

std::string NameUnkeptProgress(GameContext& game) {
    const GameEntity& user = *game.userDataEntity();
    const auto& table = ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>();
    const Store& store = Service<Store>();
    // What the next start finds: where it finds no progress, it begins a new game.
    Json kept = Json::parse(store.KeptString(GameConfig::PlayerDataKey), nullptr, false);
    const bool found = kept.is_object();
    if (!found) kept = Json::object();
    const int keptRow = KeptMember(game, kept, GameComponentsLookup::UserDataGameLevel);
    const int keptWon = KeptMember(game, kept, GameComponentsLookup::UserDataGameLevelNumberAnalytic);
    const int row = user.userDataGameLevel().value;
    const int lost = user.userDataGameLevelNumberAnalytic().value - keptWon;
    const std::string next = found ? fmt::format("the next start goes back to {}", StageName(table, keptRow))
                                   : std::string("the next start begins a new game");
    if (lost <= 0) {
        return found ? fmt::format("Not kept: what was done at {} since it was last saved.", StageName(table, row))
                     : fmt::format("Not kept: what was done at {}; {}.", StageName(table, row), next);
    }

    // The rows won follow each other, unless the table was played through meanwhile and a level drawn again.
    std::vector<std::string> stages;
    if (row == keptRow + lost) {
        for (int won = keptRow; won < row; ++won) stages.push_back(StageName(table, won));
    }
    // Where the save was taken away in play, the next start finds another one, or none, and not the last save.
    return fmt::format("Not kept: {} won{}{}; {}.",
                       lost == 1 ? std::string("the stage") : fmt::format("the {} stages", lost),
                       store.Displacement().empty() ? " since the last save" : "",
                       stages.empty() ? "" : fmt::format(" ({})", fmt::join(stages, ", ")), next);
}

}  // namespace Saving
