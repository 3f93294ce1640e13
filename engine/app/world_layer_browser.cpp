#include "engine/app/world_layer.h"

#include <emscripten/em_asm.h>
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

// The page counts each canvas's losses as it hears of them, in `losses`.
EM_JS(int, LossesOf, (const char* canvas), {
    const element = document.getElementById(UTF8ToString(canvas));
    return element ? element.losses | 0 : 0;
});

namespace Engine {
namespace {

/// The page's canvas beneath the game's, which the page sizes on the screen as it does the game's.
constexpr const char* kCanvas = "#world";

}  // namespace

bool WorldLayer::Exists() {
    return EM_ASM_INT({ return !!document.getElementById("world"); }) != 0;
}

WorldLayer::WorldLayer() {
    if (!Exists()) return;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Only finished pictures are copied into it, and nothing shows through it.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    _interface = emscripten_webgl_get_current_context();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) return;
    if (emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS) {
        _context = context;
        return;
    }
    emscripten_webgl_destroy_context(context);
    emscripten_webgl_make_context_current(_interface);
}

WorldLayer::~WorldLayer() {
    if (_context > 0) emscripten_webgl_destroy_context(_context);
    if (_interface > 0) emscripten_webgl_make_context_current(_interface);
}

void WorldLayer::UseInterface() const {
    emscripten_webgl_make_context_current(_interface);
}

void WorldLayer::Use(Screen size) {
    emscripten_webgl_make_context_current(_context);
    if (size.width == _shown.width && size.height == _shown.height) return;
    _shown = size;
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
}

bool WorldLayer::IsLost() const {
    return _context > 0 && emscripten_is_webgl_context_lost(_context);
}

bool WorldLayer::IsInterfaceLost() const {
    return _interface > 0 && emscripten_is_webgl_context_lost(_interface);
}

int WorldLayer::Losses() const {
    return _context > 0 ? LossesOf("world") : 0;
}

int WorldLayer::InterfaceLosses() const {
    return _interface > 0 ? LossesOf("canvas") : 0;
}

}  // namespace Engine
