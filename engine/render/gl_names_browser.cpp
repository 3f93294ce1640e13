#include <emscripten.h>

#include "engine/render/gl_names.h"

#include <string>

// What this file uses of the web runtime's graphics library beyond its public calls: the tables of the objects that
// it names, the function that gives a new name (`GL.getNewId`), which it replaces, and the bindings that each context
// keeps a copy of. They are the library's own, which may change with any release, so the line below names the release
// they were read from: the build stops when the compiler is of another, until they have been checked against it and
// the line changed with them, and the start checks that they are there.
// gl names: {"emscripten": "3.1.6"}
//
// The runtime's tables of the objects that it has named, in the order of `Gl::Kind`. An object is let go as the
// runtime's own deletes let it go, less the call to its context: its name is cleared on it, and its place emptied, and
// the copies of the bindings that each context keeps forget it, as a name given again would be taken for it.
//
// The runtime names every object anew from one count, and lengthens a table to the name that it gives, so the
// places emptied would stay empty, and each loss, whose objects are all made again, would lengthen every table for
// good. From the first loss on, an object takes the first empty place of its table instead, as a driver gives a
// deleted name again: a table names each kind apart, so a name given in one may stand in another.
EM_JS(void, ForgetInTable, (int kind, GLuint name), {
    const table = [ GL.programs, GL.buffers, GL.vaos, GL.textures, GL.framebuffers, GL.renderbuffers ][kind];
    const object = table[name];
    if (!object) return;
    object.name = 0;
    table[name] = null;
    const copies = [
        "currentArrayBufferBinding", "currentElementArrayBufferBinding", "currentPixelPackBufferBinding",
        "currentPixelUnpackBufferBinding"
    ];
    for (const context of GL.contexts) {
        const bound = context && context.GLctx;
        if (!bound) continue;
        if (kind == 0 && bound.currentProgram == object) bound.currentProgram = null;
        if (kind != 1) continue;
        for (const copy of copies) {
            if (bound[copy] == name) bound[copy] = 0;
        }
    }
    if (GL.namesGivenAgain) return;
    GL.namesGivenAgain = true;
    const reused =
        new Set([ GL.programs, GL.buffers, GL.vaos, GL.textures, GL.framebuffers, GL.renderbuffers, GL.shaders ]);
    const newName = GL.getNewId;
    GL.getNewId = function(named) {
        if (reused.has(named)) {
            for (let free = 1; free < named.length; ++free) {
                if (!named[free]) return free;
            }
        }
        return newName(named);
    };
});

EM_JS(bool, CurrentContextLost, (), { return !!GL.currentContext && GL.currentContext.GLctx.isContextLost(); });

EM_JS(bool, RuntimeHasNames, (), {
    const tables = [ GL.programs, GL.buffers, GL.vaos, GL.textures, GL.framebuffers, GL.renderbuffers, GL.shaders ];
    return typeof GL.getNewId == "function" && Array.isArray(GL.contexts) && tables.every(Array.isArray);
});

namespace Engine::Gl {

void ForgetName(Kind kind, GLuint name) {
    ForgetInTable(static_cast<int>(kind), name);
}

bool IsLost() {
    return CurrentContextLost();
}

std::string MissingFromRuntime() {
    if (RuntimeHasNames()) return {};
    return "This build's web runtime lacks the graphics tables that the game keeps its names in (GL.getNewId and the "
           "tables of objects): it is of another release than the one that the game was written for.";
}

}  // namespace Engine::Gl
