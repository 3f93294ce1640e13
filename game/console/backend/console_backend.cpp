/*
 * Keeps the names that can be typed in one dictionary per kind, with a master dictionary across
 * the kinds that lookups and clash checks use. `Add` and `Forget` change a kind's dictionary and
 * the master together, so an entry is in both or in neither. A typed line goes through
 * `ExecuteLine` to `Dispatch`, which finds the entry by the first word and runs it with the whole
 * line. Output, whether from commands, warnings or the log, goes through `WriteLine`, which stores
 * it and tells the listeners.
 */
#include "game/console/backend/console_backend.h"

#include "engine/app/application.h"
#include "game/console/console_utility.h"
#include "game/core/engine_names.h"

namespace Core::DeveloperConsole::Scripts::Backend {

using ConsoleUtility::ToHex;
using ConsoleUtility::WrapInColor;

ConsoleBackend::ConsoleBackend(bool handleLogs, const Gui::Options& options,
                               const std::vector<Common::ConsoleParseAttribute>& markedTypes)
    : commandPrefix(ToHex(options.colors.command) + "[CMD]: "),
      errorPrefix(ToHex(options.colors.error) + "[ERR]: "),
      warningPrefix(ToHex(options.colors.warning) + "[WNG]: "),
      logPrefix(ToHex(options.colors.log) + "[LOG]: "),
      greyColor(ToHex(options.colors.suggestionGreyed)) {
    const auto list = [this](const Tokens& /*tokens*/) { ListCvars(); };
    const auto quit = [](const Tokens& /*tokens*/) { Quit(); };
    // The built-in commands come before the marked members, so a marked member called "quit" is
    // the one that `AddMarked` refuses.
    RegisterCommand("console.list", this, list, "");
    RegisterCommand("quit", this, quit, "");
    CollectAllData(markedTypes);
    if (!handleLogs) return;
    // The handler captures `this`, so the ticket is kept for the destructor to take it out again.
    // Without `handleLogs` the ticket stays empty and the destructor has nothing to remove.
    _logTicket = Log::Received().Add([this](LogLevel kind, std::string_view message) { LogHandler(kind, message); });
}

ConsoleBackend::~ConsoleBackend() {
    if (_logTicket) Log::Received().Remove(*_logTicket);
}

void ConsoleBackend::RegisterCommand(const std::string& name, Owner owner, Command::Callback callback,
                                     const std::string& helpDescription) {
    // A later owner joins the entry that is there, and its `helpDescription` is ignored: the first
    // registration's text stays.
    FindOrAdd<Command>(m_commandDictionary, name, helpDescription).AddCallback(owner, std::move(callback));
}

void ConsoleBackend::RemoveCommandIfExists(const std::string& name, Owner owner) {
    // Looks among the registered commands alone, so a marked method or a variable of this name is
    // left as it is.
    auto* command = Find<Command>(m_commandDictionary, name);
    if (!command) return;
    command->RemoveCallback(owner);
    if (!command->HasCallbacks()) Forget(m_commandDictionary, name);
}

void ConsoleBackend::UnregisterVariable(const VariableBase& variable) {
    const std::string name = variable.Name();  // the variable goes with its entries
    // `Forget` erases from the master whatever kind the name has there, so the name must first be
    // known to be a variable's.
    if (HasVariable(name)) Forget(m_variableDictionary, name);
}

void ConsoleBackend::Add(Dictionary& dictionary, const std::shared_ptr<Command>& entry) {
    // `emplace` leaves an existing entry in place, so callers make sure beforehand that the master
    // lacks the name.
    dictionary.emplace(entry->Name(), entry);
    m_masterDictionary.emplace(entry->Name(), entry);
    m_commandsTrie.Set(entry->Name(), entry->Name());  // the name may be there from an entry since removed
}

// The trie is left alone and goes on offering the name. `name` must not be a reference into the
// entry, which may be destroyed by these erasures.
void ConsoleBackend::Forget(Dictionary& dictionary, const std::string& name) {
    dictionary.erase(name);
    m_masterDictionary.erase(name);
}

void ConsoleBackend::CollectAllData(const std::vector<Common::ConsoleParseAttribute>& markedTypes) {
    constexpr std::string_view kCommandTaken = "Multiple Attribute ConsoleCommands with the same name: ";
    constexpr std::string_view kVariableTaken = "Multiple Attribute Variables with the same name: ";
    for (const auto& [methods, fields, properties] : markedTypes) {
        for (const auto& method : methods) {
            // The entry is built before the check for a clash, because the check asks the entry
            // itself for its name.
            AddMarked(m_attributeCommandsDictionary, std::make_shared<AttributeCommand>(method, *this), kCommandTaken);
        }
        for (const auto& field : fields) {
            AddMarked(m_variableDictionary, std::make_shared<FieldCommand>(field, *this), kVariableTaken);
        }
        for (const auto& property : properties) {
            AddMarked(m_variableDictionary, std::make_shared<PropertyCommand>(property, *this), kVariableTaken);
        }
    }
}

void ConsoleBackend::AddMarked(Dictionary& dictionary, const std::shared_ptr<Command>& entry,
                               std::string_view refusal) {
    // The master covers every kind, so a marked field cannot take a command's name either. The
    // first holder wins; the refused entry is simply let go.
    if (!m_masterDictionary.contains(entry->Name())) return Add(dictionary, entry);
    Log::Error(fmt::format("{}{} , this is not allowed.", refusal, entry->Name()));
}

void ConsoleBackend::ExecuteLine(const std::string& inputLine) {
    const Tokens tokens = CComParameterSplit(inputLine);
    // A line of nothing but spaces is not run and does not enter the history.
    if (tokens.empty()) return;
    std::string line = inputLine;  // the entry may change what the caller passed
    try {
        Dispatch(tokens.front(), line);
    } catch (...) {
        // The line is recorded after it has run, on failure as on success. A command that reads
        // the history therefore does not find its own line yet, and lines run from within a
        // command are recorded before the line that ran them.
        m_commandHistory.push_back(std::move(line));
        throw;
    }
    m_commandHistory.push_back(std::move(line));
}

void ConsoleBackend::Dispatch(const std::string& name, const std::string& line) {
    const auto found = m_masterDictionary.find(name);
    // An unknown name is reported as output and not thrown, so the mistyped line still enters the
    // history as usual.
    if (found == m_masterDictionary.end()) {
        return WriteLine("<color=red>Unrecognised command or variable name: " + name + "</color>");
    }
    const std::shared_ptr<Command> entry = found->second;  // it may remove itself
    // Written before the entry runs, so that the entry's own output follows the line that caused
    // it.
    WriteLine(WrapInColor(commandPrefix, line));
    entry->Execute(line);
    // Reached only when `Execute` returns normally; an entry that throws is not announced.
    OnExecutedCommand(line, *entry);
}

void ConsoleBackend::WriteLine(const std::string& line) {
    // Stored before the event, so a listener that reads the history finds the new line in it.
    m_outputHistory.push_back(line);
    OnWriteLine(line);
}

void ConsoleBackend::Echo(const Tokens& tokens) {
    // Leaves out the first token, the command's name: "echo a  b" writes "a b", with the double
    // space lost in the splitting. An empty list has no name to skip and writes an empty line.
    WriteLine(fmt::to_string(fmt::join(tokens.begin() + (tokens.empty() ? 0 : 1), tokens.end(), " ")));
}

void ConsoleBackend::DumpCallStack(std::string_view stackText) {
    // `Split` gives one empty token even for an empty text; dropping the empty lines at the end
    // means that such a text writes nothing.
    Tokens lines = Split(stackText, '\n');
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    int number = 0;
    for (const std::string& line : lines) WriteLine(fmt::format("{:<2} {}", ++number, line));
}

Tokens ConsoleBackend::CComParameterSplit(std::string_view text) {
    Tokens tokens = Split(text, ' ');
    // Leading, trailing and repeated spaces leave empty tokens: "heal  5 " splits into "heal", "",
    // "5" and "", of which "heal" and "5" remain. A tab is not a separator and stays in its word.
    std::erase(tokens, "");
    return tokens;
}

Tokens ConsoleBackend::CComParameterSplit(std::string_view text, std::size_t required) {
    Tokens tokens = CComParameterSplit(text);
    // The first token is the name, so `required` arguments need `required` + 1 tokens. With 2
    // required, "move 1" has 2 tokens and is reported as expected 2, found 1. The short list is
    // still returned, so the caller has to check its size before indexing.
    if (tokens.size() <= required) {
        WriteLine(fmt::format("Error: not enough parameters for command. Expected {} found {}", required,
                              std::ssize(tokens) - 1));
    }
    WarnOfDropped(tokens, required + 1);
    return tokens;
}

Tokens ConsoleBackend::CVarParameterSplit(std::string_view text) {
    Tokens tokens = CComParameterSplit(text);
    WarnOfDropped(tokens, 2);
    return tokens;
}

void ConsoleBackend::WarnOfDropped(const Tokens& tokens, std::size_t kept) {
    // Also keeps `subspan` within the tokens. For "speed 5 6 7" with 2 kept, the count is 2 and
    // the lines written are "6" and "7", in quotes. The tokens themselves are not changed.
    if (tokens.size() <= kept) return;
    WriteLine(fmt::format("Warning: {}additional parameters will be dropped:", tokens.size() - kept));
    for (const std::string& token : std::span(tokens).subspan(kept)) WriteLine('"' + token + '"');
}

void ConsoleBackend::LogHandler(LogLevel kind, std::string_view message) {
    switch (kind) {
        case LogLevel::Info:
            return WriteLine(WrapInColor(logPrefix, message));
        case LogLevel::Warning:
            return WriteLine(WrapInColor(warningPrefix, message));
        case LogLevel::Error:
            return WriteLine(WrapInColor(errorPrefix, message));
    }
}

void ConsoleBackend::ListCvars() {
    std::string list;
    // The whole list is built as one string and so becomes a single entry of the output history.
    for (const auto& [name, entry] : m_masterDictionary) {
        list += name + " - " + WrapInColor(greyColor, entry->Description()) + "\n";
    }
    WriteLine("All Commands : ");
    WriteLine(list);
}

void ConsoleBackend::Quit() {
    Application::Current().RequestQuit();
}

}  // namespace Core::DeveloperConsole::Scripts::Backend
