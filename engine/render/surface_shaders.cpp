/*
 * Builds the shader text for drawing surfaces lit and for flattening them into the shadow map, and
 * lays out the vertices that both read. One placement text goes before each vertex shader and
 * gives a corner in world space, either straight from the attributes or through a record fetched
 * by instance number. The lit shader works out light for the corners and leaves the pixel a single
 * lookup in the shadow map, in the channels that the caster shader writes. Attribute locations,
 * vertex bytes and record texels must therefore agree between the shader text and the C++ below.
 */
#include "engine/render/surface_shaders.h"

#include <cstddef>
#include <string>

#include "engine/render/world_snapshot.h"

namespace Engine {
namespace {

// `Record` folds a running texel number into rows of 1024. With records (2000, 8), instance 3 and
// offset 1 it is 2000 + 24 + 1 = 2025, so column 1001 of row 1. Joint 2 has its rows at offsets 8,
// 9 and 10. The three texels are matrix rows, which is why the position stands on the left of
// `mat3x4`. The tiny 1e-12 keeps `normalize` from dividing by zero when a normal comes out as
// nothing.
constexpr std::string_view kPlacement = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 traits;

struct Corner {
    vec3 position;
    vec3 normal;
    vec4 color;
    float hit;
    float buff;
};

#ifdef INSTANCED
uniform highp sampler2D instances;
uniform ivec2 records;  // the first record's place, and the length of each

vec4 Record(int offset) {
    int texel = records.x + gl_InstanceID * records.y + offset;
    return texelFetch(instances, ivec2(texel & 1023, texel >> 10), 0);
}

Corner Place() {
    int joint = 2 + 3 * int(traits.x * 255.0 + 0.5);
    vec4 x = Record(joint), y = Record(joint + 1), z = Record(joint + 2);
    // Normals follow the cofactors, which stay right under an uneven scale; a mirror would turn them inwards.
    mat3 cofactors = mat3(cross(y.xyz, z.xyz), cross(z.xyz, x.xyz), cross(x.xyz, y.xyz));
    float side = dot(x.xyz, cofactors[0]) < 0.0 ? -1.0 : 1.0;
    vec3 turned = normalize(normal * cofactors * side + vec3(0.0, 1e-12, 0.0));
    vec4 glows = Record(1);
    return Corner(vec4(position, 1.0) * mat3x4(x, y, z), turned, color * Record(0), glows.x, glows.y);
}
#else
Corner Place() {
    return Corner(position, normal, color, 0.0, 0.0);
}
#endif
)";
// The shader text spells these sizes out as `& 1023`, `>> 10` and `2 + 3 *`. Changing a constant
// alone stops the build here instead of scrambling the records.
static_assert(SurfaceShaders::kInstanceTextureWidth == 1024 && SurfaceShaders::kRecordHeader == 2 &&
              SurfaceShaders::kTexelsPerJoint == 3);

// All light is worked out for the corners. A pixel only asks how much of the sun's share reaches it.
constexpr std::string_view kLitVertex = R"(
out vec4 shaded;
out vec4 sunShare;     // w: how strongly the ground's patches show
out vec3 shadowPoint;  // z: the height above which something shades this point

const vec3 kHitColor = vec3(1.0, 0.9, 0.85);
const vec3 kBuffColor = vec3(1.0, 0.78, 0.2);
const vec2 kStreakBearing = vec2(-0.6, -0.8);

void main() {
    Corner corner = Place();
    vec3 n = corner.normal;
    vec3 toEye = normalize(eye.xyz - corner.position);
    float glow = traits.y, shine = traits.z;
    float facing = max(dot(n, toEye), 0.0);
    float rim = (1.0 - facing) * (1.0 - facing);
    float upright = 1.0 - max(n.y, 0.0);

    // Walls are darker at the foot and cliffs towards the water, where less of the sky is in sight.
    float occlusion = 1.0 - upright * 0.2 * clamp(0.6 - corner.position.y * 0.6, 0.0, 1.4);
    vec3 ambient = mix(groundLight.rgb, skylight.rgb, n.y * 0.5 + 0.5) + upright * facing * 0.24;
    float sun = clamp((dot(n, towardsSun.xyz) + 0.1) / (towardsSun.y + 0.1), 0.0, 1.2);
    vec3 base = corner.color.rgb * (ambient * occlusion + upright * rim * 0.12);
    vec3 direct = corner.color.rgb * (sunlight.rgb - skylight.rgb) * sun;

    // Metal mirrors a bright sky and a dark ground, and glints where it faces a lamp above the camera. Its sides
    // brighten towards one bearing, which draws a streak down anything round.
    float mirrored = reflect(-toEye, n).y;
    float glint = max(dot(n, normalize(toEye + towardsSun.xyz)), 0.0);
    glint *= glint; glint *= glint; glint *= glint; glint *= glint;
    float streak = smoothstep(0.68, 1.0, dot(n.xz, kStreakBearing) / max(length(n.xz), 0.2));
    base *= 1.0 + shine * (0.06 + mirrored * 0.1 + upright * (streak * 0.6 - 0.14));
    direct += sunlight.rgb * glint * shine * 0.42;

    base = mix(base, corner.color.rgb, glow) + kBuffColor * corner.buff * (0.15 + 2.2 * rim);
    float flash = clamp(corner.hit, 0.0, 1.0) * 0.6;
    shaded = vec4(mix(base, kHitColor, flash), corner.color.a);
    bool ground = n.y > 0.98 && abs(corner.position.y) < lowestCaster;
    sunShare = vec4(direct * (1.0 - flash), ground ? groundMottle : 0.0) * (1.0 - glow);

    // The map is blurred, so a raised surface is looked up a little way off itself.
    float raised = ground ? 0.0 : 1.0;
    vec3 probe = corner.position + n * 0.17 * raised;
    shadowPoint = vec3(ShadowMapPoint(probe), (probe.y + 0.14 * raised) / kHighestCaster);
    gl_Position = worldToClip * vec4(corner.position, 1.0);
}
)";

