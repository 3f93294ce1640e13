#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

/// Pixels in memory. Like the screen, it has its origin at the bottom left.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    /// Reads the bound framebuffer of the current context.
    static Picture ReadFramebuffer(int width, int height);

    /// Throws outside the picture.
    Pixel At(int x, int y) const;
    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
};

}  // namespace Engine
