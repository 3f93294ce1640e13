#include <emscripten.h>

#include "engine/render/gl_names.h"

// The runtime's tables of the objects that it has named, in the order of `Gl::Kind`. An object is let go as the
// runtime's own deletes let it go, less the call to its context: its name is cleared on it, and its place emptied.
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

namespace Engine::Gl {

void ForgetName(Kind kind, GLuint name) {
    ForgetInTable(static_cast<int>(kind), name);
}

}  // namespace Engine::Gl
