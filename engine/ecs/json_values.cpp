/*
 * Converts the basic field types to and from ordered JSON, with one overload for each type.
 * Vectors, quaternions and colors become arrays of numbers in axis order, through shared helpers
 * that call the float overload for each element, while bounds become an object of two such arrays.
 * The readers test the JSON through one function that throws on a mismatch. Missing or null
 * members of an object leave the target as it was, so a caller's defaults survive a partial
 * record.
 */
#include "engine/ecs/json_values.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/math/number_text.h"

namespace Engine::JsonValues {
namespace {

Json WriteFloats(std::initializer_list<float> values) {
    Json array = Json::array();
    for (const float value : values) array.push_back(WriteBasic(value));
    return array;
}

// The size is checked before the walk, since the iterator is not compared with the end. Elements
// are stored one by one: [1, "a"] read into two axes sets the first and then throws.
void ReadFloats(const Json& json, std::initializer_list<float*> values) {
    Expect(json.is_array() && json.size() == values.size(), "an array with one number for each axis", json);
    auto element = json.begin();
    for (float* value : values) ReadBasic(*element++, *value);
}

void ReadMember(const Json& object, const char* name, auto& value) {
    const auto member = object.find(name);
    if (member != object.end() && !member->is_null()) ReadBasic(*member, value);
}

template <class Integer>
Integer ReadInteger(const Json& json) {
    Expect(json.is_number(), "a number", json);
    // The lowest value is a power of two and exact as a double, which the highest 64-bit value is
    // not; hence the upper bound is the lowest negated, and excluded. For int, 2147483647.4 rounds
    // to 2147483647 and passes, while 2147483648 does not. NaN fails both comparisons.
    constexpr auto kLowest = static_cast<double>(std::numeric_limits<Integer>::min());
    const double nearest = std::nearbyint(json.get<double>());
    Expect(nearest >= kLowest && nearest < -kLowest, "a number that fits an integer", json);
    // An integer is read directly, because a double would turn 9007199254740993 into
    // 9007199254740992.
    return json.is_number_float() ? static_cast<Integer>(nearest) : json.get<Integer>();
}

}  // namespace

void Expect(bool isExpected, const char* expected, const Json& found) {
    if (isExpected) return;
    // Only a number is quoted; for the rest the kind is named, which keeps a long text or a whole
    // object out of the message.
    const std::string description = found.is_number() ? found.dump() : found.type_name();
    throw std::invalid_argument(fmt::format("expected {}, found {}", expected, description));
}

Json WriteBasic(bool value) {
    return value;
}

Json WriteBasic(int value) {
    return value;
}

Json WriteBasic(std::int64_t value) {
    return value;
}

Json WriteBasic(float value) {
    // By way of its shortest text, so that 0.1f is written 0.1 and not 0.10000000149011612.
    const std::string text = ShortestText(value);
    double shortest = 0.0;
    ReadNumber(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

Json WriteBasic(double value) {
    return value;
}

Json WriteBasic(const std::string& value) {
    return value;
}

Json WriteBasic(Vector2 value) {
    return WriteFloats({value.x, value.y});
}

Json WriteBasic(Vector3 value) {
    return WriteFloats({value.x, value.y, value.z});
}

Json WriteBasic(Quaternion value) {
    return WriteFloats({value.x, value.y, value.z, value.w});
}

Json WriteBasic(Color value) {
    return WriteFloats({value.r, value.g, value.b, value.a});
}

Json WriteBasic(const Bounds& value) {
    return {{"center", WriteBasic(value.center)}, {"extents", WriteBasic(value.extents)}};
}

Json WriteWithAxisNames(Vector3 value) {
    return {{"x", WriteBasic(value.x)}, {"y", WriteBasic(value.y)}, {"z", WriteBasic(value.z)}};
}

void ReadBasic(const Json& json, bool& value) {
    Expect(json.is_boolean(), "true or false", json);
    value = json.get<bool>();
}

void ReadBasic(const Json& json, int& value) {
    value = ReadInteger<int>(json);
}

void ReadBasic(const Json& json, std::int64_t& value) {
    value = ReadInteger<std::int64_t>(json);
}

void ReadBasic(const Json& json, float& value) {
    double wide = 0.0;
    ReadBasic(json, wide);
    // 1e39 fits a double but turns infinite as a float, so it is refused before the target is
    // written.
    Expect(std::isfinite(static_cast<float>(wide)), "a number that fits a float", json);
    value = static_cast<float>(wide);
}

void ReadBasic(const Json& json, double& value) {
    Expect(json.is_number(), "a number", json);
    value = json.get<double>();
}

void ReadBasic(const Json& json, std::string& value) {
    Expect(json.is_string(), "a text", json);
    value = json.get<std::string>();
}

void ReadBasic(const Json& json, Vector2& value) {
    ReadFloats(json, {&value.x, &value.y});
}

void ReadBasic(const Json& json, Vector3& value) {
    // {"y":2} read into (1, 1, 1) gives (1, 2, 1), while an array must carry all three axes.
    if (!json.is_object()) return ReadFloats(json, {&value.x, &value.y, &value.z});
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
    ReadMember(json, "z", value.z);
}

void ReadBasic(const Json& json, Quaternion& value) {
    ReadFloats(json, {&value.x, &value.y, &value.z, &value.w});
}

void ReadBasic(const Json& json, Color& value) {
    ReadFloats(json, {&value.r, &value.g, &value.b, &value.a});
}

void ReadBasic(const Json& json, Bounds& value) {
    Expect(json.is_object(), "an object", json);
    ReadMember(json, "center", value.center);
    ReadMember(json, "extents", value.extents);
}

}  // namespace Engine::JsonValues
