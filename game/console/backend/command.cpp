#include "game/console/backend/command.h"

#include "game/console/backend/console_backend.h"

namespace Core::DeveloperConsole::Scripts::Backend {
namespace {

std::string NameOf(const Common::MarkedMethod& method) {
    return method.attribute.PrefixOnly ? method.attribute.name + "." + method.methodName : method.attribute.name;
}

}  // namespace

void Command::Execute(const std::string& line) {
    if (m_command.IsEmpty()) return m_backend.WriteLine("Missing target method for command: " + line);
    m_command(Split(line, ' '));
}

std::any Command::StringToObject(std::string_view value, const Common::Converter& type) const {
    try {
        return type(value);
    } catch (const ConversionError& error) {
        m_backend.WriteLine("command/variable | " + m_name + " : " + error.what());
        return {};
    }
}

void VariableBase::Execute(const std::string& line) {
    const Tokens tokens = Backend().CVarParameterSplit(line);
    if (tokens.size() < 2 || !Backend().HasVariable(tokens[0])) return;
    SetFromString(tokens[1]);
    Backend().WriteLine(Name() + (tokens.size() == 2 ? " has been set to " : " is set to ") + tokens[1]);
}

void MemberCommand::Execute(const std::string& line) {
    const Tokens tokens = Split(TrimEnd(line), ' ');
    if (tokens.size() >= 2) _member.assign(StringToObject(tokens[1], _member.convert));
}

AttributeCommand::AttributeCommand(const Common::MarkedMethod& method, ConsoleBackend& backend)
    : Command(NameOf(method), method.attribute.description, backend), m_methodInfo(method) {}

void AttributeCommand::Execute(const std::string& line) {
    const Tokens tokens = Split(TrimEnd(line), ' ');
    if (tokens.size() - 1 < m_methodInfo.parameters.size()) return Backend().WriteLine("Wrong parameters count");

    std::vector<std::any> arguments;
    try {
        for (const Common::Converter& convert : m_methodInfo.parameters) {
            arguments.push_back(convert(tokens[arguments.size() + 1]));
        }
    } catch (const ConversionError& error) {
        return Backend().WriteLine(fmt::format("param({}) -{}", arguments.size(), error.what()));
    }
    m_methodInfo.call(arguments);
}

}  // namespace Core::DeveloperConsole::Scripts::Backend
