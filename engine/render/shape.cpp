/*
 * Builds the triangles of one primitive and appends them to a mesh. Each kind has a builder that
 * lays out corners with outward normals in the shape's own space. `Surface::Triangle` derives the
 * winding from those normals, so a builder may name corners in either direction but must get the
 * normals right. `AppendShape` then places, mirrors and paints the result. Boxes and lathes divide
 * by the shape's size, which must not be zero there.
 */
#include "engine/render/shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace Engine {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
/// A lathe's outline keeps a sharp edge where it bends by more than the angle with this cosine.
constexpr float kCreaseCosine = 0.45f;

struct Corner {
    Vector3 position;
    Vector3 normal;
};

/// A shape's triangles in its own space.
struct Surface {
    std::vector<Corner> corners;
    std::vector<std::array<int, 3>> triangles;

    int Add(Vector3 position, Vector3 normal) {
        corners.push_back({position, normal.Normalized()});
        return static_cast<int>(corners.size()) - 1;
    }

    Vector3 AreaVector(int a, int b, int c) const {
        // Its length is twice the triangle's area, and it points to the side from which a, b, c
        // run anticlockwise.
        return Cross(corners[b].position - corners[a].position, corners[c].position - corners[a].position);
    }

    /// Winds the triangle to agree with its corners' normals, and drops it if it has no area.
    void Triangle(int a, int b, int c) {
        const Vector3 area = AreaVector(a, b, c);
        // Builders rely on this to lose the empty strips of a box without a bevel and the empty
        // half of a quad at a lathe's pole.
        if (Dot(area, area) < 1e-14f) return;
        if (Dot(area, corners[a].normal + corners[b].normal + corners[c].normal) < 0) std::swap(b, c);
        triangles.push_back({a, b, c});
    }

    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// Fills the convex polygon of the last `count` corners.
    void Fan(int count) {
        // Must be called straight after its corners are added. Four corners from 8 on give 8, 9,
        // 10 and 8, 10, 11.
        const int first = static_cast<int>(corners.size()) - count;
        for (int i = 2; i < count; ++i) Triangle(first, first + i - 1, first + i);
    }
};

/// Each of a box's eight corners has one point on each of its three faces; a bevel pulls the three apart.
Surface BoxSurface(const Shape& shape) {
    const std::array half{shape.size.x / 2, shape.size.y / 2, shape.size.z / 2};
    // A larger bevel would pull the points past the middle and turn the faces inside out.
    const float bevel = std::min({shape.bevel, half[0], half[1], half[2]});
    // How far a side leans in per unit of height, and so how far its normal tilts up. A width of
    // 2, a height of 4 and a taper of 0.5 give 0.5 * 1 / 4 = 0.125.
    const Vector2 slope{(1 - shape.taper.x) * half[0] / shape.size.y, (1 - shape.taper.y) * half[2] / shape.size.y};

    Surface surface;
    for (int corner = 0; corner < 8; ++corner) {
        for (int face = 0; face < 3; ++face) {
            std::array<float, 3> p{}, n{};
            for (int axis = 0; axis < 3; ++axis) {
                // Bits 0, 1 and 2 of the corner's number choose its side in x, y and z, so corner
                // 5 lies at +x, -y, +z.
                const float sign = (corner >> axis & 1) ? 1.0f : -1.0f;
                p[axis] = sign * (half[axis] - (axis == face ? 0 : bevel));
                n[axis] = axis == face ? sign : 0;
            }
            const float height = p[1] / shape.size.y + 0.5f;
            surface.Add(
                {p[0] * std::lerp(1.0f, shape.taper.x, height), p[1], p[2] * std::lerp(1.0f, shape.taper.y, height)},
                {n[0], n[1] + std::abs(n[0]) * slope.x + std::abs(n[2]) * slope.y, n[2]});
        }
    }

    const auto at = [](int corner, int face) { return corner * 3 + face; };
    for (int corner = 0; corner < 8; ++corner) {
        surface.Triangle(at(corner, 0), at(corner, 1), at(corner, 2));
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Setting a bit that is already set changes nothing, so each of the 12 edges is drawn
            // only from its lower end and each of the 6 faces only from its lowest corner.
            const int along = corner | 1 << axis, byU = corner | 1 << u, byV = corner | 1 << v;
            if (along != corner) surface.Quad(at(corner, u), at(along, u), at(along, v), at(corner, v));
            if (byU != corner && byV != corner) {
                surface.Quad(at(corner, axis), at(byU, axis), at(byU | byV, axis), at(byV, axis));
            }
        }
    }
    return surface;
}

