#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace Engine::Gl {

/// The kinds of object that a context names.
enum class Kind { Program, Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

/// Lets go of the name of an object whose context is gone, where the platform keeps a record of names beside the
/// driver's: the browser's runtime holds the browser's own object for each name in a table that outlives any context,
/// and would keep a lost one for as long as the page lives. Nothing is asked of a context, lost or given back.
void ForgetName(Kind kind, GLuint name);

/// Whether the current context has been taken away, as the browser's may be between any two calls; a desktop's driver
/// takes none away.
bool IsLost();

/// What the platform's runtime lacks of what `ForgetName` relies on, in words for the player; empty where it has it
/// all. Asked once, before anything is drawn.
std::string MissingFromRuntime();

}  // namespace Engine::Gl
