#pragma once

#include <cstdint>

#include "engine/app/screen.h"

namespace Engine {

/// A layer of the world's own beneath the window, where the platform has one: in the browser, a canvas under the
/// game's, with a context of its own, which the page stretches over the screen. The page's compositor stretches and
/// lays one picture over another for far less than a shader over every pixel of a dense screen costs a slow graphics
/// processor. The window owns it.
class WorldLayer {
public:
    /// Whether the platform has one, so that the window's own picture must let it show where the interface leaves it
    /// clear.
    static bool Exists();

    /// Opens it, and makes its context current, if the platform has one and it can. The window's own context must be
    /// current.
    WorldLayer();
    /// Closes it, and makes the window's context current again, as the platform's own calls expect it.
    ~WorldLayer();
    WorldLayer(const WorldLayer&) = delete;
    WorldLayer& operator=(const WorldLayer&) = delete;

    bool IsOpen() const { return _context > 0; }
    /// Makes its context current, with a picture of that many pixels.
    void Use(Screen size);
    /// Makes the window's own context current. The platform's own calls would not, as they take it to be current still.
    void UseInterface() const;

    /// Whether the driver has taken away the layer's context, or the window's, and not yet given it back.
    bool IsLost() const;
    bool IsInterfaceLost() const;
    /// How often the driver has taken each away so far, as the page counts it: a loss that is over, given back while
    /// nobody looked, is counted all the same.
    int Losses() const;
    int InterfaceLosses() const;

private:
    std::intptr_t _context = 0;
    /// The window's own, which is current when the layer opens.
    std::intptr_t _interface = 0;
    Screen _shown{0, 0};
};

}  // namespace Engine
