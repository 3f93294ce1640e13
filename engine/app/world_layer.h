#pragma once

#include "engine/app/screen.h"

namespace Engine {

/// A layer of the world's own beneath the window, where the platform has one: in the browser, a canvas under the
/// game's, with a context of its own, which the page stretches over the screen. The page's compositor stretches and
/// lays one picture over another for far less than a shader over every pixel of a dense screen costs a slow graphics
/// processor.
namespace WorldLayer {

/// Whether the platform has one, so that the window's own picture must let it show where the interface leaves it clear.
bool Exists();
/// Opens it, and makes its context current; answers whether it could. The window's own context must be current.
bool Open();
/// Closes it, and makes the window's context current again, as the platform's own calls expect it.
void Close();
/// Makes its context current, with a picture of that many pixels.
void Use(Screen size);
/// Makes the window's own context current. The platform's own calls would not, as they take it to be current still.
void UseInterface();

}  // namespace WorldLayer
}  // namespace Engine
