/*
 * Draws the water as one large square that moves with the eye, and bakes the shore into a texture
 * beforehand. `SetShore` measures how far each texel lies from the nearest shore line and stores
 * that as a byte, 0 at the land and 255 at the edge of the shallows and beyond. `Draw` only reads
 * that map, so `SetShore` has to run again when the shore changes.
 */
#include "engine/render/sea_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {
namespace {

constexpr int kMapSize = 512;
/// How far out from the land the shallows reach; the map stores distances as fractions of it.
constexpr float kShallowsWidth = 4;
/// Every motion of the water repeats after this many seconds, so the shader never sees a time too large for a float.
constexpr float kPeriod = 200;

// The phase climbs to 1 and jumps back to 0, so it is multiplied by whole numbers only: the jump
// then moves the noise by whole repeats and does not show.
constexpr std::string_view kVertex = R"(
uniform float level;
uniform float phase;
uniform vec4 shoreArea;
out vec4 noisePoints;
out vec3 shorePoint;  // z: depth in the view

void main() {
    vec2 world = eye.xz + (vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0) * 400.0;
    gl_Position = worldToClip * vec4(world.x, level, world.y, 1.0);
    noisePoints = world.xyyx * vec4(0.06, 0.085, 0.19, 0.1) + phase * vec4(3.0, 2.0, -5.0, 6.0);
    shorePoint = vec3((world - shoreArea.xy) * shoreArea.zw, gl_Position.w);
}
)";

// `Ramp` runs downwards when `from` is the greater: the collar is full below 0.07 and gone above
// 0.085. Lines of surf lie 1 / 4.5 of the shallows apart, and 50 pass in a period of 200 seconds,
// one every 4.
constexpr std::string_view kFragment = R"(
uniform sampler2D noise;
uniform sampler2D shore;
uniform vec4 deep, shallow, foam, horizon;
uniform float phase;
in vec4 noisePoints;
in vec3 shorePoint;
out vec4 pixel;

// 0 at `from` and 1 at `to`, whichever is greater.
float Ramp(float from, float to, float value) {
    return clamp((value - from) * (1.0 / (to - from)), 0.0, 1.0);
}

void main() {
    float swell = texture(noise, noisePoints.xy).r;
    float chop = texture(noise, noisePoints.zw).r;
    float away = texture(shore, shorePoint.xy).r;

    float shallows = 1.0 - away;
    float ripples = Ramp(0.05, 0.015, abs(swell + chop * 0.5 - 0.75)) * (0.1 + 0.2 * shallows);
    vec3 water = mix(deep.rgb, shallow.rgb, shallows * shallows * 0.85 + swell * 0.16 + ripples);

    // A collar of foam clings to the land, thin lines of surf roll in towards it, and the highest waves glint.
    float ragged = away + (swell - 0.5) * 0.07;
    float collar = Ramp(0.085, 0.07, ragged);
    float crest = abs(fract(ragged * 4.5 + phase * 50.0) - 0.5);
    float surf = Ramp(0.13, 0.07, crest) * Ramp(0.45, 0.12, away) * Ramp(0.25, 0.5, swell);
    float glints = Ramp(0.78, 0.86, chop) * Ramp(0.5, 0.7, swell) * 0.7;
    water = mix(water, foam.rgb, max(collar * 0.92, max(surf, glints) * 0.7));
    pixel = vec4(mix(water, horizon.rgb, Ramp(90.0, 260.0, shorePoint.z)), 1.0);
}
)";

float DistanceTo(const SceneryPass::ShoreLine& line, glm::vec2 point) {
    const glm::vec2 along = line.to - line.from;
    // The lower bound keeps a line of no length from dividing by zero; the result is then the
    // distance to its one point.
    const float share = glm::dot(point - line.from, along) / std::max(glm::dot(along, along), 1e-8f);
    return glm::distance(point, line.from + along * std::clamp(share, 0.0f, 1.0f));
}

}  // namespace

SeaPass::SeaPass() : _program(kVertex, kFragment), _shoreDistance(kMapSize, kMapSize, Gl::Texture::Format::Red) {
    // Fills the map with open sea, so `Draw` can be used before there is a shore.
    SetShore({});
}

void SeaPass::SetShore(const std::vector<SceneryPass::ShoreLine>& shore) {
    glm::vec2 least = shore.empty() ? glm::vec2(0) : shore.front().from;
    glm::vec2 most = least;
    for (const auto& line : shore) {
        least = glm::min(least, glm::min(line.from, line.to));
        most = glm::max(most, glm::max(line.from, line.to));
    }
    // The border must be open sea, because it stands for everything beyond the map.
    least -= kShallowsWidth * 1.5f;
    // Shallows end 4 units from the outermost line and the map 6 units from it, which leaves 2 of
    // open sea. Without lines the map is still 12 units wide, so the division below is never by
    // zero.
    most += kShallowsWidth * 1.5f;
    _shoreArea = {least, 1.0f / (most - least)};

    const glm::vec2 texel = (most - least) / static_cast<float>(kMapSize);
    const auto texelAt = [&](glm::vec2 point) {
        return glm::clamp(glm::ivec2((point - least) / texel), 0, kMapSize - 1);
    };
    std::vector<std::uint8_t> map(static_cast<std::size_t>(kMapSize) * kMapSize, 255);
    for (const auto& line : shore) {
        // Texels outside this box are at least the full width of the shallows away and would keep
        // their 255.
        const glm::ivec2 first = texelAt(glm::min(line.from, line.to) - kShallowsWidth);
        const glm::ivec2 last = texelAt(glm::max(line.from, line.to) + kShallowsWidth);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                const float away = DistanceTo(line, least + (glm::vec2(x, y) + 0.5f) * texel) / kShallowsWidth;
                std::uint8_t& nearest = map[static_cast<std::size_t>(y) * kMapSize + x];
                // The lesser is taken before the cast, because `away` exceeds 1 in the corners of
                // the box and would overflow the byte. One unit from land gives 0.25 * 255, stored
                // as 63.
                nearest = static_cast<std::uint8_t>(std::min(static_cast<float>(nearest), away * 255));
            }
        }
    }
    _shoreDistance.Update(0, 0, kMapSize, kMapSize, map.data());
}

void SeaPass::Draw(const Atmosphere& atmosphere, float seconds, RenderStats& stats) const {
    if (!atmosphere.sea) return;
    _program.Use();
    const auto set = [&](const char* name, glm::vec4 value) {
        glUniform4fv(_program.Uniform(name), 1, glm::value_ptr(value));
    };
    set("shoreArea", _shoreArea);
    set("deep", ToGlm(atmosphere.deepWater));
    set("shallow", ToGlm(atmosphere.shallowWater));
    set("foam", ToGlm(atmosphere.foam));
    set("horizon", ToGlm(atmosphere.horizon));
    glUniform1f(_program.Uniform("level"), atmosphere.seaLevel);
    glUniform1f(_program.Uniform("phase"), std::fmod(seconds, kPeriod) / kPeriod);
    _shoreDistance.Bind(kShoreUnit);
    _noAttributes.Bind();
    // The vertex shader makes the four corners from `gl_VertexID`, so no buffer is needed.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    stats.CountDraw(2);
}

}  // namespace Engine
