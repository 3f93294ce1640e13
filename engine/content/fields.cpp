/*
 * Turns content nodes into the values that a `Describe` lists, and carries those values over when
 * a behaviour is copied. Loading first settles which layer supplies each field, then tests
 * presence and limits, and only then calls the field's typed loader, which for plain values ends
 * in one of the `LoadPlain` overloads below. Copying describes both behaviours, pairs their fields
 * by position and then redirects references through the `CopyMap`. Problems leave through
 * `ContentNode::Fail`, which does not return, so fields set before a failure stay set.
 */
#include "engine/content/fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/service.h"
#include "engine/content/content_library.h"
#include "engine/content/object_paths.h"

namespace Engine {
namespace {

template <std::size_t Size>
std::array<float, Size> Numbers(const ContentNode& node) {
    // Anything but a list counts as empty here, so it gets the same message as a list of the wrong
    // length.
    const std::vector<ContentNode> items = node.IsArray() ? node.Items() : std::vector<ContentNode>();
    if (items.size() != Size) node.Fail(fmt::format("must be a list of {} numbers", Size));
    std::array<float, Size> numbers{};
    std::transform(items.begin(), items.end(), numbers.begin(), [](const ContentNode& item) { return item.AsFloat(); });
    return numbers;
}

bool IsEmpty(const ContentNode& node) {
    // An empty string or object does not count as empty, so either satisfies `Required`.
    return node.IsNull() || (node.IsArray() && node.Items().empty());
}

SceneObject& OwnerFor(const ContentNode& path, const LoadContext& context) {
    // Assets load with a default context, so a reference inside one ends here.
    if (!context.owner) path.Fail("only a behaviour can refer to an object");
    return *context.owner;
}

}  // namespace

// On null, `Ref` fields keep their target, so a reference that leaves the copied tree still points
// to the original's target.
Trackable* CopyMap::Find(const Trackable* original) const {
    const auto found = _copies.find(original);
    return found == _copies.end() ? nullptr : found->second;
}

Field& Field::AtLeast(double min) {
    _atLeast = min;
    return *this;
}

Field& Field::Above(double min) {
    _above = min;
    return *this;
}

Field& Field::AtMost(double max) {
    _atMost = max;
    return *this;
}

Field& Field::Required() {
    _required = true;
    return *this;
}

// Lists are searched to any depth, so limits on a curve hold for its key times as well as its
// heights. What is neither number nor list passes, and is left to the loader to refuse.
void Field::CheckLimits(const ContentNode& node) const {
    if (!_atLeast && !_above && !_atMost) return;
    if (node.IsArray()) {
        for (const ContentNode& item : node.Items()) CheckLimits(item);
    }
    if (!node.IsNumber()) return;
    // A number is held to the limits both as it stands, so that one far out of range is told the limit it passes, and
    // as the float it loads as, which may round onto a limit.
    const double exact = node.AsNumber();
    // Converting a double beyond float's range is undefined, so `loaded` is called only behind
    // this flag.
    const bool narrows = std::abs(exact) <= std::numeric_limits<float>::max();
    const auto loaded = [&] { return static_cast<float>(exact); };
    if (_atLeast && (exact < *_atLeast || (narrows && loaded() < static_cast<float>(*_atLeast))))
        node.Fail(fmt::format("must be at least {:g}", *_atLeast));
    // With `Above(0)`, 1e-50 passes the exact test but loads as 0.0f, so the second test refuses
    // it.
    if (_above && (exact <= *_above || (narrows && loaded() <= static_cast<float>(*_above))))
        node.Fail(fmt::format("must be above {:g}", *_above));
    // The limit is narrowed too: 0.1 as a float is slightly more than 0.1 as a double, and would
    // otherwise fail `AtMost(0.1)`.
    if (_atMost && (exact > *_atMost || (narrows && loaded() > static_cast<float>(*_atMost))))
        node.Fail(fmt::format("must be at most {:g}", *_atMost));
}

void Fields::Load(std::span<const ContentNode> layers, const LoadContext& context,
                  std::initializer_list<std::string_view> ignored) const {
    // Runs parallel to `_fields`. A later layer replaces the whole node, even with null; lists and
    // objects are not merged here.
    std::vector<std::optional<ContentNode>> given(_fields.size());
    for (const ContentNode& layer : layers) {
        for (const auto& [name, node] : layer.Members()) {
            const auto field = std::find_if(_fields.begin(), _fields.end(),
                                            [&key = name](const Field& each) { return each._name == key; });
            if (field != _fields.end()) {
                given[static_cast<std::size_t>(field - _fields.begin())] = node;
            } else if (std::find(ignored.begin(), ignored.end(), name) == ignored.end()) {
                std::vector<std::string_view> known;
                for (const Field& other : _fields) known.push_back(other._name);
                if (known.empty()) node.Fail("is not a known field; this takes no fields");
                node.Fail(fmt::format("is not a known field; known are {}", fmt::join(known, ", ")));
            }
        }
    }
    // Loaders run in the order of `Describe`, not of the file.
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        const Field& field = _fields[i];
        // The last layer takes the blame, so `layers` must not be empty when a field is required.
        if (field._required && (!given[i] || IsEmpty(*given[i])))
            layers.back().Fail(fmt::format("needs \"{}\"", field._name));
        // A default that stays in place is not held to the limits.
        if (!given[i]) continue;
        field.CheckLimits(*given[i]);
        field._load(field._value, *given[i], context);
    }
}

void Fields::RunChecks(const ContentNode& blamed) const {
    for (const Checker& checker : _checkers) {
        // Checks run in the order they were added and the first problem ends the run, so a later
        // one can rely on those before it.
        if (const std::string problem = checker(); !problem.empty()) blamed.Fail(problem);
    }
}

