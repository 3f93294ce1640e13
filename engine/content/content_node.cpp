#include "engine/content/content_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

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

/// The path from `root` to `target`, like ".children[2].name". Searched only when there is something to report.
std::optional<std::string> PathTo(const Json& root, const Json* target) {
    if (&root == target) return "";
    if (!root.is_structured()) return std::nullopt;
    for (const auto& item : root.items()) {
        if (const auto rest = PathTo(item.value(), target)) {
            return (root.is_array() ? "[" + item.key() + "]" : "." + item.key()) + *rest;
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
        throw ContentError(fmt::format("{}: {}", file, message.substr(message.find("] ") + 2)));
    }
}

}  // namespace

struct ContentNode::Document {
    std::string file;
    Json root;
};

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
    if (std::abs(JsonOf(_value).get<double>()) > std::numeric_limits<int>::max()) Fail("is too large");
    return JsonOf(_value).get<int>();
}

float ContentNode::AsFloat() const {
    if (!IsNumber()) Fail("must be a number");
    if (std::abs(JsonOf(_value).get<double>()) > kMaxMagnitude) Fail("is too large");
    return JsonOf(_value).get<float>();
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
    return {document, &document->root};
}

const std::string& ContentNode::File() const {
    return _document->file;
}

std::string ContentNode::Identity() const {
    return fmt::format("{}@{}", File(), _value);
}

void ContentNode::Fail(std::string_view problem) const {
    std::string path = PathTo(_document->root, &JsonOf(_value)).value_or("");
    if (path.starts_with('.')) path.erase(0, 1);
    throw ContentError(fmt::format("{}: {}{}{}", File(), path, path.empty() ? "" : ": ", problem));
}

}  // namespace Engine
