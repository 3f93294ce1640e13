#pragma once

namespace Engine {

/// An OpenGL ES 3.0 context that needs no display, current on this thread for as long as it lives.
/// It has no window, so whoever draws brings a framebuffer.
class OffscreenContext {
public:
    /// Throws, saying what is missing, when the machine has no such driver.
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace Engine
