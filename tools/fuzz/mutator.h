#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/random.h"

namespace Fuzz {

/// Spoils real texts. The same seed spoils them the same way, and each change is printed to standard error.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : _random(seed) {}

    /// Mostly changes a few values, so that the result gets past the parser; sometimes damages the bytes.
    std::string SpoilJson(const std::string& text);
    /// Gives a command line hostile arguments, or damages its bytes.
    std::string SpoilLine(std::string line);
    /// Cuts a font short, or changes bytes of its directory or anywhere in it; now and then the sums of its tables are
    /// made right again, as in a font made wrong on purpose, so that more than the sums is tried.
    std::vector<unsigned char> SpoilFont(std::vector<unsigned char> font);
    /// A font shaped to cost the reader much, of any size about the check's bounds: a chain of compound glyphs, a fan
    /// of parts, a part scaled far, or a fan of subroutines.
    std::vector<unsigned char> ShapeFont();

    bool OnceIn(int times) { return _random.Range(0, times) == 0; }

    template <class Choices>
    const auto& Pick(const Choices& choices) {
        return *std::next(std::begin(choices), Below(std::size(choices)));
    }

private:
    using Json = nlohmann::ordered_json;

    int Below(std::size_t limit) { return _random.Range(0, static_cast<int>(limit)); }
    void SpoilBytes(std::string& text);
    void SpoilValue(Json& document);
    Json InPlaceOf(const Json& value);

    Engine::RandomSource _random;
};

}  // namespace Fuzz