void Fields::CopyFrom(const Fields& original) const {
    // Each copier casts both pointers to its own field's type, so both lists must hold the same
    // fields in the same order.
    for (std::size_t i = 0; i < _fields.size(); ++i) _fields[i]._copy(_fields[i]._value, original._fields[i]._value);
}

void Fields::Repoint(const CopyMap& copies) const {
    for (const Field& field : _fields) {
        if (field._repoint) field._repoint(field._value, copies);
    }
}

void CopyFields(Behaviour& original, Behaviour& copy, const CopyMap& copies) {
    Fields from;
    Fields to;
    original.Describe(from);
    copy.Describe(to);
    // Values go first: the copied references still point into the original tree until `Repoint`
    // swaps them, and copying afterwards would undo that.
    to.CopyFrom(from);
    to.Repoint(copies);
}

namespace Detail {

void LoadPlain(bool& value, const ContentNode& node) {
    value = node.AsBool();
}

void LoadPlain(int& value, const ContentNode& node) {
    value = node.AsInt();
}

void LoadPlain(float& value, const ContentNode& node) {
    value = node.AsFloat();
}

void LoadPlain(std::string& value, const ContentNode& node) {
    value = node.AsString();
}

void LoadPlain(Vector2& value, const ContentNode& node) {
    // A single number fills both axes: 2 gives (2, 2).
    const auto [x, y] = node.IsNumber() ? std::array{node.AsFloat(), node.AsFloat()} : Numbers<2>(node);
    value = {x, y};
}

void LoadPlain(Vector3& value, const ContentNode& node) {
    const auto [x, y, z] =
        node.IsNumber() ? std::array{node.AsFloat(), node.AsFloat(), node.AsFloat()} : Numbers<3>(node);
    value = {x, y, z};
}

void LoadPlain(Quaternion& value, const ContentNode& node) {
    // A single number becomes the second angle alone: 90 gives Euler(0, 90, 0).
    value = Quaternion::Euler(node.IsNumber() ? Vector3{0.0f, node.AsFloat(), 0.0f} : LoadValue<Vector3>(node));
}

void LoadPlain(Color& value, const ContentNode& node) {
    const std::optional<Color> color = node.IsString() ? Color::FromHex(node.AsString()) : std::nullopt;
    if (!color) node.Fail(R"(must be a colour, "#rrggbb" or "#rrggbbaa")");
    value = *color;
}

void LoadPlain(Curve& value, const ContentNode& node) {
    if (node.IsNumber()) {
        value = Curve::Constant(node.AsFloat());
        return;
    }
    const std::vector<ContentNode> items = node.Items();
    // The first key decides for all: after [0, 0, 1], a key [1, 1] fails for not having three
    // numbers.
    const bool hasSlopes = !items.empty() && items.front().Items().size() > 2;
    std::vector<Curve::Key> keys;
    for (const ContentNode& item : items) {
        if (hasSlopes) {
            const auto [time, height, slope] = Numbers<3>(item);
            // The one slope fills both slope places of the key.
            keys.push_back({time, height, slope, slope});
        } else {
            const auto [time, height] = Numbers<2>(item);
            keys.push_back({time, height});
        }
        // Times must rise by at least `kTinyLength`, so two keys at the same time are refused.
        if (keys.size() > 1 && keys.back().time - keys[keys.size() - 2].time < kTinyLength)
            item.Fail("must come after the key before it");
    }
    value = hasSlopes ? Curve(std::move(keys)) : Curve::Linear(std::move(keys));
}

void LoadPlain(LayerMask& value, const ContentNode& node) {
    // Starting from nothing makes the list replace the earlier mask, and an empty list clear it.
    value = {};
    for (const ContentNode& name : node.IsString() ? std::vector{node} : node.Items()) {
        if (Service<Layers>().Find(name.AsString()) < 0) name.Fail("is not a known layer");
        value = value | LayerMask::Of(name.AsString());
    }
}

std::size_t PickName(const ContentNode& node, std::span<const std::string_view> names) {
    const auto found = std::find(names.begin(), names.end(), node.AsString());
    if (found == names.end()) node.Fail(fmt::format("must be one of {}", fmt::join(names, ", ")));
    // The position becomes the enum's value: "Right" in {"Left", "Right"} gives 1.
    return static_cast<std::size_t>(found - names.begin());
}

SceneObject& ResolveObject(const ContentNode& path, const LoadContext& context) {
    return FollowPath(OwnerFor(path, context), path.AsString(), path);
}

std::span<SceneObject* const> ResolveChildren(const ContentNode& path, const LoadContext& context) {
    const std::string_view text = path.AsString();
    // A bare "*" has no slash to cut off, and means the owner's own children.
    if (text == "*") return OwnerFor(path, context).Children();
    if (!text.ends_with("/*")) path.Fail(R"(must be a list, or a path that ends in "/*")");
    return FollowPath(OwnerFor(path, context), text.substr(0, text.size() - 2), path).Children();
}

SceneObject& ResolveTemplate(const ContentNode& name) {
    ContentLibrary& content = Service<ContentLibrary>();
    return content.Prototype(content.FileNamedBy(name, ContentLibrary::kTemplates), &name);
}

// The type is erased here and `FieldTraits<Asset<T>>` casts back to `T`, so `load` must be the
// loader for that same `T`. Null gives an empty pointer without asking the library.
std::shared_ptr<const void> ResolveAsset(const ContentNode& node, std::string_view folder, AssetLoader load) {
    return node.IsNull() ? nullptr : Service<ContentLibrary>().SharedAsset(node, folder, load);
}

}  // namespace Detail
}  // namespace Engine
