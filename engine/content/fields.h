#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/content/content_node.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/scene/template.h"

namespace Engine {

/// Shared, read-only data such as a model. In content it is the name of a file in `T::kFolder`, or an object written
/// in place; either may say "extends" to start from another file. `T` has a `Describe`.
template <class T>
using Asset = std::shared_ptr<const T>;

/// What loading a field needs to know.
struct LoadContext {
    /// The object whose behaviour is being loaded, where references start; null in an asset.
    SceneObject* owner = nullptr;
};

/// Which object or behaviour became which when a tree was copied.
class CopyMap {
public:
    void Add(const Trackable& original, Trackable& copy) { _copies.emplace(&original, &copy); }
    /// The copy, or null if `original` lies outside the tree.
    Trackable* Find(const Trackable* original) const;

private:
    std::unordered_map<const Trackable*, Trackable*> _copies;
};

/// How a type is read from content. Specialise it with `static void Load(T&, const ContentNode&, const LoadContext&)`,
/// and, if the type can hold references into its tree, `static void Repoint(T&, const CopyMap&)`.
template <class T>
struct FieldTraits;

template <class T>
concept HoldsReferences = requires(T& value, const CopyMap& copies) {
    FieldTraits<T>::Repoint(value, copies);
};

/// One named member of a behaviour, a record or an asset.
class Field {
public:
    /// A number, or every number of a list, must lie in these limits.
    Field& AtLeast(double min);
    Field& Above(double min);
    Field& AtMost(double max);
    Field& Between(double min, double max) { return AtLeast(min).AtMost(max); }
    /// Content must give the field, and not as null or an empty list.
    Field& Required();

private:
    friend class Fields;

    using Loader = void (*)(void* value, const ContentNode& node, const LoadContext& context);
    using Copier = void (*)(void* to, const void* from);
    using Repointer = void (*)(void* value, const CopyMap& copies);

    void CheckLimits(const ContentNode& node) const;

    std::string_view _name;
    void* _value = nullptr;
    Loader _load = nullptr;
    Copier _copy = nullptr;
    Repointer _repoint = nullptr;
    std::optional<double> _atLeast, _above, _atMost;
    bool _required = false;
};

/// The list of content fields that a `Describe` fills. The one list serves loading, copying and checking.
class Fields {
public:
    /// Returns what is wrong, or nothing.
    using Checker = std::function<std::string()>;

    /// `name` must be a literal. A field that content leaves out keeps its value.
    template <class T>
    Field& Add(std::string_view name, T& value) {
        // Most behaviours describe a handful of fields: room for them at once spares the vector's regrowth.
        constexpr std::size_t kFirstRoom = 8;
        if (_fields.capacity() == 0) _fields.reserve(kFirstRoom);
        Field& field = _fields.emplace_back();
        field._name = name;
        field._value = &value;
        field._load = &LoadAs<T>;
        field._copy = &CopyAs<T>;
        if constexpr (HoldsReferences<T>) field._repoint = &RepointAs<T>;
        return field;
    }

    /// A rule over several fields, or a step that derives data from them, run once they are loaded (not on copying).
    /// For a behaviour that is when its whole tree is loaded.
    void Check(Checker checker) { _checkers.push_back(std::move(checker)); }

    /// Sets each field from the last of `layers` that gives it. `ignored` members are someone else's to read.
    void Load(std::span<const ContentNode> layers, const LoadContext& context,
              std::initializer_list<std::string_view> ignored = {}) const;
    void RunChecks(const ContentNode& blamed) const;
    void CopyFrom(const Fields& original) const;
    void Repoint(const CopyMap& copies) const;

private:
    template <class T>
    static void LoadAs(void* value, const ContentNode& node, const LoadContext& context) {
        FieldTraits<T>::Load(*static_cast<T*>(value), node, context);
    }
    template <class T>
    static void CopyAs(void* to, const void* from) {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
    template <class T>
    static void RepointAs(void* value, const CopyMap& copies) {
        FieldTraits<T>::Repoint(*static_cast<T*>(value), copies);
    }

    std::vector<Field> _fields;
    std::vector<Checker> _checkers;
};

template <class T>
concept Described = requires(T& value, Fields& fields) {
    value.Describe(fields);
};

/// Loads and checks a described value from one JSON object.
template <Described T>
void LoadFields(T& value, const ContentNode& node, const LoadContext& context = {},
                std::initializer_list<std::string_view> ignored = {}) {
    Fields fields;
    value.Describe(fields);
    fields.Load({&node, 1}, context, ignored);
    fields.RunChecks(node);
}

template <class T>
T LoadValue(const ContentNode& node, const LoadContext& context = {}) {
    T value{};
    FieldTraits<T>::Load(value, node, context);
    return value;
}

void CopyFields(Behaviour& original, Behaviour& copy, const CopyMap& copies);

namespace Detail {

void LoadPlain(bool& value, const ContentNode& node);
void LoadPlain(int& value, const ContentNode& node);
void LoadPlain(float& value, const ContentNode& node);
void LoadPlain(std::string& value, const ContentNode& node);
void LoadPlain(Vector2& value, const ContentNode& node);
void LoadPlain(Vector3& value, const ContentNode& node);
void LoadPlain(Quaternion& value, const ContentNode& node);
void LoadPlain(Color& value, const ContentNode& node);
void LoadPlain(Curve& value, const ContentNode& node);
void LoadPlain(LayerMask& value, const ContentNode& node);

/// The position of the node's text among `names`.
std::size_t PickName(const ContentNode& node, std::span<const std::string_view> names);
SceneObject& ResolveObject(const ContentNode& path, const LoadContext& context);
std::span<SceneObject* const> ResolveChildren(const ContentNode& path, const LoadContext& context);
SceneObject& ResolveTemplate(const ContentNode& name);

using AssetLoader = std::shared_ptr<const void> (*)(const ContentNode& node);
std::shared_ptr<const void> ResolveAsset(const ContentNode& node, std::string_view folder, AssetLoader load);

/// `object` itself, or its behaviour of class `T`.
template <class T>
Ref<T> PartOf(SceneObject& object, const ContentNode& blamed) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return object;
    } else {
        T* behaviour = object.Find<T>();
        if (!behaviour) blamed.Fail("\"" + object.Path() + "\" lacks the behaviour that this field needs");
        return behaviour;
    }
}

template <class T>
std::shared_ptr<const void> LoadAsset(const ContentNode& node) {
    auto asset = std::make_shared<T>();
    LoadFields(*asset, node, {}, {"extends"});
    return asset;
}

}  // namespace Detail

