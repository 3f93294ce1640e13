/*
 * Defines the catalog for the game's own rules, with one slot for each configuration class, and
 * registers it so that content can name it. The constructor fixes the slot names that catalog
 * files use.
 */
#include "game/ads/rewards/reward_config.h"
#include "game/audio/audio_config.h"
#include "game/core/configs/configs_catalog.h"
#include "game/core/configs/debug_log_config.h"
#include "game/core/configs/game_config.h"
#include "game/flow/cursed_ground/ground_block_config.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/flow/tutorial/tutorial_config.h"

/// The configurations of the game's own rules.
class GameConfigsCatalog final : public ConfigsCatalog {
public:
    static constexpr std::string_view kTypeName = "GameConfigsCatalog";

    GameConfigsCatalog() {
        AddSlot<Core::Audio::AudioConfig>("audioConfig");
        AddSlot<GameConfig>("gameConfig");
        AddSlot<GameLevelsConfigData>("gameLevelsConfigData");
        AddSlot<DebugLogConfig>("debugLogConfig");
        AddSlot<TutorialConfig>("tutorialConfig");
        AddSlot<GroundBlockConfig>("groundBlockConfig");
        AddSlot<RewardConfig>("rewardConfig");
    }
};

// RegisterAsset sorts by base class: the catalog goes into the table of catalogs, the
// configuration into that of configurations.
const RegisterAsset<GameConfigsCatalog> kGameConfigsCatalog;
// DebugLogConfig has only a header, so it is registered here; in the header, each source file that
// includes it would add another entry.
const RegisterAsset<DebugLogConfig> kDebugLogConfig;
