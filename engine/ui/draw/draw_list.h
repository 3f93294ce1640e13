#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace Engine {

/// Where the plane of an interface object lands in the picture.
struct Sheet {
    /// The sheet, moved down by `distance` of its own units.
    Sheet Lowered(float distance) const;

    Matrix4 toClip{1.0f};
    float pixelsPerUnit = 1;
    /// Multiplies all that is drawn on it.
    Color tint = Color::White();
};

/// The points p for which `Dot(normal, p) + offset` is positive. By default, all of them.
struct HalfPlane {
    Vector2 normal;
    float offset = 1e4f;
};

/// The part of a figure that shows: what lies in both half planes, or in either.
struct Cut {
    HalfPlane first;
    HalfPlane second;
    bool either = false;
};

/// A colour that changes evenly with the height on the sheet.
struct Ink {
    static Ink Solid(Color color) { return {color, color}; }

    Color bottom;
    Color top;
    float bottomY = 0;
    float topY = 1;
};

/// How the rim of a figure is drawn, in the units of the sheet.
struct Rim {
    float thickness = 0;  ///< Above 0 the figure is hollow, with walls this thick.
    float softness = 0;
    float border = 0;  ///< A band just inside the rim.
    Color borderColor;
};

/// Triangles for the interface's shaders, gathered into as few batches as their order allows. Boxes, glyphs, symbols
/// and pictures all share one shader and one texture, so a whole screen is usually one batch.
class DrawList {
public:
    /// `Plain` knows only colours and cuts. It is several times cheaper a pixel, which pays for a batch of its own
    /// where much of the screen is covered. `Console` takes its pictures from the console's font.
    enum class Shading { Plain, Figures, Console };

    /// Colours are premultiplied and lengths are pixels.
    struct Vertex {
        glm::vec4 clip;
        /// In a box, the way from its middle; otherwise the place in the texture.
        Vector2 point;
        /// How far inside each half plane of the cut.
        Vector2 cut;
        glm::vec4 color;
        glm::vec4 borderColor;
        /// Half the size of a box without its corners; how much the figure is fattened; the thickness of its walls.
        glm::vec4 figure;
        /// The border; coverage per pixel across the rim; the kind of figure (0 a box, -1 a picture, above 0 the range
        /// of a distance field); 1 if either half plane will do.
        glm::vec4 style;
    };

    struct Batch {
        Shading shading = Shading::Figures;
        bool behindScene = false;
        std::optional<Rect> scissor;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    /// A corner of a triangle that is given point by point.
    struct Corner {
        Vector2 position;
        Color color;
        Vector2 texturePoint;
    };

    void Clear();
    /// Whether the scene hides what is added from now on.
    void SetBehindScene(bool behindScene) { _behindScene = behindScene; }

    void AddBox(const Sheet& sheet, Rect rect, float radius, const Ink& ink, const Rim& rim, const Cut& cut);
    /// Draws the distance field at `source` over `area`, with `scale` units of the sheet to one of the field's, and
    /// fattened by `growth`.
    void AddField(const Sheet& sheet, Rect area, Rect source, float scale, float growth, const Ink& ink, const Rim& rim,
                  const Cut& cut);
    void AddPicture(const Sheet& sheet, Rect area, Rect source, const Ink& ink, const Cut& cut);
    /// A convex polygon whose only smooth edges are those of the cut.
    void AddPlain(const Sheet& sheet, std::span<const Corner> corners, const Cut& cut);
    /// Textured triangles of the console, shown only within the pixels of `scissor`.
    void AddConsole(const Sheet& sheet, std::span<const Corner> triangles, Rect scissor);

    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    std::span<const Batch> Batches() const { return _batches; }

private:
    void AddQuad(const Sheet& sheet, Rect area, Rect source, const Ink& ink, const Cut& cut, Vertex common);
    /// Makes a fan of the last `corners` vertices.
    void ClosePolygon(std::size_t corners, Shading shading, std::optional<Rect> scissor = {});

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch> _batches;
    bool _behindScene = false;
};

/// The corners of a rectangle, as shares of it.
inline constexpr std::array<Vector2, 4> kQuadCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace Engine
