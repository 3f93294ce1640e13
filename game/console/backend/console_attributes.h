#pragma once

// Members of behaviours that the console can call or set without the behaviour registering itself:
//
//     {.methods = {MarkMethod({"hero", "Heals him", true}, "Heal", &HeroView::Heal)},
//      .fields = {MarkField({"hero.speed"}, &HeroView::speed)}}
//
// Each acts on every active behaviour of its class in the scene.

#include <any>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "game/console/backend/console_text.h"

namespace Core::DeveloperConsole::Scripts::Common {

struct ConsoleCommandAttribute {
    std::string name;
    std::string description = "no description";
    /// The command is called `name`, a point and the method's name.
    bool PrefixOnly = false;
};

struct ConsoleVariableAttribute {
    std::string name;
    std::string description = "no description";
};

/// Turns a token into a value of one type, or throws `ConversionError`.
using Converter = std::function<std::any(std::string_view text)>;

/// Stands for a class of behaviours, and lists those of the scene.
using DeclaringType = std::vector<Engine::Behaviour*> (*)();

struct MarkedParameter {
    std::size_t position;
    Converter type;
};

struct MarkedMethod {
    ConsoleCommandAttribute attribute;
    std::string methodName;
    DeclaringType declaringType;
    std::vector<MarkedParameter> parameters;
    std::function<void(Engine::Behaviour& owner, std::span<const std::any> arguments)> invoke;
};

/// One place in a behaviour that takes a value.
struct Slot {
    Converter type;
    /// An empty value assigns the type's zero.
    std::function<void(Engine::Behaviour& owner, const std::any& value)> set;
};

struct MarkedField {
    ConsoleVariableAttribute attribute;
    DeclaringType declaringType;
    /// Exactly one is filled: the field itself, or the `Value` of the `RVar` that it holds.
    Slot own;
    Slot wrapped;
};

struct MarkedProperty {
    ConsoleVariableAttribute attribute;
    DeclaringType declaringType;
    Slot slot;
};

/// The marked members of one class.
struct ConsoleParseAttribute {
    std::vector<MarkedMethod> methods;
    std::vector<MarkedField> fields;
    std::vector<MarkedProperty> properties;
};

/// The table of the game's marked classes, in console.cpp.
std::vector<ConsoleParseAttribute> MarkedTypes();

/// The base of a wrapper: a marked field of such a type has its `Value` set.
template <class T>
struct RVar {
    using ValueType = T;
    T Value{};
};

namespace Detail {

template <class Owner>
std::vector<Engine::Behaviour*> ObjectsOf() {
    const std::vector<Owner*> owners = Engine::FindObjectsOfType<Owner>();
    return {owners.begin(), owners.end()};
}

template <class Owner, class T, class Assign>
Slot MakeSlot(Assign assign) {
    return {Backend::ConvertVariableText<T>, [assign](Engine::Behaviour& owner, const std::any& value) {
                assign(dynamic_cast<Owner&>(owner), value.has_value() ? std::any_cast<T>(value) : T{});
            }};
}

template <class Owner, class... Args, std::size_t... Index>
MarkedMethod MakeMethod(ConsoleCommandAttribute attribute, std::string methodName, void (Owner::*method)(Args...),
                        std::index_sequence<Index...> /*positions*/) {
    return {std::move(attribute),
            std::move(methodName),
            ObjectsOf<Owner>,
            {MarkedParameter{Index, Backend::ConvertText<std::decay_t<Args>>}...},
            [method](Engine::Behaviour& owner, [[maybe_unused]] std::span<const std::any> arguments) {
                (dynamic_cast<Owner&>(owner).*method)(std::any_cast<std::decay_t<Args>>(arguments[Index])...);
            }};
}

}  // namespace Detail

template <class Owner, class... Args>
MarkedMethod MarkMethod(ConsoleCommandAttribute attribute, std::string methodName, void (Owner::*method)(Args...)) {
    return Detail::MakeMethod(std::move(attribute), std::move(methodName), method, std::index_sequence_for<Args...>());
}

template <class Owner, class T>
MarkedField MarkField(ConsoleVariableAttribute attribute, T Owner::*field) {
    MarkedField marked{std::move(attribute), Detail::ObjectsOf<Owner>, {}, {}};
    if constexpr (requires { requires std::derived_from<T, RVar<typename T::ValueType>>; }) {
        using Value = typename T::ValueType;
        marked.wrapped = Detail::MakeSlot<Owner, Value>(
            [field](Owner& owner, Value value) { (owner.*field).Value = std::move(value); });
    } else {
        marked.own = Detail::MakeSlot<Owner, T>([field](Owner& owner, T value) { owner.*field = std::move(value); });
    }
    return marked;
}

/// A property is marked by its setter.
template <class Owner, class T>
MarkedProperty MarkProperty(ConsoleVariableAttribute attribute, void (Owner::*setter)(T)) {
    return {std::move(attribute), Detail::ObjectsOf<Owner>,
            Detail::MakeSlot<Owner, std::decay_t<T>>(std::mem_fn(setter))};
}

}  // namespace Core::DeveloperConsole::Scripts::Common