/// Adds a ring of corners at an outline point and returns the first.
int AddRing(Surface& surface, const Shape& shape, Vector2 point, Vector2 normal) {
    const int first = static_cast<int>(surface.corners.size());
    const Vector3 size = shape.size;
    for (int i = 0; i < shape.sides; ++i) {
        // Half a step round, so that a side and not an edge looks forwards.
        const float angle = kTurn * (static_cast<float>(i) + 0.5f) / static_cast<float>(shape.sides);
        const float x = std::sin(angle), z = std::cos(angle);
        // Normals are divided by the size to stay square to the stretched surface. With a height
        // of 2, the slope (1, -1) becomes (1, -2) and its normal (1, 1) becomes (1, 0.5), and
        // their dot product is still 0.
        surface.Add({point.x * x * size.x, point.y * size.y, point.x * z * size.z},
                    {normal.x * x / size.x, normal.y / size.y, normal.x * z / size.z});
    }
    return first;
}

Surface LatheSurface(const Shape& shape) {
    const std::vector<Vector2>& outline = shape.outline;
    const int bands = static_cast<int>(outline.size()) - 1;
    // Compared exactly, so an outline that closes on itself must repeat its first point to the
    // last bit.
    const bool closed = outline.front() == outline.back();
    const auto bandNormal = [&](int band) {
        const Vector2 step = outline[band + 1] - outline[band];
        // Points to the right of the direction of travel, so an outline that runs upwards faces
        // away from the axis.
        return Vector2{step.y, -step.x}.Normalized();
    };
    const auto isCap = [&](int band) {
        return outline[band].y == outline[band + 1].y && outline[band].x * outline[band + 1].x == 0;
    };
    const auto joinsSmoothly = [&](int band, int other) {
        // The cosine allows a bend of about 63 degrees: a sphere of 5 rings bends by 36 and looks
        // round, while a cylinder's rim bends by 90 and stays sharp.
        return other >= 0 && other < bands && Dot(bandNormal(band), bandNormal(other)) > kCreaseCosine;
    };
    const auto edgeNormal = [&](int band, int other, Vector2 point) {
        const Vector2 own = bandNormal(band);
        // The side of a cone as wide as it is high has a y of 0.45 here and keeps its slanting
        // normal at the tip; the last band of a sphere of 5 rings has 0.95 and points along the
        // axis.
        if (point.x == 0 && std::abs(own.y) > 0.8f) return Vector2{0, own.y};  // a blunt pole is round
        if (closed) other = (other + bands) % bands;
        return joinsSmoothly(band, other) ? own + bandNormal(other) : own;
    };

    Surface surface;
    int upper = -1;
    for (int band = 0; band < bands; ++band) {
        const Vector2 from = outline[band], to = outline[band + 1];
        if (isCap(band)) {
            AddRing(surface, shape, from.x == 0 ? to : from, bandNormal(band));
            surface.Fan(shape.sides);
            // The next band must not share the cap's corners, whose normals point straight along
            // the axis.
            upper = -1;
            continue;
        }
        const bool shared = upper >= 0 && joinsSmoothly(band, band - 1);
        // At a sharp bend a second ring in the same place carries the new band's own normal.
        const int lower = shared ? upper : AddRing(surface, shape, from, edgeNormal(band, band - 1, from));
        upper = AddRing(surface, shape, to, edgeNormal(band, band + 1, to));
        for (int i = 0; i < shape.sides; ++i) {
            const int next = (i + 1) % shape.sides;
            surface.Quad(lower + i, lower + next, upper + next, upper + i);
        }
    }
    return surface;
}

/// Positive when a, b, c turn anticlockwise.
float Turning(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Cuts ears off an anticlockwise polygon, which need not be convex.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<int, 3>> triangles;
    for (std::size_t i = 0; left.size() >= 3 && i < left.size();) {
        // The size is added before 1 is taken away, so the unsigned index does not wrap at i = 0.
        const int a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
        const auto inside = [&](int p) {
            return p != a && p != b && p != c && Turning(points[a], points[b], points[p]) >= 0 &&
                   Turning(points[b], points[c], points[p]) >= 0 && Turning(points[c], points[a], points[p]) >= 0;
        };
        // A corner that bends inwards or runs straight is no ear, nor is one whose triangle holds
        // or touches another remaining point.
        if (Turning(points[a], points[b], points[c]) <= 0 || std::any_of(left.begin(), left.end(), inside)) {
            ++i;
            continue;
        }
        triangles.push_back({a, b, c});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        // A cut changes its neighbours, so corners turned down before get another try. When a
        // whole round finds no ear, `i` reaches the end and the loop stops.
        i = 0;
    }
    return triangles;
}