template <class T>
requires requires(T& value, const ContentNode& node) {
    Detail::LoadPlain(value, node);
}
struct FieldTraits<T> {
    static void Load(T& value, const ContentNode& node, const LoadContext&) { Detail::LoadPlain(value, node); }
};

/// An enumeration is written by name. Beside it, list the names of its values 0, 1, 2...:
///
///     constexpr auto EnumNames(Side) { return std::to_array<std::string_view>({"Left", "Right"}); }
template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    static void Load(T& value, const ContentNode& node, const LoadContext&) {
        value = static_cast<T>(Detail::PickName(node, EnumNames(T{})));
    }
};

/// A record: a plain struct with a `Describe`.
template <Described T>
struct FieldTraits<T> {
    static void Load(T& value, const ContentNode& node, const LoadContext& context) {
        LoadFields(value, node, context);
    }
    static void Repoint(T& value, const CopyMap& copies) {
        Fields fields;
        value.Describe(fields);
        fields.Repoint(copies);
    }
};

/// A path to an object of the same tree, or to the object that carries the behaviour.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& value, const ContentNode& node, const LoadContext& context) {
        value = node.IsNull() ? Ref<T>() : Detail::PartOf<T>(Detail::ResolveObject(node, context), node);
    }
    static void Repoint(Ref<T>& value, const CopyMap& copies) {
        if (Trackable* copy = copies.Find(value.Get())) value = static_cast<T*>(copy);
    }
};

/// The name of a file in content/templates/.
template <class T>
struct FieldTraits<Template<T>> {
    static void Load(Template<T>& value, const ContentNode& node, const LoadContext&) {
        value = node.IsNull() ? Template<T>() : Template<T>(Detail::PartOf<T>(Detail::ResolveTemplate(node), node));
    }
};

template <class T>
struct FieldTraits<Asset<T>> {
    static void Load(Asset<T>& value, const ContentNode& node, const LoadContext&) {
        value = std::static_pointer_cast<const T>(Detail::ResolveAsset(node, T::kFolder, &Detail::LoadAsset<T>));
    }
};

template <class T>
struct FieldTraits<std::optional<T>> {
    static void Load(std::optional<T>& value, const ContentNode& node, const LoadContext& context) {
        value.reset();
        if (!node.IsNull()) value = LoadValue<T>(node, context);
    }
    static void Repoint(std::optional<T>& value, const CopyMap& copies) requires HoldsReferences<T> {
        if (value) FieldTraits<T>::Repoint(*value, copies);
    }
};

/// A list. For a list of references, or for one of its entries, "Parent/*" stands for all the children of an object.
template <class T>
struct FieldTraits<std::vector<T>> {
    static void Load(std::vector<T>& list, const ContentNode& node, const LoadContext& context) {
        list.clear();
        if (node.IsString() && AddChildren(list, node, context)) return;
        for (const ContentNode& item : node.Items()) {
            if (item.IsString() && item.AsString().ends_with("/*") && AddChildren(list, item, context)) continue;
            list.push_back(LoadValue<T>(item, context));
        }
    }
    static void Repoint(std::vector<T>& list, const CopyMap& copies) requires HoldsReferences<T> {
        for (T& item : list) FieldTraits<T>::Repoint(item, copies);
    }

private:
    template <class U>
    static bool AddChildren(std::vector<Ref<U>>& list, const ContentNode& path, const LoadContext& context) {
        for (SceneObject* child : Detail::ResolveChildren(path, context))
            list.push_back(Detail::PartOf<U>(*child, path));
        return true;
    }
    static bool AddChildren(auto& /*list*/, const ContentNode&, const LoadContext&) { return false; }
};

template <class T, std::size_t Size>
struct FieldTraits<std::array<T, Size>> {
    static void Load(std::array<T, Size>& list, const ContentNode& node, const LoadContext& context) {
        const auto items = LoadValue<std::vector<T>>(node, context);
        if (items.size() != Size) node.Fail("must have " + std::to_string(Size) + " entries");
        std::copy(items.begin(), items.end(), list.begin());
    }
    static void Repoint(std::array<T, Size>& list, const CopyMap& copies) requires HoldsReferences<T> {
        for (T& item : list) FieldTraits<T>::Repoint(item, copies);
    }
};

/// Named entries in the file's order, written as an object. An asset that extends another can change single ones.
template <class T>
struct NamedList : std::vector<std::pair<std::string, T>> {};

template <class T>
struct FieldTraits<NamedList<T>> {
    static void Load(NamedList<T>& list, const ContentNode& node, const LoadContext& context) {
        list.clear();
        for (const auto& [name, item] : node.Members()) list.emplace_back(name, LoadValue<T>(item, context));
    }
    static void Repoint(NamedList<T>& list, const CopyMap& copies) requires HoldsReferences<T> {
        for (auto& entry : list) FieldTraits<T>::Repoint(entry.second, copies);
    }
};

}  // namespace Engine
