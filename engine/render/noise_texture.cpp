/*
 * Adds up sine waves of pseudo-random direction and phase and stores the clamped sum as one byte a
 * texel. The generator starts from its default seed, so the order and number of draws from it
 * decide the picture.
 */
#include "engine/render/noise_texture.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace Engine {
namespace {

constexpr int kSize = 128;
constexpr int kWaves = 28;
/// Crests across the texture. Whole numbers are what make it repeat.
constexpr int kMostCrests = 9;

std::vector<std::uint8_t> SumOfWaves() {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    std::minstd_rand random;  // NOLINT(cert-msc32-c,cert-msc51-cpp): the picture must not differ between runs
    // The remainder by 19 is 0 to 18, which gives -9 to 9 crests.
    const auto crests = [&] { return static_cast<int>(random() % (2 * kMostCrests + 1)) - kMostCrests; };
    std::vector<float> sum(static_cast<std::size_t>(kSize) * kSize);
    for (int wave = 0; wave < kWaves; ++wave) {
        const int alongX = crests();
        const int alongY = crests();
        const int phase = static_cast<int>(random() % kSize);
        // Waves with more crests are lower, so broad shapes prevail: 0 and 0 give 0.12, 3 and 4
        // give 0.36 / 8 = 0.045.
        const float height = 0.36f / (3 + std::hypot(static_cast<float>(alongX), static_cast<float>(alongY)));
        for (int i = 0; i < kSize * kSize; ++i) {
            // Crossing the texture adds a whole multiple of kSize, which the remainder below
            // removes, so opposite edges meet.
            const int step = i % kSize * alongX + i / kSize * alongY + phase;
            sum[i] += height * std::sin(static_cast<float>(step % kSize) * kTurn / kSize);
        }
    }
    std::vector<std::uint8_t> texels;
    texels.reserve(sum.size());
    for (const float value : sum) {
        // Clamped first, because converting a float outside the byte's range is undefined. A sum
        // of 0 becomes 127.
        texels.push_back(static_cast<std::uint8_t>(std::fmin(std::fmax(0.5f + value, 0.0f), 1.0f) * 255));
    }
    return texels;
}

}  // namespace

NoiseTexture::NoiseTexture() : Texture(kSize, kSize, Format::Red, SumOfWaves().data()) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace Engine