Surface PrismSurface(const Shape& shape) {
    std::vector<Vector2> points;
    for (Vector2 point : shape.outline) points.push_back({point.x * shape.size.x, point.y * shape.size.y});
    float area = 0;
    for (std::size_t i = 2; i < points.size(); ++i) area += Turning(points[0], points[i - 1], points[i]);
    // `Triangulate` and the side normals below both count on an anticlockwise outline.
    if (area < 0) std::reverse(points.begin(), points.end());

    Surface surface;
    const float z = shape.size.z / 2;
    const auto triangles = Triangulate(points);
    for (const float side : {-1.0f, 1.0f}) {
        const int first = static_cast<int>(surface.corners.size());
        for (Vector2 point : points) surface.Add({point.x, point.y, side * z}, {0, 0, side});
        // Both ends use the same triples; `Triangle` turns them round for the end at -z.
        for (const auto& [a, b, c] : triangles) surface.Triangle(first + a, first + b, first + c);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        for (Vector3 corner : {Vector3{a.x, a.y, -z}, {b.x, b.y, -z}, {b.x, b.y, z}, {a.x, a.y, z}}) {
            // The normal is the edge turned clockwise by a quarter: an edge from (0, 0) to (1, 0)
            // gives (0, -1), out of the bottom.
            surface.Add(corner, {b.y - a.y, a.x - b.x, 0});
        }
        surface.Fan(4);
    }
    return surface;
}

Surface DiscSurface(const Shape& shape) {
    Surface surface;
    for (int i = 0; i < shape.sides; ++i) {
        const float angle = kTurn * (static_cast<float>(i) + 0.5f) / static_cast<float>(shape.sides);
        surface.Add({std::sin(angle) * shape.size.x / 2, -std::cos(angle) * shape.size.y / 2, 0}, {0, 0, 1});
    }
    surface.Fan(shape.sides);
    return surface;
}

Surface Faceted(const Surface& round) {
    Surface surface;
    for (const auto& [a, b, c] : round.triangles) {
        const Vector3 normal = round.AreaVector(a, b, c) * 1e4f;  // small facets are too short to normalise
        // Facets share no corners, because each needs its own normal at the same point.
        for (const int corner : {a, b, c}) surface.Add(round.corners[corner].position, normal);
        surface.Fan(3);
    }
    return surface;
}

Surface SurfaceOf(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Lathe:
            return LatheSurface(shape);
        case Shape::Kind::Prism:
            return PrismSurface(shape);
        case Shape::Kind::Disc:
            return DiscSurface(shape);
        case Shape::Kind::Box:
            break;
    }
    return BoxSurface(shape);
}

}  // namespace

void AppendShape(const Shape& shape, const Paint& paint, ModelMesh& mesh) {
    const Surface surface = shape.flat ? Faceted(SurfaceOf(shape)) : SurfaceOf(shape);

    // Corners that no triangle uses are left out.
    std::vector<int> vertexOf(surface.corners.size(), -1);
    // Adds a corner as a vertex on its first use and afterwards only repeats its index.
    const auto addIndex = [&](int corner) {
        if (vertexOf[corner] < 0) {
            vertexOf[corner] = static_cast<int>(mesh.vertices.size());
            Vector3 position = shape.position + shape.rotation * surface.corners[corner].position;
            Vector3 normal = shape.rotation * surface.corners[corner].normal;
            if (shape.mirrored) {
                position.x = -position.x;
                normal.x = -normal.x;
            }
            // The joint is kept in a single byte, so it must lie from 0 to 255.
            mesh.vertices.push_back(
                {position, normal, paint.color, static_cast<std::uint8_t>(shape.joint), paint.glow, paint.shine});
        }
        mesh.indices.push_back(static_cast<std::uint32_t>(vertexOf[corner]));
    };
    for (const auto& [a, b, c] : surface.triangles) {
        addIndex(a);
        // A reflection reverses the winding, and swapping two corners restores it, so the front
        // stays the front.
        addIndex(shape.mirrored ? c : b);
        addIndex(shape.mirrored ? b : c);
    }
}

}  // namespace Engine
