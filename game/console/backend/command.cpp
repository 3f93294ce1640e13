/*
 * Runs console lines, split at spaces into a name and its arguments. A plain command hands the
 * tokens to its callback, while field, property and method commands convert the text to the
 * target's types and apply it to every object that the declaring type yields. Fields and
 * properties share SetOnAll; methods convert all their arguments first. Failed conversions are
 * written to the console.
 */
#include "game/console/backend/command.h"

#include "game/console/backend/console_backend.h"

namespace Core::DeveloperConsole::Scripts::Backend {
namespace {

// Under PrefixOnly the attribute "player" on the method "Heal" gives "player.Heal"; otherwise the
// attribute's name stands alone.
std::string NameOf(const Common::MarkedMethod& method) {
    return method.attribute.PrefixOnly ? method.attribute.name + "." + method.methodName : method.attribute.name;
}

}  // namespace

void Command::Execute(const std::string& line) {
    if (!HasCallbacks()) return m_backend.WriteLine("Missing target method for command: " + line);
    m_command(Split(line, ' '));
}

// Only ConversionError is caught; the caller then gets an empty value.
std::any Command::StringToObject(std::string_view value, const Common::Converter& type) const {
    try {
        return type(value);
    } catch (const ConversionError& error) {
        m_backend.WriteLine("command/variable | " + m_name + " : " + error.what());
        return {};
    }
}

void Command::SetOnAll(const std::string& line, const Common::Converter& type, Common::DeclaringType declaringType,
                       const Common::Slot& slot) const {
    // The value is the second token: for "speed 5 9" it is 5, and the 9 is ignored. A name alone
    // does nothing.
    const Tokens tokens = Split(TrimEnd(line), ' ');
    if (tokens.size() < 2) return;
    const std::any value = StringToObject(tokens[1], type);
    for (Engine::Behaviour* owner : declaringType()) slot.set(*owner, value);
}

void VariableBase::Execute(const std::string& line) {
    const Tokens tokens = Backend().CVarParameterSplit(line);
    // A missing value or an unknown variable ends the command without a message from here.
    if (tokens.size() < 2 || !Backend().HasVariable(tokens[0])) return;
    SetFromString(tokens[1]);
    Backend().WriteLine(Name() + (tokens.size() == 2 ? " has been set to " : " is set to ") + tokens[1]);
}

FieldCommand::FieldCommand(const Common::MarkedField& field, ConsoleBackend& backend)
    : Command(field.attribute.name, field.attribute.description, backend) {
    Initialize(field);
}

void FieldCommand::Initialize(const Common::MarkedField& field) {
    m_fieldInfo = field;
    m_declaringType = field.declaringType;
    // One flag picks the converter here and the slot in Execute. Both must come from the same
    // side, or the value could have the wrong type for its slot.
    isRVar = static_cast<bool>(field.wrapped.type);
    m_fieldType = isRVar ? field.wrapped.type : field.own.type;
}

void FieldCommand::Execute(const std::string& line) {
    SetOnAll(line, m_fieldType, m_declaringType, isRVar ? m_fieldInfo.wrapped : m_fieldInfo.own);
}

PropertyCommand::PropertyCommand(const Common::MarkedProperty& property, ConsoleBackend& backend)
    : Command(property.attribute.name, property.attribute.description, backend),
      m_propertyInfo(property),
      m_Type(property.slot.type),
      m_declaringType(property.declaringType) {}

void PropertyCommand::Execute(const std::string& line) {
    SetOnAll(line, m_Type, m_declaringType, m_propertyInfo.slot);
}

AttributeCommand::AttributeCommand(const Common::MarkedMethod& method, ConsoleBackend& backend)
    : Command(NameOf(method), method.attribute.description, backend),
      m_methodInfo(method),
      m_parameters(method.parameters) {
    // Execute looks converters up by parameter position, so the parameters have to be listed in
    // that order.
    for (const Common::MarkedParameter& parameter : m_parameters) m_paramTypes.push_back(parameter.type);
}

void AttributeCommand::Execute(const std::string& line) {
    const Tokens tokens = Split(TrimEnd(line), ' ');
    // The name does not count, and surplus arguments are ignored.
    if (tokens.size() - 1 < m_parameters.size()) return Backend().WriteLine("Wrong parameters count");

    m_paramObj.resize(m_parameters.size());
    for (const Common::MarkedParameter& parameter : m_parameters) {
        const std::size_t position = parameter.position;
        try {
            m_paramObj[position] = m_paramTypes[position](tokens[position + 1]);
        } catch (const ConversionError& error) {
            // Leaving before the loop over the owners means that one bad argument keeps the method
            // from running on any of them.
            return Backend().WriteLine(fmt::format("param({}) -{}", position, error.what()));
        }
    }
    for (Engine::Behaviour* owner : m_methodInfo.declaringType()) m_methodInfo.invoke(*owner, m_paramObj);
}

}  // namespace Core::DeveloperConsole::Scripts::Backend
