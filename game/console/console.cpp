#include "game/console/console.h"

#include "game/core/prelude.h"

namespace Core::DeveloperConsole::Scripts::Common {
namespace {

struct ConsoleState {
    void OnApplicationEnd() { stateChanged.Clear(); }

    Ref<Console> instance;
    Event<bool> stateChanged;
};

const RegisterBehaviour<Console> kConsole("Console");

}  // namespace

std::vector<ConsoleParseAttribute> MarkedTypes() {
    return {};  // the game marks no class
}

Console* Console::instance() {
    Ref<Console>& known = Service<ConsoleState>().instance;
    if (!known) known = FindObjectOfType<Console>();
    return known.Get();
}

Event<bool>& Console::OnStateChanged() {
    return Service<ConsoleState>().stateChanged;
}

Backend::ConsoleBackend* Console::FindBackend() {
    Console* console = instance();
    return console ? console->m_backend.get() : nullptr;
}

void Console::AddCommand(const std::string& name, const std::string& description, Backend::Owner owner,
                         Backend::Command::Callback callback) {
    if (auto* backend = FindBackend()) backend->RegisterCommand(name, owner, std::move(callback), description);
}

void Console::RemoveCommand(const std::string& name, Backend::Owner owner) {
    if (auto* backend = FindBackend()) backend->RemoveCommandIfExists(name, owner);
}

void Console::ExecuteLine(const std::string& line) {
    if (auto* backend = FindBackend()) backend->ExecuteLine(line);
}

void Console::WriteLine(const std::string& message) {
    if (auto* backend = FindBackend()) backend->WriteLine(message);
}

void Console::Describe(Fields& fields) {
    fields.Add("consoleOptions", _consoleOptions).Required();
}

void Console::Awake() {
    Service<ConsoleState>().instance = this;
    m_backend = std::make_unique<Backend::ConsoleBackend>(_consoleOptions.LogHandler, _consoleOptions);
    m_gui = std::make_unique<Gui::ConsoleGui>(*m_backend, _consoleOptions);
    m_gui->OnStateChanged.Add([](bool isShown) { OnStateChanged()(isShown); });
}

}  // namespace Core::DeveloperConsole::Scripts::Common
