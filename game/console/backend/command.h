#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/console/backend/console_attributes.h"
#include "game/console/backend/console_text.h"

namespace Core::DeveloperConsole::Scripts::Backend {

class ConsoleBackend;

/// Whoever registered a callback. It is only ever compared.
using Owner = const void*;

/// One callback for each owner, called in the order in which they came.
template <class Argument>
class CallbackChain {
public:
    using Callback = std::function<void(const Argument&)>;

    /// An owner's second callback takes the place of its first.
    void Add(Owner owner, Callback callback) {
        Remove(owner);
        _callbacks.emplace_back(owner, std::move(callback));
    }
    void Remove(Owner owner) {
        std::erase_if(_callbacks, [owner](const auto& entry) { return entry.first == owner; });
    }
    bool IsEmpty() const { return _callbacks.empty(); }

    void operator()(const Argument& argument) const {
        const auto callbacks = _callbacks;  // a callback may remove itself
        for (const auto& entry : callbacks) entry.second(argument);
    }

private:
    std::vector<std::pair<Owner, Callback>> _callbacks;
};

/// A name that can be typed. This class hands the line's tokens, the name first, to its callbacks.
class Command {
public:
    using Callback = CallbackChain<Tokens>::Callback;

    Command(std::string name, std::string description, ConsoleBackend& backend)
        : m_name(std::move(name)), m_description(std::move(description)), m_backend(backend) {}
    virtual ~Command() = default;

    virtual std::string ToString() const { return m_name; }
    virtual void Execute(const std::string& line);

    const std::string& Name() const { return m_name; }
    const std::string& Description() const { return m_description; }
    CallbackChain<Tokens>& Callbacks() { return m_command; }

protected:
    ConsoleBackend& Backend() const { return m_backend; }
    /// Reports a text that cannot be converted, and then gives an empty value.
    std::any StringToObject(std::string_view value, const Common::Converter& type) const;

private:
    CallbackChain<Tokens> m_command;
    std::string m_name;
    std::string m_description;
    ConsoleBackend& m_backend;
};

/// Reads "name value" for a `Variable` of any type.
class VariableBase : public Command {
public:
    using Command::Command;

    void Execute(const std::string& line) final;
    /// Throws `ConversionError` before any setter is called.
    virtual void SetFromString(std::string_view text) = 0;
};

template <class T>
class Variable final : public VariableBase {
public:
    using Setter = typename CallbackChain<T>::Callback;
    using VariableBase::VariableBase;

    void SetFromString(std::string_view text) override { m_setter(ConvertVariableText<T>(text)); }
    CallbackChain<T>& Setters() { return m_setter; }

private:
    CallbackChain<T> m_setter;
};

/// Sets a marked member on every behaviour that has it.
class MemberCommand : public Command {
public:
    MemberCommand(const Common::MarkedVariable& member, ConsoleBackend& backend)
        : Command(member.attribute.name, member.attribute.description, backend), _member(member) {}

    void Execute(const std::string& line) final;

private:
    Common::MarkedVariable _member;
};

struct FieldCommand final : MemberCommand {
    using MemberCommand::MemberCommand;
};

struct PropertyCommand final : MemberCommand {
    using MemberCommand::MemberCommand;
};

/// Calls a marked method on every behaviour that has it, with the tokens as its arguments.
class AttributeCommand final : public Command {
public:
    AttributeCommand(const Common::MarkedMethod& method, ConsoleBackend& backend);

    void Execute(const std::string& line) override;

private:
    Common::MarkedMethod m_methodInfo;
};

}  // namespace Core::DeveloperConsole::Scripts::Backend
