/*
 * Builds the tree of systems in two constructors, where the order of the Add calls sets the order
 * of work within a frame. The root adds the services first, from data storage to analytics, then
 * GameSystems with the gameplay features, and last the event and cleanup systems of the contexts.
 * GameCore constructs the root in Awake and runs its passes from Start, Update and OnDestroy. On
 * the way, GameSystems may empty the saved store, so that the systems it adds afterwards are
 * constructed over a store that carries a version.
 */
#include "game/core/game_core_systems.h"

#include "engine/app/notice.h"
#include "engine/app/quoted.h"
#include "engine/storage/store.h"
#include "game/ads/interstitials/interstitial_systems.h"
#include "game/ads/rewards/reward_systems.h"
#include "game/ads/service/advertisements_systems.h"
#include "game/analytics/analytic_systems.h"
#include "game/audio/audio_systems.h"
#include "game/buildings/armoury/armoury_systems.h"
#include "game/buildings/base/base_systems.h"
#include "game/buildings/general/general_systems.h"
#include "game/buildings/hero_upgrade/player_upgrade_building_systems.h"
#include "game/buildings/showcase/future_state_systems.h"
#include "game/buildings/spawning/bot_spawn_building_systems.h"
#include "game/buildings/spawning/golem_building_systems.h"
#include "game/buildings/upgrades/upgrade_building_systems.h"
#include "game/buildings/wait_areas/bot_wait_area_systems.h"
#include "game/buildings/wait_areas/golem_wait_area_systems.h"
#include "game/core/configs/debug_log_config.h"
#include "game/core/configs/game_config.h"
#include "game/core/store_keys.h"
#include "game/economy/chests/help_with_gold_for_user_reactive_systems.h"
#include "game/economy/coins/money_systems.h"
#include "game/economy/convertor/convertor_systems.h"
#include "game/economy/spending/spend_money_systems.h"
#include "game/economy/storage/storage_systems.h"
#include "game/flow/levels/game_levels_systems.h"
#include "game/flow/saving/save_systems.h"
#include "game/flow/states/application_state_transition_systems.h"
#include "game/flow/storage/data_storage_group_systems.h"
#include "game/flow/tutorial/tutorial_config.h"
#include "game/flow/tutorial/tutorial_systems.h"
#include "game/flow/user_data/user_data_systems.h"
#include "game/mechanics/flight/elytra_wings_systems.h"
#include "game/mechanics/launcher/launcher_systems.h"
#include "game/mechanics/warden/warden_dungeon_reactive_systems.h"
#include "game/mechanics/warden/warden_systems.h"
#include "game/mechanics/winner_flag/winner_flag_systems.h"
#include "game/player/camera/game_camera_systems.h"
#include "game/player/hero/player_systems.h"
#include "game/player/input/input_group_systems.h"
#include "game/ui/feedback/feedbacks_systems.h"
#include "game/ui/ui_systems.h"
#include "game/units/projectiles/projectile_systems.h"
#include "game/units/units_systems.h"

namespace {

/// A store that does not say which version wrote it is emptied. What it held is kept aside first, where it held
/// anything, since it may be someone's game.
void EmptyStoreWithoutVersion() {
    Store& store = Service<Store>();
    // Any text at all counts as a version here; it is not compared with the current one, so a
    // store written under another version is left alone.
    if (!store.GetString(StoreKeys::kVersion).empty()) return;
    const std::filesystem::path kept = store.StartAfresh();
    // The version must be written after StartAfresh, since an entry made before it would go with
    // the old contents. Once it is there, the next check returns at the top and the new game is
    // kept.
    store.SetString(StoreKeys::kVersion, "v.1.0");
    if (kept.empty()) return;
    // The first gap is for where the file lies, the second for its name. The log leaves the first
    // empty and gives the whole path; the notice reads "is kept beside it as" and gives the file
    // name alone, which is enough for a player.
    constexpr const char* kTold =
        "The saved game does not say which version made it, so a new one begins. The old file is kept {}as {}.";
    Log::Warning(fmt::format(kTold, "", Engine::Quoted(kept.string())));
    ShowNotice(fmt::format(kTold, "beside it ", Engine::Quoted(kept.filename().string())));
}

}  // namespace

