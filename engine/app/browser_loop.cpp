#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/browser_saves.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/log.h"
#include "engine/app/player_loop.h"
#include "engine/app/screen.h"
#include "engine/app/service.h"
#include "engine/app/time.h"
#include "engine/app/window.h"
#include "engine/render/gl.h"
#include "engine/render/gl_names.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_scale.h"

// In the browser the page owns the loop: it calls us once for each picture it wants, and the pacer turns the time
// between two calls into whole frames, as the desktop's loop does with its own sleeps.

// What the page offers the loop, and what the loop tells it.
EM_JS(int, TakeFigureRequest, (), {
    const frames = Module.figureFrames | 0;
    Module.figureFrames = 0;
    return frames;
});
// Whether the stretch asked for runs within a single picture, its frames back to back, as the desktop's playtest runs
// them; otherwise each picture runs as many as the pacer gives it, with the drawing between.
EM_JS(bool, FiguresInARow, (), { return !!Module.figuresInARow; });
EM_JS(void, ReportFigures, (int frames, double meanMs, double slowestMs, int pictures),
      { Module.figures = {frames : frames, meanMs : meanMs, slowestMs : slowestMs, pictures : pictures}; });
// The game's clock, in seconds, for whoever watches the page: it stands while the game is paused.
EM_JS(void, ReportGameTime, (double seconds), { Module.gameSeconds = seconds; });
// When each scene was first shown, in milliseconds since the page was opened, for whoever times the loading.
EM_JS(void, ReportSceneShown, (const char* name), {
    Module.scenesShown = Module.scenesShown || {};
    Module.scenesShown[UTF8ToString(name)] = Module.scenesShown[UTF8ToString(name)] || performance.now();
    if (Module.onSceneShown) Module.onSceneShown(UTF8ToString(name));
});
// The page may hold the world at full resolution, as it was drawn before its scale adapted, to compare the two; it
// sees the scale that each picture used.
EM_JS(double, TakeSceneScale, (double adapted), {
    Module.sceneScale = Module.fullScene ? 1 : adapted;
    return Module.sceneScale;
});
// How long the page measured between its pictures before the game drew anything, in seconds, or 0; and the pace at
// which the world's scale judges pictures now, for whoever watches the page.
EM_JS(double, PagePictureInterval, (), { return Module.pictureInterval || 0; });
EM_JS(void, ReportPictureDue, (double seconds), { Module.pictureDue = seconds; });
// A picture that cannot be shown again, as a context that the browser gave back could not be made anew: the page
// tells the player in its own words.
EM_JS(void, ReportPictureLost, (const char* why), {
    if (Module.onPictureLost) Module.onPictureLost(UTF8ToString(why));
});
// How the game ended: with a quit, or with a start that was refused or play that could not go on, and why, in the
// words that the console has and that the desktop's box shows.
EM_JS(void, ReportEnd, (bool failed, bool inPlay, const char* why), {
    if (Module.onGameEnded) Module.onGameEnded(failed, inPlay, UTF8ToString(why));
});

namespace Engine {
namespace {

/// The mean and slowest time of the game's update (`RunFrame`) over a stretch of frames that the page asks for.
class UpdateFigures {
public:
    /// The page sets `Module.figureFrames` to the length of the stretch, which starts at its next frame. Answers how
    /// many frames this picture must run at least: the whole stretch if it runs in a row, else none.
    int Begin() {
        const int frames = TakeFigureRequest();
        if (frames <= 0) return 0;
        *this = {};
        _left = frames;
        return FiguresInARow() ? frames : 0;
    }

