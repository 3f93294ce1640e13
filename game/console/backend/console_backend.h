#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "game/console/backend/auto_complete_dictionary.h"
#include "game/console/backend/command.h"
#include "game/console/backend/trie.h"
#include "game/console/console_options.h"

namespace Core::DeveloperConsole::Scripts::Backend {

/// The console without its picture: the names that can be typed, the running of a line, and all that was typed and
/// written.
class ConsoleBackend {
public:
    using Dictionary = AutoCompleteDictionary<std::shared_ptr<Command>>;

    /// The kinds of line that the console writes.
    enum class myLogType { error, warning, confirmation, log };

    ConsoleBackend(bool handleLogs, const Gui::Options& options,
                   const std::vector<Common::ConsoleParseAttribute>& markedTypes = Common::MarkedTypes());
    ~ConsoleBackend();
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;

    // Several owners may share a name, which goes with the last of them. Registering under a name that an entry of
    // another kind or value type holds throws `std::invalid_argument`.
    void RegisterCommand(const std::string& name, Owner owner, Command::Callback callback,
                         const std::string& helpDescription);
    void RemoveCommandIfExists(const std::string& name, Owner owner);

    template <class T>
    void RegisterVariable(typename Variable<T>::Setter setter, Owner owner, const std::string& name,
                          const std::string& desc) {
        FindOrAdd<Variable<T>>(m_variableDictionary, name, desc).AddSetter(owner, std::move(setter));
    }

    template <class T>
    void UnregisterVariable(const std::string& name, Owner owner) {
        auto* variable = Find<Variable<T>>(m_variableDictionary, name);
        if (!variable) return;
        variable->RemoveSetter(owner);
        if (!variable->HasSetters()) Forget(m_variableDictionary, name);
    }
    /// Removes the variable, whoever still has a setter in it.
    void UnregisterVariable(const VariableBase& variable);

    /// Whatever the entry throws goes on to the caller; the line is in the history all the same.
    void ExecuteLine(const std::string& inputLine);
    void WriteLine(const std::string& line);
    void Print(const std::string& message) { WriteLine(message); }
    /// A callback that writes its arguments.
    void Echo(const Tokens& tokens);
    /// Writes each line of the text with its number.
    void DumpCallStack(std::string_view stackText);

    /// The words of the text.
    static Tokens CComParameterSplit(std::string_view text);
    /// The same, with a complaint unless exactly `required` words follow the first.
    Tokens CComParameterSplit(std::string_view text, std::size_t required);
    /// The same, with a warning for words beyond a name and a value.
    Tokens CVarParameterSplit(std::string_view text);

    bool HasVariable(std::string_view name) const { return m_variableDictionary.contains(name); }
    const Dictionary& MasterDictionary() const { return m_masterDictionary; }
    /// Every name that was ever registered, removed ones too.
    const Trie<std::string>& CommandsTrie() const { return m_commandsTrie; }
    // Oldest first, and never trimmed.
    const std::vector<std::string>& CommandHistory() const { return m_commandHistory; }
    const std::vector<std::string>& OutputHistory() const { return m_outputHistory; }

    Engine::Event<const std::string&> OnWriteLine;
    Engine::Event<const std::string&, const Command&> OnExecutedCommand;

private:
    template <class Kind>
    static Kind* Find(const Dictionary& dictionary, const std::string& name) {
        const auto found = dictionary.find(name);
        return found == dictionary.end() ? nullptr : dynamic_cast<Kind*>(found->second.get());
    }

    template <class Kind>
    Kind& FindOrAdd(Dictionary& dictionary, const std::string& name, const std::string& description) {
        if (!m_masterDictionary.contains(name)) Add(dictionary, std::make_shared<Kind>(name, description, *this));
        Kind* entry = Find<Kind>(dictionary, name);
        if (!entry) throw std::invalid_argument("The console has another kind of entry named " + name);
        return *entry;
    }

    void Add(Dictionary& dictionary, const std::shared_ptr<Command>& entry);
    void Forget(Dictionary& dictionary, const std::string& name);
    void CollectAllData(const std::vector<Common::ConsoleParseAttribute>& markedTypes);
    void AddMarked(Dictionary& dictionary, const std::shared_ptr<Command>& entry, std::string_view refusal);
    void Dispatch(const std::string& name, const std::string& line);
    void WarnOfDropped(const Tokens& tokens, std::size_t kept);
    void LogHandler(Engine::LogLevel kind, std::string_view message);
    void ListCvars();
    static void Quit();

    Dictionary m_commandDictionary;
    Dictionary m_variableDictionary;
    Dictionary m_attributeCommandsDictionary;
    /// The entries of the three above.
    Dictionary m_masterDictionary;
    Trie<std::string> m_commandsTrie;
    std::vector<std::string> m_commandHistory;
    std::vector<std::string> m_outputHistory;

    // Each opens a colour tag.
    std::string commandPrefix;
    std::string errorPrefix;
    std::string warningPrefix;
    std::string logPrefix;
    std::string greyColor;

    std::optional<int> _logTicket;

    // Reserved for a text input in the scene and for the call stacks of the last messages; nothing uses them.
    static constexpr const char* kNoCallStack = "(none yet)";
    Engine::Ref<Engine::SceneObject> _textInput;
    std::string _lastExceptionCallStack = kNoCallStack;
    std::string _lastErrorCallStack = kNoCallStack;
    std::string _lastWarningCallStack = kNoCallStack;
};

}  // namespace Core::DeveloperConsole::Scripts::Backend
