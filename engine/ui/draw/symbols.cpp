/*
 * Builds the interface's symbols as functions that give the distance from a point to a figure's
 * edge, negative inside. Strokes and rounded polygons are the basic pieces, Union and Without
 * combine them, and FigureOf picks the finished figure that BakeSymbol puts into a distance field.
 * Each function owns its points or edges, so it outlives the builder that made it.
 */
#include "engine/ui/draw/symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Engine {
namespace {

using Figure = std::function<float(Vector2)>;

constexpr float kTexelsPerSide = 96;

/// A line through the points, `radius` to either side, with round ends. One point gives a disc.
Figure Stroke(std::vector<Vector2> points, float radius) {
    return [points = std::move(points), radius](Vector2 point) {
        // Starting from an edge of no length makes a single point work, since the loop then has
        // nothing to do. The list must not be empty.
        float nearest = DistanceToEdge(point, {points.front(), points.front()});
        for (std::size_t i = 1; i < points.size(); ++i) {
            nearest = std::min(nearest, DistanceToEdge(point, {points[i - 1], points[i]}));
        }
        return nearest - radius;
    };
}

/// A polygon fattened by `rounding`, which rounds its corners.
Figure Solid(const std::vector<Vector2>& corners, float rounding) {
    // The edges are built once, not for each sampled point. Corners lie `rounding` inside the
    // final outline: the lock's body has corners at 0.3 and reaches 0.4.
    return [edges = Polygon(corners), rounding](Vector2 point) { return DistanceToOutline(point, edges) - rounding; };
}

Figure Union(Figure first, Figure second) {
    return [first = std::move(first), second = std::move(second)](Vector2 point) {
        return std::min(first(point), second(point));
    };
}

// The hole's distance is negated, so that its inside counts as outside. A point 0.1 deep in the
// figure and 0.05 deep in the hole gets max(-0.1, 0.05), which is 0.05 outside.
Figure Without(Figure figure, Figure hole) {
    return [figure = std::move(figure), hole = std::move(hole)](Vector2 point) {
        return std::max(figure(point), -hole(point));
    };
}

/// `count` + 1 points of a circle, between two angles in degrees counted clockwise from the top.
std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float to, int count) {
    std::vector<Vector2> points;
    for (int i = 0; i <= count; ++i) {
        // Both ends are included, and `count` must be at least 1 because it divides. From 0 to 288
        // in 4 steps gives 0, 72, 144, 216 and 288.
        const float degrees = std::lerp(from, to, static_cast<float>(i) / static_cast<float>(count));
        const float angle = degrees * std::numbers::pi_v<float> / 180;
        points.push_back(centre + Vector2{std::sin(angle), std::cos(angle)} * radius);
    }
    return points;
}

Figure Star() {
    const Vector2 centre{0, -0.04f};
    // The tips stop at 288 degrees because 360 would repeat the first. Notches lie 36 degrees
    // after their tips, so taking one of each in turn walks round the outline.
    const auto tips = Arc(centre, 0.46f, 0, 288, 4);
    const auto notches = Arc(centre, 0.22f, 36, 324, 4);
    std::vector<Vector2> corners;
    for (std::size_t i = 0; i < tips.size(); ++i) corners.insert(corners.end(), {tips[i], notches[i]});
    return Solid(corners, 0.06f);
}

Figure Heart() {
    // Runs over the left lobe, then the right one, then to the bottom tip. At 66 degrees the lobes
    // meet almost exactly on the middle line, as 0.235 times the sine is about 0.215.
    auto corners = Arc({-0.215f, 0.17f}, 0.235f, -135, 66, 20);
    const auto right = Arc({0.215f, 0.17f}, 0.235f, -66, 135, 20);
    corners.insert(corners.end(), right.begin(), right.end());
    corners.push_back({0, -0.4f});
    return Solid(corners, 0.05f);
}

Figure Lock() {
    auto shackle = Arc({0, 0.22f}, 0.2f, -90, 90, 16);
    // The legs run down to 0, below the body's rounded top at 0.11, so that no gap shows. The
    // keyhole is cut from the joined figure.
    shackle.insert(shackle.begin(), Vector2{-0.2f, 0});
    shackle.push_back({0.2f, 0});
    const Figure body = Solid({{-0.3f, 0.01f}, {0.3f, 0.01f}, {0.3f, -0.39f}, {-0.3f, -0.39f}}, 0.1f);
    return Without(Union(body, Stroke(shackle, 0.07f)), Stroke({{0, -0.13f}, {0, -0.26f}}, 0.07f));
}

Figure Flag() {
    const Figure cloth = Solid({{-0.3f, 0.41f}, {0.4f, 0.41f}, {0.24f, 0.19f}, {0.4f, -0.03f}, {-0.3f, -0.03f}}, 0.04f);
    return Union(cloth, Stroke({{-0.34f, 0.44f}, {-0.34f, -0.44f}}, 0.06f));
}

Figure Arrow() {
    return Solid({{0, 0.44f}, {0.4f, 0}, {0.14f, 0}, {0.14f, -0.44f}, {-0.14f, -0.44f}, {-0.14f, 0}, {-0.4f, 0}},
                 0.06f);
}

/// A hand that points up with its first finger.
Figure Hand() {
    const Figure palm = Solid({{-0.05f, -0.1f}, {0.26f, -0.12f}, {0.2f, -0.37f}, {-0.01f, -0.37f}}, 0.13f);
    const Figure finger = Stroke({{-0.1f, 0.41f}, {-0.1f, -0.1f}}, 0.085f);
    const Figure thumb = Stroke({{-0.32f, -0.1f}, {-0.1f, -0.33f}}, 0.08f);
    const Figure knuckles =
        Stroke({{0.05f, 0.09f}, {0.1f, -0.1f}, {0.18f, 0.06f}, {0.22f, -0.1f}, {0.31f, 0.01f}, {0.31f, -0.12f}}, 0.08f);
    return Union(Union(palm, finger), Union(thumb, knuckles));
}

Figure FigureOf(SpriteShape symbol) {
    switch (symbol) {
        case SpriteShape::Arrow:
            return Arrow();
        case SpriteShape::Triangle:
            return Solid({{0, 0.36f}, {0.41f, -0.34f}, {-0.41f, -0.34f}}, 0.09f);
        case SpriteShape::Chevron:
            return Stroke({{-0.38f, -0.18f}, {0, 0.18f}, {0.38f, -0.18f}}, 0.12f);
        case SpriteShape::Plus:
            return Union(Stroke({{-0.36f, 0}, {0.36f, 0}}, 0.14f), Stroke({{0, -0.36f}, {0, 0.36f}}, 0.14f));
        case SpriteShape::Check:
            return Stroke({{-0.37f, -0.02f}, {-0.12f, -0.27f}, {0.37f, 0.27f}}, 0.13f);
        case SpriteShape::Star:
            return Star();
        case SpriteShape::Heart:
            return Heart();
        case SpriteShape::Flag:
            return Flag();
        case SpriteShape::Lock:
            return Lock();
        case SpriteShape::Hand:
            return Hand();
        default:
            // Boxes, circles, rays and vignettes have no figure here and must not be asked for.
            throw std::invalid_argument("this shape is not a symbol");
    }
}

}  // namespace

DistanceField BakeSymbol(SpriteShape symbol) {
    return {{-0.5f, -0.5f}, {0.5f, 0.5f}, kTexelsPerSide, FigureOf(symbol)};
}

}  // namespace Engine
