#pragma once

#include "engine/app/screen.h"

namespace Engine {

/// An OpenGL ES 3.0 context that needs no display, current on this thread for as long as it lives.
/// It has no window, so whoever draws brings a framebuffer.
class OffscreenContext {
public:
    /// Throws, saying what is missing, when the machine has no such driver.
    OffscreenContext();
    /// One that draws into a picture of its own of that size, as into a window's, where no framebuffer is bound.
    explicit OffscreenContext(Screen size);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// Makes it current on this thread, as a window's platform does to one of several contexts.
    void Use() const;

private:
    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
};

}  // namespace Engine
