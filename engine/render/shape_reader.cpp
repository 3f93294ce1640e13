/*
 * Turns one content entry into a `Shape`. `Describe` ties the entry's names to fields, `Problem`
 * rejects combinations that make no form, and `FormOf` reduces the eleven forms to the four kinds
 * that can be built. The outlines made here must pass the exact comparisons in `LatheSurface`: a
 * pole has a radius of exactly 0, and a closed outline ends on its first point.
 */
#include "engine/render/shape_reader.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// Everything a shape's entry may say. Exactly one form is given.
struct ShapeFields {
    std::optional<Vector3> box, wedge, cylinder, cone, sphere, dome;
    std::optional<Vector2> torus, rod, disc;
    std::vector<Vector2> lathe, prism;

    // These entries go straight into the result, except that `size` counts for a torus, a lathe
    // and a prism only; the other forms replace it.
    Shape shape;
    // Optional, because the default depends on the form: 5 for a sphere, 3 for a dome and 4 for a
    // torus.
    std::optional<int> rings;
    // At 0 a prism is a flat sheet that shows from both sides, since its side walls have no area
    // and are dropped.
    float depth = 0;
    bool open = false;
    Vector3 from, to;

    void Describe(Fields& fields) {
        fields.Add("box", box).Above(0);
        fields.Add("wedge", wedge).Above(0);
        fields.Add("cylinder", cylinder).Above(0);
        fields.Add("cone", cone).Above(0);
        fields.Add("sphere", sphere).Above(0);
        fields.Add("dome", dome).Above(0);
        fields.Add("torus", torus).Above(0);
        // Zero is allowed here, as a rod may end in a point.
        fields.Add("rod", rod).AtLeast(0);
        fields.Add("disc", disc).Above(0);
        fields.Add("lathe", lathe);
        fields.Add("prism", prism);
        fields.Add("at", shape.position);
        fields.Add("turn", shape.rotation);
        fields.Add("size", shape.size).Above(0);
        fields.Add("sides", shape.sides).Between(3, 64);
        fields.Add("bevel", shape.bevel).AtLeast(0);
        fields.Add("taper", shape.taper).AtLeast(0);
        fields.Add("flat", shape.flat);
        fields.Add("rings", rings).Between(1, 32);
        fields.Add("depth", depth).AtLeast(0);
        fields.Add("open", open);
        fields.Add("from", from);
        fields.Add("to", to);
        fields.Check([this] { return Problem(); });
    }

    std::string Problem() const {
        const std::array<bool, 11> forms{!!box,   !!wedge, !!cylinder, !!cone,         !!sphere,      !!dome,
                                         !!torus, !!rod,   !!disc,     !lathe.empty(), !prism.empty()};
        if (std::count(forms.begin(), forms.end(), true) != 1) {
            return "must be exactly one of box, wedge, cylinder, cone, sphere, dome, torus, rod, disc, lathe and prism";
        }
        if (rod && from == to) return R"(needs a "from" and a "to" that differ)";
        if (lathe.size() == 1 || prism.size() == 1 || prism.size() == 2) return "has too few points in its outline";
        return {};
    }
};

/// Points of a circle about `centre`, from one angle above the horizontal to another.
std::vector<Vector2> Arc(Vector2 centre, Vector2 radius, float fromDegrees, float toDegrees, int steps) {
    // Rounded, so that poles lie exactly on the axis and a full circle closes exactly.
    const auto tidy = [](float value) { return std::round(value * 1e4f) / 1e4f; };
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        // Five steps from -90 to 90 give six points: -90, -54, -18, 18, 54 and 90.
        const float angle = std::lerp(fromDegrees, toDegrees, static_cast<float>(i) / static_cast<float>(steps));
        points.push_back(centre +
                         Scale(radius, {tidy(std::cos(angle * kDegToRad)), tidy(std::sin(angle * kDegToRad))}));
    }
    return points;
}

/// The outline of a tube of height 1 with the given widths at its ends.
std::vector<Vector2> Tube(float bottom, float top, bool open) {
    std::vector<Vector2> points{{bottom / 2, -0.5f}, {top / 2, 0.5f}};
    // A point on the axis makes the lathe close that end with a cap; an end of no width needs
    // none.
    if (!open && bottom > 0) points.insert(points.begin(), {0, -0.5f});
    if (!open && top > 0) points.push_back({0, 0.5f});
    return points;
}

// Counts on exactly one form being given, so the order of the tests does not matter and a lathe
// can be what remains.
Shape FormOf(const ShapeFields& given) {
    using enum Shape::Kind;
    Shape shape = given.shape;
    const auto as = [&shape](Shape::Kind kind, Vector3 size, std::vector<Vector2> outline = {}) {
        shape.kind = kind;
        shape.size = size;
        shape.outline = std::move(outline);
        return shape;
    };

    if (given.box) return as(Box, *given.box);
    if (given.disc) return as(Disc, {given.disc->x, given.disc->y, 1});
    if (given.cylinder) return as(Lathe, *given.cylinder, Tube(1, 1, given.open));
    if (given.cone) return as(Lathe, *given.cone, Tube(1, 0, given.open));
    if (given.sphere) return as(Lathe, *given.sphere, Arc({}, {0.5f, 0.5f}, -90, 90, given.rings.value_or(5)));
    // Stands on y = 0 and has no floor, so it is open below.
    if (given.dome) return as(Lathe, *given.dome, Arc({}, {0.5f, 1}, 0, 90, given.rings.value_or(3)));
    if (given.torus) {
        // The first number is the full width, the second the tube's thickness: 2 and 0.5 give a
        // tube of radius 0.25 centred 0.75 from the axis, so the outer edge lies at 1.
        const float tube = given.torus->y / 2;
        return as(Lathe, shape.size,
                  Arc({given.torus->x / 2 - tube, 0}, {tube, tube}, 0, 360, given.rings.value_or(4)));
    }
    if (given.rod) {
        // `from` and `to` lie in the turned space of the entry, so the middle is placed before the
        // rotation is replaced.
        shape.position += shape.rotation * ((given.from + given.to) / 2);
        // The quarter turn lays the lathe's y axis along z, which `LookRotation` then aims from
        // `from` to `to`.
        shape.rotation = shape.rotation * Quaternion::LookRotation(given.to - given.from) * Quaternion::Euler(90, 0, 0);
        return as(Lathe, {1, Distance(given.from, given.to), 1}, Tube(given.rod->x, given.rod->y, given.open));
    }
    if (given.wedge) {
        shape.rotation = shape.rotation * Quaternion::Euler(0, 90, 0);
        const Vector3 size = *given.wedge;
        // The profile's x lies along z after the turn, so width and depth change places: a wedge
        // of 1, 2, 3 is a prism of 3, 2, 1.
        return as(Prism, {size.z, size.y, size.x}, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}});
    }
    if (!given.prism.empty()) return as(Prism, Scale(shape.size, {1, 1, given.depth}), given.prism);
    return as(Lathe, shape.size, given.lathe);
}

}  // namespace

Shape ReadShape(const ContentNode& node, float scale) {
    ShapeFields given;
    LoadFields(given, node, {}, {"paint", "mirror"});
    Shape shape = FormOf(given);
    // Scaling waits for `FormOf`, because a rod's ends also enter its position and length. The
    // outline and taper are multiplied by the size later, so scaling them too would count twice.
    shape.position *= scale;
    shape.size *= scale;
    shape.bevel *= scale;
    return shape;
}

}  // namespace Engine
