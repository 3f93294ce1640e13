/*
 * Boots the game from its first scene: the loading text starts to animate, and a frame later the
 * stage bundle is opened and shared as a service before the main scene is requested.
 */
#include "game/flow/preview_scene.h"

#include "engine/app/application.h"
#include "engine/app/scheduler.h"
#include "game/ui/loading_dots.h"

const RegisterBehaviour<PreviewScene> kPreviewScene("PreviewScene");

// Throws until OpenBundleAndLoadMain has provided the bundle, so callers must run after it.
const Bundle& PreviewScene::MyLoadedAssetBundle() {
    const Bundle* bundle = FindService<Bundle>();
    if (!bundle) throw std::logic_error("The level bundle has not been opened");
    return *bundle;
}

void PreviewScene::Describe(Fields& fields) {
    fields.Add("loadingText", loadingText).Required();
}

void PreviewScene::Start() {
    SequenceAnimation();
    Service<Scheduler>().NextFrame(OpenBundleAndLoadMain);
}

void PreviewScene::SequenceAnimation() {
    // Built once and kept, so a further call only restarts it.
    if (!_sequence) _sequence = AnimateLoadingDots(*loadingText);
    _sequence.Restart();
}

void PreviewScene::OpenBundleAndLoadMain() {
    Application& application = Application::Current();
    try {
        ProvideService(std::make_unique<Bundle>(kLevelBundle));
    } catch (const ContentError& error) {
        // Leaves before the load request, so Main is not loaded without its bundle.
        return application.FailStart(error.what());
    }
    Dbg::LogGreen("start LoadSceneAsync");
    application.LoadSceneAsync("Main", [] {
        Tweens::KillAll();
        Dbg::LogGreen("complete LoadSceneAsync");
    });
}
