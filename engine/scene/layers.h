#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A set of layers, one bit each.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0U}; }
    /// The mask of one named layer; throws if there is none of that name.
    static LayerMask Of(std::string_view name);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1U) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// The names of the layers, reached by `Service<Layers>()`: the engine's own, then those of content/layers.json.
class Layers {
public:
    static constexpr int kDefault = 0;
    /// Colliders that can be walked on.
    static constexpr int kGround = 1;
    /// Colliders that stop characters and cut holes in the walkable surface.
    static constexpr int kObstacle = 2;

    Layers();

    /// The layer's number, or -1.
    int Find(std::string_view name) const;
    /// The layer's number; throws if there is none of that name.
    int Get(std::string_view name) const;

private:
    std::vector<std::string> _names{"Default", "Ground", "Obstacle"};
};

}  // namespace Engine