    /// Times one frame: `first` if it is the first after a picture.
    void Add(double milliseconds, bool first) {
        if (_left <= 0) return;
        _total += milliseconds;
        _slowest = std::max(_slowest, milliseconds);
        ++_count;
        if (first) ++_pictures;
        if (--_left > 0) return;
        ReportFigures(_count, _total / _count, _slowest, _pictures);
    }

private:
    int _left = 0;
    int _count = 0;
    /// The pictures that the stretch's frames came after.
    int _pictures = 0;
    double _total = 0;
    double _slowest = 0;
};

struct BrowserLoop {
    Application& application;
    Window& window;
    Renderer renderer;
    FramePacer pacer;
    SceneScale sceneScale;
    DisplayPace pace{Time::kFixedDeltaTime};
    UpdateFigures figures;
    BrowserSaves saves;
    std::string shownScene;
    double lastMs = emscripten_get_now();
    /// While a context of the window's is lost the game stands, as it does hidden, and nothing is drawn into it; the
    /// behaviours are not told of a pause, as the player made none.
    bool lost = false;
    /// A context came back and could not be made anew: the renderer leaves it be for as long as the page lives.
    bool lostForGood = false;
    /// The losses of the world's context and the interface's that the renderer has heard of, as the page counts them.
    int lossesSeen[2] = {};
    /// What the last picture was drawn for: the screen's size and the world's scale. Until one of them changes, a
    /// frame runs or a context is made anew, a picture would show what the last one did, and none is drawn.
    Screen drawnFor{0, 0};
    float drawnAt = 0;
    // A single frame comes before the first picture, so that something shows while the second does the loading.
    int frames = 1;
};

void Stop(BrowserLoop* loop) {
    emscripten_cancel_main_loop();
    Application& application = loop->application;
    const bool failed = application.HasFailed();
    if (!failed) application.Quit();
    loop->saves.AfterFrames();
    ReportEnd(failed, application.FailedInPlay(), application.FailureCause().c_str());
}

/// Follows the contexts that the browser takes away, as a phone's does when the page goes to the background or the
/// graphics driver resets, and gives back: what the renderer had in one is let go when it goes, and made again when it
/// comes back, and play goes on where it stood. Each is said once in the log. A layer whose context is lost is not
/// drawn, and the other is. A loss is known by the page's count of them, not by the state a picture finds: a hidden
/// page is given no pictures, and a context may be lost and given back while it is, or between two pictures, and
/// then hold none of what the renderer made in it. Answers whether a context was made anew.
bool KeepContexts(BrowserLoop& loop) {
    struct Watched {
        Renderer::Layer layer;
        bool lost;
        int losses;
        const char* name;
    };
    const Watched contexts[] = {
        {Renderer::Layer::World, loop.window.IsWorldLayerLost(), loop.window.WorldLayerLosses(), "the world's"},
        {Renderer::Layer::Interface, loop.window.IsInterfaceLost(), loop.window.InterfaceLosses(), "the interface's"},
    };
    bool remade = false;
    for (int index = 0; index < 2; ++index) {
        const Watched& each = contexts[index];
        // The page hears of a loss a moment after the context says it is lost.
        const bool lostSince = each.losses != std::exchange(loop.lossesSeen[index], each.losses);
        if ((each.lost || lostSince) && !loop.renderer.IsLost(each.layer)) {
            Log::Warning(std::string("The browser took away the graphics context of ") + each.name +
                         " picture: the game waits for it to come back");
            loop.renderer.Lose(each.layer);
        }
        if (each.lost || !loop.renderer.IsLost(each.layer) || loop.lostForGood) continue;
        try {
            loop.renderer.Remake(each.layer);
            remade = true;
            Log::Info(std::string("The graphics context of ") + each.name + " picture is back");
        } catch (const std::exception& error) {
            // A context taken away again while it was being made fails its checks as one that cannot be made does:
            // it stays lost, and is made anew when it comes back.
            const bool lostAgain = index == 0
                                       ? loop.window.IsWorldLayerLost() || loop.window.WorldLayerLosses() != each.losses
                                       : loop.window.IsInterfaceLost() || loop.window.InterfaceLosses() != each.losses;
            if (lostAgain) {
                Log::Warning(std::string("The browser took away the graphics context of ") + each.name +
                             " picture again as it came back: the game waits for it to come back");
                continue;
            }
            Log::Error(std::string("The graphics context of ") + each.name + " picture came back and could not be " +
                       "made anew: " + error.what());
            loop.lostForGood = true;
            ReportPictureLost(error.what());
        }
    }
    const bool lost = loop.renderer.IsLost(Renderer::Layer::World) || loop.renderer.IsLost(Renderer::Layer::Interface);
    if (lost != std::exchange(loop.lost, lost)) loop.application.SetPictureLost(lost);
    return remade;
}

/// Draws a picture where it would show something that the last did not: a frame ran since, the screen's size or the
/// world's scale changed, or a context was made anew. A display faster than the game offers more pictures than there
/// are frames, and each drawn for nothing would cost the graphics processor and the battery. Answers whether it drew.
bool DrawIfChanged(BrowserLoop& loop, int frames) {
    const bool remade = KeepContexts(loop);
    const auto scale = static_cast<float>(TakeSceneScale(loop.sceneScale.Value()));
    const Screen screen = Service<Screen>();
    const bool resized = screen.width != loop.drawnFor.width || screen.height != loop.drawnFor.height;
    if (frames == 0 && !remade && !resized && scale == loop.drawnAt) return false;
    loop.drawnFor = screen;
    loop.drawnAt = scale;
    Guarded([&] {
        try {
            loop.renderer.SetSceneScale(scale);
            loop.renderer.Draw(Renderer::Into::Window);
            loop.window.Swap();
        } catch (const Gl::ContextLost&) {
            // A context taken away in the middle of the picture: the next picture hears of the loss, and tells it.
        }
    });
    return true;
}

void RunPicture(void* argument) {
    auto* loop = static_cast<BrowserLoop*>(argument);
    loop->window.PumpEvents(loop->application);
    const int frames = std::max(loop->frames, loop->figures.Begin());
    for (int frame = 0; frame < frames; ++frame) {
        const double start = emscripten_get_now();
        loop->application.RunFrame();
        loop->figures.Add(emscripten_get_now() - start, frame == 0);
    }
    if (loop->application.HasFailed() || loop->application.IsQuitRequested()) return Stop(loop);
    loop->saves.AfterFrames();
    ReportGameTime(Service<Clocks>().gameTime);
    // The browser shows what was drawn when this call returns, and what was shown last while nothing is drawn.
    const bool drawn = loop->window.IsVisible() && DrawIfChanged(*loop, frames);
    if (drawn && loop->shownScene != loop->application.SceneName()) {
        loop->shownScene = loop->application.SceneName();
        ReportSceneShown(loop->shownScene.c_str());
    }
    const double now = emscripten_get_now();
    const double seconds = (now - std::exchange(loop->lastMs, now)) / 1000;
    loop->frames = loop->pacer.TakeFrames(seconds);
    // One pixel for each of the page's CSS pixels is as coarse as the world gets. The page is given a picture as
    // often as the display gives one, which may be less often than the game has frames: a phone that saves its
    // battery gives 30 a second however little is drawn, and only pictures later than that say that drawing costs.
    // It may also be more often, and only the pictures drawn say what drawing costs.
    loop->sceneScale.SetLeast(1 / loop->window.Density());
    loop->pace.AddPicture(seconds);
    if (drawn) {
        loop->sceneScale.AddPicture(seconds, loop->pace.Due());
    } else {
        loop->sceneScale.Skip(seconds);
    }
    ReportPictureDue(loop->pace.Due());
}

/// A hidden page is given no pictures, so the window would hear that it was hidden only once it is shown again, and
/// the sound would play on meanwhile. Here the pause is delivered by a frame of its own, as a minimised window's next
/// frame does on the desktop; the save is kept with it, and with it what a quit stores, as the browser may drop a
/// hidden page without ever quitting. Shown again, the game goes on from where it stood, with no frames owed for the
/// time it was away, unless a context is still lost.
EM_BOOL OnVisibilityChange(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* argument) {
    auto* loop = static_cast<BrowserLoop*>(argument);
    if (loop->application.HasFailed() || loop->application.IsQuitRequested()) return EM_FALSE;
    // The page alone pauses the game: the window's own word that it was shown comes with the next picture, and
    // decides nothing.
    loop->application.SetPaused(event->hidden);
    if (!event->hidden) {
        loop->lastMs = emscripten_get_now();
        return EM_FALSE;
    }
    loop->application.TellQuitMayCome();
    loop->window.PumpEvents(loop->application);
    loop->application.RunFrame();
    loop->saves.AfterFrames();
    ReportGameTime(Service<Clocks>().gameTime);
    return EM_FALSE;
}

}  // namespace

void RunInWindow(Application& application, Window& window) {
    // What the renderer relies on of the web runtime is checked before anything is drawn: without it, a lost context's
    // objects would be let go amiss.
    if (const std::string missing = Gl::MissingFromRuntime(); !missing.empty()) {
        Log::Error(missing);
        return ReportEnd(true, false, missing.c_str());
    }
    // The loop outlives this call: the browser calls it after `main` has been left, by an exception of the browser's
    // own. On its way out that exception runs the destructors of every frame it leaves, so whatever the loop uses
    // must live elsewhere.
    auto* loop = new BrowserLoop{.application = application, .window = window};
    window.LeavePauseToLoop();
    loop->pace.Suppose(PagePictureInterval());
    if (window.HasWorldLayer()) {
        loop->renderer.DrawInLayers({.world = [&window](Screen size) { window.UseWorldLayer(size); },
                                     .interface = [&window] { window.UseInterfaceLayer(); }});
    }
    // What the renderer makes, it makes in the contexts as they are now.
    loop->lossesSeen[0] = window.WorldLayerLosses();
    loop->lossesSeen[1] = window.InterfaceLosses();
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, OnVisibilityChange);
    emscripten_set_main_loop_arg(RunPicture, loop, 0, 1);
}

int PlayInWindow(std::unique_ptr<Application> application, std::unique_ptr<Window> window) {
    // Both are the loop's for as long as the page lives.
    RunInWindow(*application.release(), *window.release());
    return 0;
}

void TellRefusedStart(Window& /*window*/, const std::string& reason) {
    // The browser shows no box: the page says why in its own words.
    ReportEnd(true, false, reason.c_str());
}

}  // namespace Engine
