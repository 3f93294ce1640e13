#pragma once

#include "engine/ui/draw/atlas.h"
#include "engine/ui/draw/draw_list.h"

/// Turns the interface's behaviours into triangles.
namespace Engine {

class Camera;
class Gui;
class Image;
class Label;

/// What painters write to.
struct Easel {
    Atlas& atlas;
    DrawList& list;
};

void PaintImage(const Image& image, Rect rect, const Sheet& sheet, Easel easel);
void PaintLabel(const Label& label, Rect rect, const Sheet& sheet, Easel easel);

void PaintScreenCanvases(Easel easel);
void PaintWorldCanvases(const Camera& camera, Easel easel);
/// The widgets of the last immediate-mode pass.
void PaintGui(const Gui& gui, DrawList& list);

/// The sheet whose units are the screen's pixels, from the bottom left.
Sheet ScreenSheet();

}  // namespace Engine
