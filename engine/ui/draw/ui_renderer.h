#pragma once

#include <optional>

#include "engine/render/gl.h"
#include "engine/render/render_stats.h"
#include "engine/ui/draw/atlas.h"
#include "engine/ui/draw/draw_list.h"

namespace Engine {

class Camera;

/// Draws the canvases and the immediate-mode interface. Needs a current context for its whole life.
class UiRenderer {
public:
    /// Which canvases it paints: all, or those in the world alone, or those on the screen with the immediate-mode
    /// interface, where the two are drawn in contexts of their own.
    enum class Paints { All, World, Screen };

    explicit UiRenderer(Paints paints = Paints::All);

    /// Gathers one picture's triangles; without a camera, those of the screen only. It may draw icons, so it comes
    /// before the picture's framebuffer is bound.
    void Prepare(const Camera* camera);
    /// Into the bound framebuffer, which holds the depth of the scene.
    void DrawWorld(RenderStats& stats) const { Draw(_world, stats); }
    /// Into the bound framebuffer. Edges are smooth without multisampling.
    void DrawScreen(RenderStats& stats) const { Draw(_screen, stats); }

private:
    void PaintCanvases(const Camera* camera);
    void Draw(const DrawList& list, RenderStats& stats) const;
    void UseStateOf(const DrawList::Batch& batch) const;

    Gl::Program _plain;
    Gl::Program _figures;
    Gl::VertexArray _layout;
    Gl::Buffer _vertices;
    Gl::Buffer _indices{GL_ELEMENT_ARRAY_BUFFER};
    Paints _paints;
    Atlas _atlas;
    std::optional<Gl::Texture> _consoleFont;
    DrawList _world;
    DrawList _screen;
};

}  // namespace Engine
