/*
 * Builds the tutorial's systems in the order they run: requests and start first, then the
 * pointers, the step machine and last the conditions that feed it.
 */
#include "game/flow/tutorial/tutorial_systems.h"

#include "game/flow/tutorial/pointer_systems.h"
#include "game/flow/tutorial/step_condition_systems.h"
#include "game/flow/tutorial/step_machine_systems.h"

TutorialSystems::TutorialSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<TutorialSLoadingSuccessfulReactSystem>(game);
    // Stands before ChangeTutorialStepReactSystem, so a step written back at the start of a game
    // can be acted in the same frame.
    Add<TutorialFakeRequestReactSystem>(game);
    Add<TutorialInitializeSystem>(game);
    Add<ArrowPointerInitializeSystem>(game);
    Add<ArrowPointerLookAtTargetExecuteSystem>(game);
    Add<VerticalPointerSetOnTargetReactSystem>(game);
    Add<VerticalPointersEnableDisableExecuteSystem>(game);
    // Raising comes before acting, so a new number is acted in the frame it is set. A step that
    // completes itself while acting is raised one frame later.
    Add<IncreaseTutorialStepReactSystem>(game);
    Add<ChangeTutorialStepReactSystem>(game);

    // The conditions come after the step machine, so a step that is completed now advances in the next frame.
    Add<MoneyWasPickedUpStepSystem>(game);
    Add<FirsBuildingWasBuildStepSystem>(game);
    Add<PlayerKillAllEnemyStepSystem>(game);
    Add<PlayerCapturedFlagStepSystem>(game);
    Add<LauncherIsReadyStepSystem>(game);
    Add<NextLevelLauncherToElytraBypassStepSystem>(game);
    Add<LauncherStartStepSystem>(game);
    Add<VillagerIsAvailableStepSystem>(game);
    Add<VillagerIsFreeStepSystem>(game);
    Add<ElytraIsActiveStepSystem>(game);
    Add<ElytraIsUsedByPlayerStepSystem>(game);
    Add<ElytraBypassStepSystem>(game);
}
