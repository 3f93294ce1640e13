#pragma once

#include <memory>
#include <span>
#include <vector>

namespace Engine {

/// A smooth function through keys that holds its end values outside them. Copies share their keys.
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inSlope = 0.0f;
        float outSlope = 0.0f;

        bool operator==(const Key&) const = default;
    };

    /// No keys: 0 everywhere.
    Curve() = default;
    /// The keys must be in rising order of time.
    explicit Curve(std::vector<Key> keys);
    /// Straight lines between the keys, whose own slopes are ignored.
    static Curve Linear(std::vector<Key> keys);
    static Curve Constant(float value) { return Curve({Key{0.0f, value}}); }

    float Evaluate(float time) const;
    std::span<const Key> Keys() const { return _keys ? std::span<const Key>(*_keys) : std::span<const Key>(); }

    bool operator==(const Curve& other) const;

private:
    std::shared_ptr<const std::vector<Key>> _keys;
};

}  // namespace Engine
