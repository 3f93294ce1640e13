#include "engine/render/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {
namespace {

constexpr int kSize = 576;
/// Room around the visible ground, for raised things at the edge of the view whose shadow point lies beyond it.
constexpr float kMargin = 2;
/// Shadows end at this many times the camera's height from it.
constexpr float kReachPerHeight = 2.6f;
constexpr float kLeastReach = 45;
/// The covered area grows and shrinks by this factor at a time.
constexpr float kAreaStep = 1.15f;
/// A blob reaches past its ellipsoid, to make up for its soft edge and for the corners of boxes.
constexpr float kBlobGrowth = 1.25f;
constexpr float kBlobPenumbra = 0.07f;
/// Blobs count as low, so they fall on the ground and never on the figure that casts them.
constexpr float kBlobHeight = 0.3f;

constexpr std::string_view kBlobVertex = R"(
layout(location = 0) in vec2 ground;
layout(location = 1) in vec3 cornerIn;
out vec3 corner;

void main() {
    corner = cornerIn;
    gl_Position = vec4(ShadowMapPoint(vec3(ground.x, 0.0, ground.y)) * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view kBlobFragment = R"(
in vec3 corner;
out vec4 pixel;

void main() {
    pixel = vec4(1.0, corner.z / kHighestCaster, 0.0, 0.0) * clamp((1.0 - dot(corner.xy, corner.xy)) * 2.2, 0.0, 1.0);
}
)";

constexpr std::string_view kSoftenVertex = R"(
out vec2 point;
out vec2 ground;

void main() {
    point = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    ground = shadowArea.xy + point / shadowArea.zw;
    gl_Position = vec4(point * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The map fades out at its border, whose texels stand for all the ground beyond it.
constexpr std::string_view kSoftenFragment = R"(
uniform sampler2D shadowMap;
uniform sampler2D noise;
in vec2 point;
in vec2 ground;
out vec4 pixel;

void main() {
    vec2 a = vec2(1.25, 0.5) / vec2(textureSize(shadowMap, 0));
    vec2 b = vec2(-a.y, a.x);
    vec2 sum = texture(shadowMap, point + a).rg + texture(shadowMap, point - a).rg +
               texture(shadowMap, point + b).rg + texture(shadowMap, point - b).rg;
    float patches = texture(noise, ground / 31.0).r;
    patches = 0.5 * (smoothstep(0.39, 0.43, patches) + smoothstep(0.57, 0.61, patches));
    vec2 inside = clamp(min(point, 1.0 - point) * 40.0 - 0.1, 0.0, 1.0);
    pixel = vec4(mix(vec3(0.0, 0.0, 0.5), vec3(sum * 0.25, patches), inside.x * inside.y), 1.0);
}
)";

}  // namespace

ShadowMap::ShadowMap()
    : _sharp(kSize, kSize),
      _soft(kSize, kSize),
      _blobProgram(kBlobVertex, kBlobFragment),
      _softenProgram(kSoftenVertex, kSoftenFragment) {
    _blobArray.Bind();
    _blobBuffer.Bind();
    Gl::Attribute(0, 2, GL_FLOAT, sizeof(BlobVertex), offsetof(BlobVertex, ground));
    Gl::Attribute(1, 3, GL_FLOAT, sizeof(BlobVertex), offsetof(BlobVertex, corner));
}

Extent ShadowMap::AreaFor(const ViewVolume& view) {
    const Extent seen = view.Footprint(0, std::max(kLeastReach, view.Eye().y * kReachPerHeight));
    const glm::vec3 needed = (seen.HalfSize() + kMargin) * 2.0f;
    const glm::vec3 size = glm::pow(glm::vec3(kAreaStep), glm::ceil(glm::log(needed) / std::log(kAreaStep)));
    const glm::vec3 texel = size / static_cast<float>(kSize);
    const glm::vec3 least = glm::floor((seen.Centre() - size * 0.5f) / texel) * texel;
    return {least, least + size};
}

void ShadowMap::Begin() {
    _blobs.clear();
    _sharp.Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_MAX);
}

void ShadowMap::AddBlob(const Extent& box, const glm::mat4& toWorld, const Sun& sun) {
    const glm::vec3 centre = toWorld * glm::vec4(box.Centre(), 1);
    const glm::vec3 half = box.HalfSize() * kBlobGrowth;
    glm::mat2 spread(kBlobPenumbra * kBlobPenumbra);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec2 reach = sun.ShadowOf(toWorld[axis] * half[axis]);
        spread += glm::outerProduct(reach, reach);
    }
    // The Cholesky factor of the spread takes the unit circle to the shadow's outline.
    const glm::vec2 across = spread[0] / std::sqrt(spread[0].x);
    const glm::vec2 along(0, std::sqrt(std::max(spread[1].y - across.y * across.y, 0.0f)));
    const glm::vec2 middle = sun.ShadowOf(centre);
    for (const glm::vec2 corner : {glm::vec2(-1, -1), {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}}) {
        _blobs.push_back({middle + across * corner.x + along * corner.y, {corner, kBlobHeight}});
    }
}

void ShadowMap::DrawBlobs(RenderStats& stats) {
    if (_blobs.empty()) return;
    _blobProgram.Use();
    _blobArray.Bind();
    _blobBuffer.Upload(_blobs.data(), _blobs.size() * sizeof(BlobVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_blobs.size()));
    stats.CountDraw(static_cast<int>(_blobs.size() / 3));
}

void ShadowMap::Finish(RenderStats& stats) {
    glDisable(GL_CULL_FACE);
    DrawBlobs(stats);
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);

    _soft.Bind();
    _sharp.Colors().Bind(kShadowUnit);
    _softenProgram.Use();
    _noAttributes.Bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    stats.CountDraw(2);
    _soft.Colors().Bind(kShadowUnit);
}

}  // namespace Engine
