/*
 * Opens an EGL display and makes an OpenGL ES 3 context current without any surface. The
 * constructor throws if no display opens, no context is made or it cannot become current.
 */
#include "engine/render/offscreen_context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <array>
#include <stdexcept>

#include "engine/render/driver_leak_guard.h"

namespace Engine {
namespace {

EGLDisplay OpenDisplay() {
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return display;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return display;
    throw std::runtime_error("No EGL graphics driver was found (on Debian: libegl-mesa0 and libgl1-mesa-dri)");
}

}  // namespace

OffscreenContext::OffscreenContext() {
    [[maybe_unused]] const DriverLeakGuard guard;
    _display = OpenDisplay();
    // The bound API decides what kind of context eglCreateContext makes, so this comes first.
    eglBindAPI(EGL_OPENGL_ES_API);
    constexpr std::array<EGLint, 3> kAttributes = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    _context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes.data());
    if (_context == EGL_NO_CONTEXT) throw std::runtime_error("The graphics driver does not offer OpenGL ES 3.0");
    if (eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE) return;
    // A destructor does not run when its constructor throws, so the context has to be destroyed
    // here.
    eglDestroyContext(_display, _context);
    throw std::runtime_error("The graphics driver cannot draw without a window");
}

// The display stays open: it is the whole process's, and closing it would unload the driver under other contexts.
OffscreenContext::~OffscreenContext() {
    // Released only if it is the current one, so another context in use on this thread stays
    // current. EGL puts off destroying a context that is still current.
    if (eglGetCurrentContext() == _context) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
}

}  // namespace Engine
