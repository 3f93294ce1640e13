#pragma once

#include <functional>
#include <memory>

#include "engine/app/screen.h"
#include "engine/render/picture.h"
#include "engine/render/render_stats.h"

namespace Engine {

/// Draws the running application's scene and interface at the screen's size. Drawing changes nothing in the game.
/// It is made after a context (a `Window` or an `OffscreenContext`) and the application, and ends before both.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    enum class Into {
        /// A picture off screen, which `Capture` reads.
        Picture,
        /// The bound context's window, which shows it when it swaps.
        Window,
    };

    /// A window whose world has a layer of its own beneath the interface's, each with a context of its own, and which
    /// stretches the world's layer over the screen itself.
    struct Layers {
        /// Makes the world's context current, its layer a picture of that many pixels.
        std::function<void(Screen)> world;
        /// Makes the interface's context current, its picture the screen.
        std::function<void()> interface;
    };
    /// From now on, pictures `Into::Window` go into the two layers. The world's context is current between pictures, as
    /// it is when the renderer is made: each layer is drawn with its own context current and leaves the world's so.
    void DrawInLayers(Layers layers);

    /// A context, and everything made in it. Without layers the world's is the only one.
    enum class Layer { World, Interface };
    /// The layer's context was lost, with every object made in it: its pictures are skipped until `Remake`. What it
    /// held is let go without a call to the driver, as the context may be lost still, or given back already, empty.
    void Lose(Layer layer);
    /// The layer's context is back, empty: everything of the renderer's in it is made again, and its pictures go on.
    /// Throws if the driver cannot make it.
    void Remake(Layer layer);
    bool IsLost(Layer layer) const;

    RenderStats Draw(Into into = Into::Picture);
    /// The world of the pictures to come is drawn at this share of the screen's resolution along each side, and
    /// stretched over it; the interface is drawn at full resolution. From 1, the default, down to just above 0.
    void SetSceneScale(float share);
    /// The last picture drawn off screen, opaque.
    Picture Capture() const;
    /// Returns once the driver has finished the last picture.
    void Finish() const;

private:
    struct Parts;

    std::unique_ptr<Parts> _parts;
};

}  // namespace Engine
