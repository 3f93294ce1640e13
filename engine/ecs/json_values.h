#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

/// The JSON forms of the basic field types. The readers throw `std::invalid_argument` on JSON of the wrong kind.
namespace Engine::JsonValues {

using Json = nlohmann::ordered_json;

/// Throws unless `isExpected`, saying what was expected and what `found` is.
void Expect(bool isExpected, const char* expected, const Json& found);

Json WriteBasic(bool value);
Json WriteBasic(int value);
Json WriteBasic(std::int64_t value);
Json WriteBasic(float value);
Json WriteBasic(double value);
Json WriteBasic(const std::string& value);
Json WriteBasic(Vector2 value);
Json WriteBasic(Vector3 value);
Json WriteBasic(Quaternion value);
Json WriteBasic(Color value);
Json WriteBasic(const Bounds& value);
/// {"x":1.5,"y":0.0,"z":-2.0}, the form of a vector in a saved record.
Json WriteWithAxisNames(Vector3 value);

void ReadBasic(const Json& json, bool& value);
void ReadBasic(const Json& json, int& value);
void ReadBasic(const Json& json, std::int64_t& value);
void ReadBasic(const Json& json, float& value);
void ReadBasic(const Json& json, double& value);
void ReadBasic(const Json& json, std::string& value);
void ReadBasic(const Json& json, Vector2& value);
/// Takes either of the two forms.
void ReadBasic(const Json& json, Vector3& value);
void ReadBasic(const Json& json, Quaternion& value);
void ReadBasic(const Json& json, Color& value);
void ReadBasic(const Json& json, Bounds& value);

}  // namespace Engine::JsonValues