Core::GameCoreSystems::GameCoreSystems(Contexts& contexts) {
    // Both configs come from the catalogs, so GameCore::Awake has to call LoadCatalogs before it
    // constructs this object.
    const auto& gameConfig = ConfigsCatalogsManager::GetConfig<GameConfig>();
    const auto& debugLogConfig = ConfigsCatalogsManager::GetConfig<DebugLogConfig>();

    Add<DataStorage::DataStorageGroupSystems>(contexts.game, debugLogConfig);
    Add<Input::InputGroupSystems>(contexts);
    Add<Audio::AudioSystems>(contexts);
    Add<UserData::UserDataSystems>(contexts.game, contexts.state);
    Add<ApplicationStates::ApplicationStateTransitionSystems>(contexts.game, contexts.level, contexts.state);
    Add<Advertisement::AdvertisementsSystems>(contexts.adv);
    Add<Analytics::AnalyticSystems>(contexts.analytic, contexts.game, contexts.state, contexts.ui);
    Add<GameSystems>(contexts, gameConfig);

    // These follow the gameplay so that event systems can react to a change in the frame that made
    // it. Moved above GameSystems, they would see it one frame later.
    Add<AdvEventSystems>(contexts);
    Add<AdvCleanupSystems>(contexts);
    Add<AnalyticEventSystems>(contexts);
    Add<AnalyticCleanupSystems>(contexts);
    Add<GameEventSystems>(contexts);
    Add<GameCleanupSystems>(contexts);
    Add<InputCleanupSystems>(contexts);
    Add<InputEventSystems>(contexts);
    Add<StateEventSystems>(contexts);
    Add<StateCleanupSystems>(contexts);
    Add<UiEventSystems>(contexts);
    Add<UiCleanupSystems>(contexts);
}

GameSystems::GameSystems(Contexts& contexts, const GameConfig& gameConfig) {
    // With the tutorial skipped, its systems are not in the tree at all, so no other system may
    // count on them having run. When present, they come before the rest of the gameplay.
    if (!ConfigsCatalogsManager::GetConfig<TutorialConfig>().SkipTutorial()) Add<TutorialSystems>(contexts);
    // This runs during construction, ahead of the Initialize pass. A constructor placed above this
    // call would still see the old store, so systems that read saved values belong below it.
    EmptyStoreWithoutVersion();

    Add<SaveSystems>(contexts);
    Add<MoneySystems>(contexts.game, contexts.state, gameConfig);
    Add<BaseSystems>(contexts);
    Add<StorageSystems>(contexts);
    Add<ElytraWingsSystems>(contexts);
    Add<BotSpawnBuildingSystems>(contexts);
    Add<PlayerUpgradeBuildingSystems>(contexts);
    Add<SpendMoneySystems>(contexts);
    Add<UpgradeBuildingSystems>(contexts);
    Add<GolemBuildingSystems>(contexts);
    Add<BotWaitAreaSystems>(contexts);
    Add<GolemWaitAreaSystems>(contexts);
    Add<GeneralSystems>(contexts);
    Add<ArmourySystems>(contexts);
    Add<WinnerFlagSystems>(contexts);
    Add<ConvertorSystems>(contexts);
    Add<WardenDungeonReactiveSystems>(contexts);
    Add<HelpWithGoldForUserReactiveSystems>(contexts);
    Add<LauncherSystems>(contexts);
    Add<WardenSystems>(contexts);
    Add<FutureStateSystems>(contexts);
    Add<PlayerSystems>(contexts.game, contexts.input, contexts.state, gameConfig, contexts.adv);
    Add<UnitsSystems>(contexts, gameConfig);
    Add<ProjectileSystems>(contexts.game);
    Add<FeedbacksSystems>(contexts.game, contexts.ui);
    Add<UI::UISystems>(contexts.game, contexts.state, contexts.ui, contexts.adv);
    Add<RewardSystems>(contexts);
    Add<InterstitialSystems>(contexts);
    Add<GameCamera::GameCameraSystems>(contexts.game);
    // As the last gameplay feature, this sees what the others did in the same frame, while they
    // see its changes in the next.
    Add<GameLevelsSystems>(contexts.game);
}
