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

struct MarkedMethod {
    ConsoleCommandAttribute attribute;
    std::string methodName;
    std::vector<Converter> parameters;
    std::function<void(std::span<const std::any> arguments)> call;
};

struct MarkedVariable {
    ConsoleVariableAttribute attribute;
    Converter convert;
    /// An empty value assigns the type's zero.
    std::function<void(const std::any& value)> assign;
};

/// The marked members of one class.
struct ConsoleParseAttribute {
    std::vector<MarkedMethod> methods;
    std::vector<MarkedVariable> fields;
    std::vector<MarkedVariable> properties;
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

template <class Owner, class T, class Assign>
MarkedVariable MarkVariable(ConsoleVariableAttribute attribute, Assign assign) {
    return {std::move(attribute), Backend::ConvertVariableText<T>, [assign](const std::any& value) {
                for (Owner* owner : Engine::FindObjectsOfType<Owner>()) {
                    assign(*owner, value.has_value() ? std::any_cast<T>(value) : T{});
                }
            }};
}

template <class Owner, class... Args, std::size_t... Index>
void CallOnAll(void (Owner::*method)(Args...), [[maybe_unused]] std::span<const std::any> arguments,
               std::index_sequence<Index...> /*indices*/) {
    for (Owner* owner : Engine::FindObjectsOfType<Owner>()) {
        (owner->*method)(std::any_cast<std::decay_t<Args>>(arguments[Index])...);
    }
}

}  // namespace Detail

template <class Owner, class... Args>
MarkedMethod MarkMethod(ConsoleCommandAttribute attribute, std::string methodName, void (Owner::*method)(Args...)) {
    return {std::move(attribute),
            std::move(methodName),
            {Converter(Backend::ConvertText<std::decay_t<Args>>)...},
            [method](std::span<const std::any> arguments) {
                Detail::CallOnAll(method, arguments, std::index_sequence_for<Args...>());
            }};
}

template <class Owner, class T>
MarkedVariable MarkField(ConsoleVariableAttribute attribute, T Owner::*field) {
    if constexpr (requires { requires std::derived_from<T, RVar<typename T::ValueType>>; }) {
        using Value = typename T::ValueType;
        return Detail::MarkVariable<Owner, Value>(
            std::move(attribute), [field](Owner& owner, Value value) { (owner.*field).Value = std::move(value); });
    } else {
        return Detail::MarkVariable<Owner, T>(std::move(attribute),
                                              [field](Owner& owner, T value) { owner.*field = std::move(value); });
    }
}

/// A property is marked by its setter.
template <class Owner, class T>
MarkedVariable MarkProperty(ConsoleVariableAttribute attribute, void (Owner::*setter)(T)) {
    return Detail::MarkVariable<Owner, std::decay_t<T>>(std::move(attribute), std::mem_fn(setter));
}

}  // namespace Core::DeveloperConsole::Scripts::Common
