/*
 * Makes, fills, binds and deletes OpenGL ES objects, and sets the state for drawing solid and
 * blended things. Constructors create an object and leave it set up, throwing where a shader or
 * framebuffer turns out unusable. Destructors go through one shared count of lost contexts, which
 * decides whether the driver is told to delete or only the name is forgotten. Most calls work on
 * whatever is bound at the time, so binding comes before use, and several methods leave their
 * object bound.
 */
#include "engine/render/gl.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/render/gl_names.h"

namespace Engine::Gl {
namespace {

/// How many `ContextGone` live: while any does, nothing is deleted through the driver.
int contextsGone = 0;

/// Deletes through the driver, unless the context that made the object is gone: then only its name is let go.
void Delete(void (*call)(GLsizei, const GLuint*), Kind kind, GLuint name) {
    // A framebuffer of a single sample has no colour renderbuffer, so its name stays 0.
    if (name == 0) return;
    if (contextsGone == 0) return call(1, &name);
    ForgetName(kind, name);
}

// The version has to open the shader's text, so this goes in front of the defines too.
constexpr std::string_view kPrologue = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Returns a shader that the caller must delete. On failure the log is read before the shader is
// deleted, as it goes with it; the message is cut to what fits the array.
GLuint Compile(GLenum stage, std::string_view defines, std::string_view source) {
    std::string text(kPrologue);
    text.append(defines).append("\n").append(source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;

    std::array<char, 2048> message{};
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string("A shader does not compile: ") + message.data());
}

// The layout of the bytes handed over, which has to agree with the GL_RGBA8 or GL_R8 storage that
// the constructor of Texture picks.
GLenum LayoutOf(Texture::Format format) {
    return format == Texture::Format::Rgba ? GL_RGBA : GL_RED;
}

// Attaches to the framebuffer bound at the moment, so the caller binds its own first. The caller
// also owns the renderbuffer returned.
GLuint AttachStorage(GLenum attachment, GLenum format, int width, int height, int samples) {
    GLuint storage = 0;
    glGenRenderbuffers(1, &storage);
    glBindRenderbuffer(GL_RENDERBUFFER, storage);
    // A single sample is asked for as 0, because a renderbuffer that stands beside a texture in
    // one framebuffer must not be multisampled.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, storage);
    return storage;
}

}  // namespace

// A count rather than a flag lets these overlap: deletes reach the driver again only when the last
// one ends.
ContextGone::ContextGone() {
    ++contextsGone;
}

ContextGone::~ContextGone() {
    --contextsGone;
}

void UseSolidState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// The depth function and the scissor test stay as they were, so the comparison set by
// UseSolidState carries over.
void UseBlendedState() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source is added as it is, since its colours already hold their alpha. Half-transparent
    // red, (0.5, 0, 0, 0.5), over white gives (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Clear(float red, float green, float blue, float alpha) {
    // glClear heeds the depth mask, so after UseBlendedState the depth would otherwise keep its
    // old values.
    glDepthMask(GL_TRUE);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, defines, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource);
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // Deleting an attached shader only marks it; it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return;

    std::array<char, 2048> message{};
    glGetProgramInfoLog(_id, message.size(), nullptr, message.data());
    // The destructor does not run for an object whose constructor throws, so the program is
    // deleted here, after its log is read.
    glDeleteProgram(_id);
    throw std::runtime_error(std::string("A shader does not link: ") + message.data());
}

Program::~Program() {
    // glDeleteProgram takes a single name instead of a count and an array, so Delete cannot call
    // it and its choice is repeated here.
    if (contextsGone > 0) {
        ForgetName(Kind::Program, _id);
    } else {
        glDeleteProgram(_id);
    }
}

Buffer::Buffer(GLenum target) : _target(target) {
    glGenBuffers(1, &_id);
}

Buffer::~Buffer() {
    Delete(glDeleteBuffers, Kind::Buffer, _id);
}

void Buffer::Upload(const void* data, std::size_t bytes, GLenum usage) const {
    Bind();
    glBufferData(_target, static_cast<GLsizeiptr>(bytes), data, usage);
}

VertexArray::VertexArray() {
    glGenVertexArrays(1, &_id);
}

VertexArray::~VertexArray() {
    Delete(glDeleteVertexArrays, Kind::VertexArray, _id);
}

void Attribute(GLuint location, int components, GLenum type, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Any type but GL_FLOAT is normalised, so an unsigned byte of 255 arrives as 1. The offset
    // counts bytes into the bound buffer, though OpenGL takes it as a pointer.
    glVertexAttribPointer(location, components, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE,
                          static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

Texture::Texture(int width, int height, Format format, const void* pixels)
    : _width(width), _height(height), _format(format) {
    glGenTextures(1, &_id);
    Bind();
    // By default OpenGL expects rows to start at multiples of 4 bytes, so a Red texture 3 pixels
    // wide would be read with one byte skipped after each row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == Format::Rgba ? GL_RGBA8 : GL_R8, width, height, 0, LayoutOf(format),
                 GL_UNSIGNED_BYTE, pixels);
    // The default filter reads smaller levels, which are not made here; without this the texture
    // would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
    Delete(glDeleteTextures, Kind::Texture, _id);
}

// The unit stays active afterwards. The constructor and Update bind without naming one, so they
// replace what unit 0 held.
void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

void Texture::Update(int x, int y, int width, int height, const void* pixels) const {
    Bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, LayoutOf(_format), GL_UNSIGNED_BYTE, pixels);
}

TextureTarget::TextureTarget(int width, int height) : _colors(width, height, Texture::Format::Rgba) {
    glGenFramebuffers(1, &_id);
    glBindFramebuffer(GL_FRAMEBUFFER, _id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colors.Id(), 0);
}

TextureTarget::~TextureTarget() {
    Delete(glDeleteFramebuffers, Kind::Framebuffer, _id);
}

void TextureTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _id);
    glViewport(0, 0, _colors.Width(), _colors.Height());
}

Framebuffer::Framebuffer(int width, int height, int samples) : _width(width), _height(height), _samples(samples) {
    glGenFramebuffers(1, &_id);
    glBindFramebuffer(GL_FRAMEBUFFER, _id);
    // Several samples need a renderbuffer, as OpenGL ES 3.0 has no multisampled textures; a single
    // one gets a texture that can be sampled later.
    if (samples > 1) {
        _color = AttachStorage(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    } else {
        _colors.emplace(width, height, Texture::Format::Rgba);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colors->Id(), 0);
        // Left bound, the texture would be read by any shader that samples that unit while it is drawn into.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Takes the same sample count as the colours, since a framebuffer whose attachments differ in
    // it is incomplete.
    _depth = AttachStorage(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, width, height, samples);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // A context taken away meanwhile makes nothing complete, whatever the driver can draw.
    if (IsLost()) throw ContextLost("The graphics context was taken away while a picture of " + size + " was made");
    throw std::runtime_error("The graphics driver cannot draw a picture of " + size);
}

// Either the texture or the colour renderbuffer exists. Delete skips the name 0, and the texture
// deletes itself as a member.
Framebuffer::~Framebuffer() {
    Delete(glDeleteFramebuffers, Kind::Framebuffer, _id);
    Delete(glDeleteRenderbuffers, Kind::Renderbuffer, _color);
    Delete(glDeleteRenderbuffers, Kind::Renderbuffer, _depth);
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _id);
    glViewport(0, 0, _width, _height);
}

void Framebuffer::CopyTo(GLuint framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _id);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Copying out of several samples resolves them, which OpenGL ES allows only between equal
    // rectangles. The viewport is left alone.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace Engine::Gl
