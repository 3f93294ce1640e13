#include "engine/content/content_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <variant>

#include "engine/app/quoted.h"
#include "engine/content/json_reader.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxNesting = 64;
/// Far beyond any sensible value, and small enough that products of a few stay finite.
constexpr double kMaxMagnitude = 1e9;

const Json& JsonOf(const void* value) {
    return *static_cast<const Json*>(value);
}

/// A member's name as a step of a path: in quotes where it holds what would break the message or the path.
std::string StepName(const std::string& key) {
    const auto isOdd = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '.' || c == '[';
    };
    return std::any_of(key.begin(), key.end(), isOdd) ? Quoted(key) : key;
}

/// The path from `root` to `target`, like ".children[2].name". Searched only when there is something to report.
std::optional<std::string> PathTo(const Json& root, const Json* target) {
    if (&root == target) return "";
    if (!root.is_structured()) return std::nullopt;
    for (const auto& item : root.items()) {
        if (const auto rest = PathTo(item.value(), target)) {
            return (root.is_array() ? "[" + item.key() + "]" : "." + StepName(item.key())) + *rest;
        }
    }
    return std::nullopt;
}

Json ParseStrictly(std::string_view text, const std::string& file) {
    std::vector<std::set<std::string>> keys;
    const auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kMaxNesting) throw ContentError(file + ": is nested too deeply");
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end) keys.pop_back();
        if (event == Json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second) {
            throw ContentError(fmt::format("{}: {} is given twice in one object", file, parsed.dump()));
        }
        return true;
    };
    try {
        return ReadJson(text, check, /*ignoreComments=*/true);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        // The library copies what it read into its message, damaged bytes and all.
        throw ContentError(fmt::format("{}: {}", file, ValidUtf8(message.substr(message.find("] ") + 2))));
    }
}

}  // namespace

struct ContentNode::Document {
    std::string file;
    Json root;
    /// Where the document is one laid over another: the object laid over it, and the one beneath.
    std::optional<ContentNode> over;
    std::optional<ContentNode> under;
};

namespace {

/// A member's name or an item's number on the way down to a value.
using Step = std::variant<std::string, std::size_t>;

/// The steps from `root` down to `target`, the outermost first.
std::optional<std::vector<Step>> StepsTo(const Json& root, const Json* target) {
    if (&root == target) return std::vector<Step>();
    std::optional<std::vector<Step>> steps;
    if (root.is_object()) {
        for (const auto& [key, value] : root.get_ref<const Json::object_t&>()) {
            if ((steps = StepsTo(value, target))) {
                steps->insert(steps->begin(), key);
                return steps;
            }
        }
    }
    if (root.is_array()) {
        for (std::size_t index = 0; index < root.size(); ++index) {
            if ((steps = StepsTo(root[index], target))) {
                steps->insert(steps->begin(), index);
                return steps;
            }
        }
    }
    return std::nullopt;
}

/// The value that the steps lead to from `from`, if they lead anywhere.
const Json* Follow(const Json& from, const std::vector<Step>& steps) {
    const Json* at = &from;
    for (const Step& step : steps) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            if (!at->is_object() || !at->contains(*key)) return nullptr;
            at = &(*at)[*key];
        } else {
            const std::size_t index = std::get<std::size_t>(step);
            if (!at->is_array() || index >= at->size()) return nullptr;
            at = &(*at)[index];
        }
    }
    return at;
}

}  // namespace

ContentNode ContentNode::Parse(std::string_view text, std::string file) {
    auto document = std::make_shared<Document>();
    document->root = ParseStrictly(text, file);
    document->file = std::move(file);
    return {document, &document->root};
}

bool ContentNode::IsNull() const {
    return JsonOf(_value).is_null();
}

bool ContentNode::IsBool() const {
    return JsonOf(_value).is_boolean();
}

bool ContentNode::IsNumber() const {
    return JsonOf(_value).is_number();
}

bool ContentNode::IsString() const {
    return JsonOf(_value).is_string();
}

bool ContentNode::IsArray() const {
    return JsonOf(_value).is_array();
}

