#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

/// Owners of OpenGL ES objects. Each needs a current context for its whole life, and none can be copied.
namespace Engine::Gl {

/// Depth is tested and written, back faces (anticlockwise on screen) are dropped, and nothing is blended.
void UseSolidState();
/// Depth is tested but not written, both faces show, and colours multiplied by their alpha are blended.
void UseBlendedState();
/// Clears the bound target's colour and depth.
void Clear(float red, float green, float blue, float alpha);

/// While one lives, the owners below let go of their objects without a word to the driver: the context that made them
/// is gone, and may have been replaced by one that the driver gave back since, in which their names are no objects of
/// its own. Telling it to delete them would be a call amiss.
class ContextGone {
public:
    ContextGone();
    ~ContextGone();
    ContextGone(const ContextGone&) = delete;
    ContextGone& operator=(const ContextGone&) = delete;
};

/// Thrown where the context was taken away while an object was made, which a driver's refusal is not.
class ContextLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A linked vertex and fragment shader.
class Program {
public:
    /// The sources come without their `#version` and precision lines; `defines` is put in front of both.
    /// Throws with the compiler's message.
    Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }
    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

class Buffer {
public:
    /// `target` is GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER or GL_UNIFORM_BUFFER.
    explicit Buffer(GLenum target = GL_ARRAY_BUFFER);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void Bind() const { glBindBuffer(_target, _id); }
    /// Binds the buffer and replaces all it holds.
    void Upload(const void* data, std::size_t bytes, GLenum usage = GL_STREAM_DRAW) const;
    GLuint Id() const { return _id; }

private:
    GLenum _target;
    GLuint _id = 0;
};

class VertexArray {
public:
    VertexArray();
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    void Bind() const { glBindVertexArray(_id); }

private:
    GLuint _id = 0;
};

/// Feeds a `float`/`vecN` input of the bound vertex array from the bound array buffer. Bytes arrive scaled to 0..1.
void Attribute(GLuint location, int components, GLenum type, std::size_t stride, std::size_t offset);

/// A 2D texture, filtered linearly and clamped at its edges. Row 0 is at v = 0.
class Texture {
public:
    enum class Format { Rgba, Red };

    /// `pixels` are tightly packed bytes, or null to leave the content undefined.
    Texture(int width, int height, Format format, const void* pixels = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void Bind(int unit = 0) const;
    void Update(int x, int y, int width, int height, const void* pixels) const;
    int Width() const { return _width; }
    int Height() const { return _height; }
    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
    int _width;
    int _height;
    Format _format;
};

/// A texture to draw into, without depth.
class TextureTarget {
public:
    TextureTarget(int width, int height);
    ~TextureTarget();
    TextureTarget(const TextureTarget&) = delete;
    TextureTarget& operator=(const TextureTarget&) = delete;

    /// Makes it the target of drawing, with a viewport that covers it.
    void Bind() const;
    const Texture& Colors() const { return _colors; }
    GLuint Id() const { return _id; }

private:
    Texture _colors;
    GLuint _id = 0;
};

/// Colour and depth to draw into, off screen.
class Framebuffer {
public:
    /// With `samples` above 1 the edges are smoothed, and the picture has to be copied out with `CopyTo`. With one,
    /// the colours are a texture, which can also be drawn from.
    Framebuffer(int width, int height, int samples = 1);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// Makes it the target of drawing and reading, with a viewport that covers it.
    void Bind() const;
    /// Copies the colours into a framebuffer of the same size (0 is the window's), and leaves that one bound.
    void CopyTo(GLuint framebuffer) const;
    int Samples() const { return _samples; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    GLuint Id() const { return _id; }
    /// The colours of a framebuffer of a single sample.
    const Texture& Colors() const { return _colors.value(); }

private:
    GLuint _id = 0;
    /// The colours: a texture with a single sample, a renderbuffer with several.
    std::optional<Texture> _colors;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width;
    int _height;
    int _samples;
};

}  // namespace Engine::Gl
