/*
 * Builds the list of systems that drive the units, and the order of the calls is the order in
 * which they take their turn in a frame. A shared block goes first, followed by the wait points
 * and the spawn timer, the villagers, the dragon, the bots and the enemies, with path finding at
 * the end. The constructors only hand each system the context, UI or config it takes, and the
 * rules themselves live in the systems. Moving a line can therefore delay an effect by a frame.
 */
#include "game/units/units_systems.h"

#include "game/console/cheats/fake_invulnerability_system.h"
#include "game/units/bots/bot_systems.h"
#include "game/units/bots/spawn_systems.h"
#include "game/units/combat/attack_systems.h"
#include "game/units/combat/battle_systems.h"
#include "game/units/combat/hit_systems.h"
#include "game/units/combat/life_systems.h"
#include "game/units/create_unit_system.h"
#include "game/units/dragon/dragon_systems.h"
#include "game/units/face_camera_system.h"
#include "game/units/movement/path_systems.h"
#include "game/units/movement/velocity_systems.h"
#include "game/units/targets/search_ticks_system.h"
#include "game/units/targets/target_systems.h"
#include "game/units/villagers/villager_systems.h"

namespace {

/// What holds for every unit, the hero included.
class CommonSystems final : public Systems {
public:
    CommonSystems(GameContext& game, UiContext& ui, const GameConfig& config) {
        Add<CreateUnitReactSystem>(game);
        Add<VelocityMeasureByAiPathSystem>(game);
        Add<VelocityMeasureByRichAiPathSystem>(game);
        Add<AliveSystem>(game);  // before the hits, so a lethal hit kills in the next frame
        Add<CompletelyHealthySystem>(game);
        Add<DeathSystem>(game);
        Add<DeathReactSystem>(game);
        Add<CorpseSinkingStartSystem>(game);
        Add<CorpseSinkingProcessSystem>(game);
        // Stands ahead of the observers and of the battle start and end below, so a count it
        // changes is there for whatever runs later in the same frame.
        Add<AliveUnitsCounterSystem>(game);
        Add<AliveBotsObserverSystem>(game);
        Add<AliveEnemyObserverSystem>(game);
        Add<AliveEnemiesObserverSystem>(game);
        Add<SearchTargetsUpdateSystem>(game);
        Add<AttackSystems>(game, config);
        Add<HitReactSystem>(game);
        Add<HitHighlightSystem>(game);
        Add<BattleStartSystem>(game, ui);
        Add<BattleEndSystem>(game, ui);
        Add<FakeInvulnerabilitySystem>(game);
    }
};

}  // namespace

UnitsSystems::UnitsSystems(Contexts& contexts, const GameConfig& config) {
    GameContext& game = contexts.game;
    // Goes in as one entry, so the whole shared block has its turn before any system added below.
    Add<CommonSystems>(game, contexts.ui, config);
    Add<StartCheckBotWaitPointAfterLevelUp>(game);
    Add<ClearAllWaitPointReactiveSystem>(game);
    Add<GolemWaitPointClearReactiveSystem>(game);
    Add<StartTimerForSpawnBotReactiveSystem>(game);
    Add<CheckEmptyBotWaitPointReactiveSystem>(game);
    Add<BotSpawnTimerExecuteSystem>(game, config);
    Add<VillagerSystems>(game);
    Add<BuffImageRotateExecuteSystem>(game);
    Add<DragonSystems>(game, config);
    Add<BotSystems>(game);
    Add<EnemySystems>(game);
    Add<AiPathfindingSystems>(game);  // last, so that every order given in a frame reaches its agent in that frame
}