bool ContentNode::IsObject() const {
    return JsonOf(_value).is_object();
}

bool ContentNode::AsBool() const {
    if (!IsBool()) Fail("must be true or false");
    return JsonOf(_value).get<bool>();
}

int ContentNode::AsInt() const {
    if (!JsonOf(_value).is_number_integer()) Fail("must be a whole number");
    const double value = JsonOf(_value).get<double>();
    if (value > std::numeric_limits<int>::max()) Fail("is too large");
    if (value < std::numeric_limits<int>::min()) Fail("is too small");
    return JsonOf(_value).get<int>();
}

float ContentNode::AsFloat() const {
    const double value = AsNumber();
    if (value > kMaxMagnitude) Fail("is too large");
    if (value < -kMaxMagnitude) Fail("is too small");
    return static_cast<float>(value);
}

double ContentNode::AsNumber() const {
    if (!IsNumber()) Fail("must be a number");
    return JsonOf(_value).get<double>();
}

const std::string& ContentNode::AsString() const {
    if (!IsString()) Fail("must be a text");
    return JsonOf(_value).get_ref<const std::string&>();
}

std::vector<ContentNode> ContentNode::Items() const {
    if (!IsArray()) Fail("must be a list");
    std::vector<ContentNode> items;
    items.reserve(JsonOf(_value).size());
    for (const Json& item : JsonOf(_value)) items.push_back({_document, &item});
    return items;
}

std::vector<std::pair<std::string_view, ContentNode>> ContentNode::Members() const {
    if (!IsObject()) Fail("must be an object");
    const auto& object = JsonOf(_value).get_ref<const Json::object_t&>();
    std::vector<std::pair<std::string_view, ContentNode>> members;
    members.reserve(object.size());
    for (const auto& [key, value] : object) {
        members.emplace_back(key, ContentNode(_document, &value));
    }
    return members;
}

std::optional<ContentNode> ContentNode::Find(std::string_view key) const {
    if (!IsObject()) Fail("must be an object");
    for (const auto& [name, value] : JsonOf(_value).get_ref<const Json::object_t&>()) {
        if (name == key) return ContentNode(_document, &value);
    }
    return std::nullopt;
}

ContentNode ContentNode::operator[](std::string_view key) const {
    std::optional<ContentNode> member = Find(key);
    if (!member) Fail(fmt::format("lacks \"{}\"", key));
    return *member;
}

void ContentNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    if (!IsObject()) Fail("must be an object");
    for (const auto& [key, value] : JsonOf(_value).get_ref<const Json::object_t&>()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            ContentNode(_document, &value)
                .Fail(fmt::format("is not a known field; known are {}", fmt::join(keys, ", ")));
        }
    }
}

ContentNode ContentNode::MergedOver(const ContentNode& base) const {
    auto document = std::make_shared<Document>();
    document->file = File();
    document->root = JsonOf(base._value);
    document->root.merge_patch(JsonOf(_value));
    document->over = *this;
    document->under = base;
    return {document, &document->root};
}

const std::string& ContentNode::File() const {
    return _document->file;
}

std::string ContentNode::Identity() const {
    return fmt::format("{}@{}", File(), _value);
}

void ContentNode::Fail(std::string_view problem) const {
    // A value of a merged document is blamed on the file that gives it: the one laid over, where it is there, and
    // otherwise the one beneath. A fault of the merged whole is the one laid over's.
    if (_document->over) {
        const std::optional<std::vector<Step>> steps = StepsTo(_document->root, &JsonOf(_value));
        if (steps && !steps->empty()) {
            for (const ContentNode* side : {&*_document->over, &*_document->under}) {
                if (const Json* given = Follow(JsonOf(side->_value), *steps)) {
                    ContentNode(side->_document, given).Fail(problem);
                }
            }
        }
    }
    std::string path = PathTo(_document->root, &JsonOf(_value)).value_or("");
    if (path.starts_with('.')) path.erase(0, 1);
    throw ContentError(fmt::format("{}: {}{}{}", File(), path, path.empty() ? "" : ": ", problem));
}

}  // namespace Engine
