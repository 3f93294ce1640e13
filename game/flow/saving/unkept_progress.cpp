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
    Json kept = Json::parse(Service<Store>().KeptString(GameConfig::PlayerDataKey), nullptr, false);
    if (!kept.is_object()) kept = Json::object();
    const int keptRow = KeptMember(game, kept, GameComponentsLookup::UserDataGameLevel);
    const int keptWon = KeptMember(game, kept, GameComponentsLookup::UserDataGameLevelNumberAnalytic);
    const int row = user.userDataGameLevel().value;
    const int lost = user.userDataGameLevelNumberAnalytic().value - keptWon;
    if (lost <= 0) return fmt::format("Not kept: what was done at {} since it was last saved.", StageName(table, row));

    // The rows won follow each other, unless the table was played through meanwhile and a level drawn again.
    std::vector<std::string> stages;
    if (row == keptRow + lost) {
        for (int won = keptRow; won < row; ++won) stages.push_back(StageName(table, won));
    }
    return fmt::format("Not kept: {} won since the last save{}; the next start goes back to {}.",
                       lost == 1 ? std::string("the stage") : fmt::format("the {} stages", lost),
                       stages.empty() ? "" : fmt::format(" ({})", fmt::join(stages, ", ")), StageName(table, keptRow));
}

}  // namespace Saving