// Green less red times the point's height is the caster's height above the point, already weighted
// by coverage, so nothing is divided where red is 0. Shadow is full from a quarter of a unit
// upwards: a caster 0.1 above the point with red at 1 gives 0.4. The limit of `map.r` keeps
// blurred edges soft. Blue at 0.5 leaves the ground's colour as it is. Colour is cut off at 1
// before it is multiplied by alpha.
constexpr std::string_view kLitFragment = R"(
uniform sampler2D shadowMap;
in vec4 shaded;
in vec4 sunShare;
in vec3 shadowPoint;
out vec4 pixel;

void main() {
    vec3 map = texture(shadowMap, shadowPoint.xy).rgb;
    float shadow = clamp((map.g - map.r * shadowPoint.z) * kHighestCaster * 4.0, 0.0, map.r);
    vec3 lit = (shaded.rgb + sunShare.rgb * (1.0 - shadow)) * (1.0 + sunShare.w * (map.b * 2.0 - 1.0));
    pixel = vec4(min(lit, 1.0) * shaded.a, shaded.a);
}
)";

// Every corner gets the same clip depth, so depth cannot choose between casters that overlap. The
// height travels to the pixel as a value instead.
constexpr std::string_view kCasterVertex = R"(
out float height;

void main() {
    vec3 world = Place().position;
    height = world.y;
    gl_Position = vec4(ShadowMapPoint(world) * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Red marks cover and green the height as a share of `kHighestCaster`, the unit of
// `shadowPoint.z`, so the lit pixel can compare the two. Anything below `lowestCaster` writes
// zeros in all channels and casts nothing.
constexpr std::string_view kCasterFragment = R"(
in float height;
out vec4 pixel;

void main() {
    pixel = vec4(1.0, height / kHighestCaster, 0.0, 0.0) * step(lowestCaster, height);
}
)";

// Without the define, `Place` passes the attributes through and leaves the hit and buff glows at
// 0.
std::string_view DefinesFor(SurfaceShaders::Placement placement) {
    return placement == SurfaceShaders::Placement::Instanced ? "#define INSTANCED" : "";
}

}  // namespace

// Turning a float into a byte cuts off the fraction, so the added 0.5 rounds: 0.5 becomes 128 and
// 1 becomes 255. The clamp comes first because a value outside the byte's range has no defined
// result. A joint has one byte, so 255 is the highest index a vertex can carry.
SurfaceVertex::SurfaceVertex(const ModelVertex& vertex)
    : position(ToGlm(vertex.position)),
      normal(ToGlm(vertex.normal)),
      color(glm::clamp(ToGlm(vertex.color), 0.0f, 1.0f) * 255.0f + 0.5f),
      traits(vertex.joint, vertex.glow ? 255 : 0, vertex.shine ? 255 : 0, 0) {}

void SurfaceBuffer::Upload(std::span<const SurfaceVertex> vertices, std::span<const std::uint32_t> indices) const {
    // The array comes first because OpenGL keeps the index buffer's binding in the bound vertex
    // array. The attributes follow the vertices' upload, as each one remembers the vertex buffer
    // bound at that moment.
    _array.Bind();
    _vertices.Upload(vertices.data(), vertices.size_bytes(), GL_STATIC_DRAW);
    _indices.Upload(indices.data(), indices.size_bytes(), GL_STATIC_DRAW);
    Gl::Attribute(0, 3, GL_FLOAT, sizeof(SurfaceVertex), offsetof(SurfaceVertex, position));
    Gl::Attribute(1, 3, GL_FLOAT, sizeof(SurfaceVertex), offsetof(SurfaceVertex, normal));
    Gl::Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(SurfaceVertex), offsetof(SurfaceVertex, color));
    // The shader sees these bytes as fractions of 255 and gets the joint back with `traits.x *
    // 255.0 + 0.5`.
    Gl::Attribute(3, 4, GL_UNSIGNED_BYTE, sizeof(SurfaceVertex), offsetof(SurfaceVertex, traits));
}

void SurfaceBuffer::Draw(int first, int count, int instances) const {
    _array.Bind();
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* offset = reinterpret_cast<const void*>(first * sizeof(std::uint32_t));
    // With an index buffer bound, OpenGL reads this pointer as an offset in bytes: `first` = 6
    // starts at byte 24.
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, instances);
}

// The placement text must come before the text that calls `Place`. Both programs take the same
// define, so a surface's shadow is placed just as the surface is.
SurfaceShaders::SurfaceShaders(Placement placement)
    : lit(std::string(kPlacement).append(kLitVertex), kLitFragment, DefinesFor(placement)),
      caster(std::string(kPlacement).append(kCasterVertex), kCasterFragment, DefinesFor(placement)) {}

}  // namespace Engine
