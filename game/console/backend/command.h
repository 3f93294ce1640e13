#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/event.h"
#include "game/console/backend/console_attributes.h"
#include "game/console/backend/console_text.h"

namespace Core::DeveloperConsole::Scripts::Backend {

class ConsoleBackend;

/// Whoever registered a callback. It is only ever compared.
using Owner = const void*;

/// The ticket of each owner's callback in a chain.
using OwnerTickets = std::map<Owner, int>;

template <class Chain>
void RemoveFromChain(Chain& chain, OwnerTickets& tickets, Owner owner) {
    if (const auto ticket = tickets.extract(owner)) chain.Remove(ticket.mapped());
}

/// An owner's second callback takes the place of its first.
template <class Chain>
void AddToChain(Chain& chain, OwnerTickets& tickets, Owner owner, typename Chain::Callback callback) {
    RemoveFromChain(chain, tickets, owner);
    tickets[owner] = chain.Add(std::move(callback));
}

/// A name that can be typed. This class hands the line's tokens, the name first, to its callbacks.
class Command {
public:
    using Callback = std::function<void(const Tokens&)>;

    Command(std::string name, std::string description, ConsoleBackend& backend)
        : m_name(std::move(name)), m_description(std::move(description)), m_backend(backend) {}
    virtual ~Command() = default;

    virtual std::string ToString() const { return m_name; }
    virtual void Execute(const std::string& line);

    const std::string& Name() const { return m_name; }
    const std::string& Description() const { return m_description; }

    void AddCallback(Owner owner, Callback callback) {
        AddToChain(m_command, m_commanddict, owner, std::move(callback));
    }
    void RemoveCallback(Owner owner) { RemoveFromChain(m_command, m_commanddict, owner); }
    bool HasCallbacks() const { return !m_commanddict.empty(); }

protected:
    ConsoleBackend& Backend() const { return m_backend; }
    /// Reports a text that cannot be converted, and then gives an empty value.
    std::any StringToObject(std::string_view value, const Common::Converter& type) const;
    /// Reads "name value" and sets the value on every behaviour of `declaringType`.
    void SetOnAll(const std::string& line, const Common::Converter& type, Common::DeclaringType declaringType,
                  const Common::Slot& slot) const;

private:
    Engine::Event<const Tokens&> m_command;
    std::string m_name;
    std::string m_description;
    ConsoleBackend& m_backend;
    OwnerTickets m_commanddict;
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
    using Setter = std::function<void(const T&)>;
    using VariableBase::VariableBase;

    void SetFromString(std::string_view text) override { m_setter(ConvertVariableText<T>(text)); }

    void AddSetter(Owner owner, Setter setter) { AddToChain(m_setter, m_dict, owner, std::move(setter)); }
    void RemoveSetter(Owner owner) { RemoveFromChain(m_setter, m_dict, owner); }
    bool HasSetters() const { return !m_dict.empty(); }

private:
    Engine::Event<const T&> m_setter;
    OwnerTickets m_dict;
};

/// Sets a marked field on every behaviour that has it.
class FieldCommand final : public Command {
public:
    FieldCommand(const Common::MarkedField& field, ConsoleBackend& backend);

    void Execute(const std::string& line) override;

private:
    void Initialize(const Common::MarkedField& field);

    Common::MarkedField m_fieldInfo;
    Common::Converter m_fieldType;
    Common::DeclaringType m_declaringType = nullptr;
    /// The field holds a wrapper, whose `Value` is what is set.
    bool isRVar = false;
};

/// Calls a marked setter on every behaviour that has it.
class PropertyCommand final : public Command {
public:
    PropertyCommand(const Common::MarkedProperty& property, ConsoleBackend& backend);

    void Execute(const std::string& line) override;

private:
    Common::MarkedProperty m_propertyInfo;
    Common::Converter m_Type;
    Common::DeclaringType m_declaringType;
};

/// Calls a marked method on every behaviour that has it, with the tokens as its arguments.
class AttributeCommand final : public Command {
public:
    AttributeCommand(const Common::MarkedMethod& method, ConsoleBackend& backend);

    void Execute(const std::string& line) override;

private:
    Common::MarkedMethod m_methodInfo;
    std::vector<Common::MarkedParameter> m_parameters;
    std::vector<Common::Converter> m_paramTypes;
    /// The arguments, kept from one execution to the next.
    std::vector<std::any> m_paramObj;
};

}  // namespace Core::DeveloperConsole::Scripts::Backend
