#include "engine/app/world_layer.h"

#include <emscripten/em_asm.h>
#include <emscripten/html5.h>

namespace Engine::WorldLayer {
namespace {

/// The page's canvas beneath the game's, which the page sizes on the screen as it does the game's.
constexpr const char* kCanvas = "#world";

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
/// The window's own, which is current when the layer opens.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE interface = 0;
Screen shown{0, 0};

}  // namespace

bool Exists() {
    return EM_ASM_INT({ return !!document.getElementById("world"); }) != 0;
}

bool Open() {
    if (!Exists()) return false;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Only finished pictures are copied into it, and nothing shows through it.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    interface = emscripten_webgl_get_current_context();
    context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) return false;
    shown = {0, 0};
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void Close() {
    if (context > 0) emscripten_webgl_destroy_context(context);
    context = 0;
    if (interface > 0) emscripten_webgl_make_context_current(interface);
}

void UseInterface() {
    emscripten_webgl_make_context_current(interface);
}

void Use(Screen size) {
    emscripten_webgl_make_context_current(context);
    if (size.width == shown.width && size.height == shown.height) return;
    shown = size;
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
}

}  // namespace Engine::WorldLayer
