/*
 * Copies the bound framebuffer into memory and writes pictures out as PNG. Rows stay bottom first
 * in memory, and only saving turns them over.
 */
#include "engine/render/picture.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <stdexcept>

namespace Engine {

Picture Picture::ReadFramebuffer(int width, int height) {
    // The cast comes before the product, so a large picture's pixel count does not overflow `int`.
    Picture picture{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

Pixel Picture::At(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) throw std::out_of_range("The pixel is outside the picture");
    return pixels[static_cast<std::size_t>(y) * width + x];
}

void Picture::SavePng(const std::filesystem::path& file) const {
    std::vector<Pixel> topFirst;
    topFirst.reserve(pixels.size());
    // PNG wants the top row first. With width 2 and height 3 this copies pixels 4–5, then 2–3,
    // then 0–1.
    for (auto rowEnd = pixels.end(); rowEnd != pixels.begin(); rowEnd -= width) {
        topFirst.insert(topFirst.end(), rowEnd - width, rowEnd);
    }
    std::ofstream stream(file, std::ios::binary);
    const auto append = [](void* to, void* bytes, int count) {
        static_cast<std::ofstream*>(to)->write(static_cast<const char*>(bytes), count);
    };
    const bool encoded = stbi_write_png_to_func(append, &stream, width, height, sizeof(Pixel), topFirst.data(), 0) != 0;
    // Closing flushes what is still buffered, so a failed last write shows in the check below.
    stream.close();
    if (!encoded || !stream) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace Engine
