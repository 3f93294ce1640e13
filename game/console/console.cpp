/*
 * Joins other code to the console in the scene. The static functions reach its backend through
 * FindBackend, which uses a cached instance, while Awake builds the backend and then the panel on
 * top of it. The cached instance and the public event live in a service, outside any single
 * console.
 */
#include "game/console/console.h"

#include "game/core/prelude.h"

namespace Core::DeveloperConsole::Scripts::Common {
namespace {

struct ConsoleState {
    void OnApplicationEnd() { stateChanged.Clear(); }

    Ref<Console> _instance;
    Event<bool> stateChanged;
    /// The panels' event is passed on once, however many consoles have woken.
    bool isForwarding = false;
};

const RegisterBehaviour<Console> kConsole("Console");

}  // namespace

std::vector<ConsoleParseAttribute> MarkedTypes() {
    return {};  // the game marks no class
}

Console* Console::instance() {
    Ref<Console>& known = Service<ConsoleState>()._instance;
    if (!known) known = FindObjectOfType<Console>();
    return known.Get();
}

Event<bool>& Console::OnStateChanged() {
    return Service<ConsoleState>().stateChanged;
}

Backend::ConsoleBackend* Console::FindBackend() {
    Console* console = instance();
    // A console that was found but has not woken yet has no backend, so commands and lines sent
    // before Awake are dropped without a word.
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
    fields.Add("consoleOptions", consoleOptions).Required();
    fields.Add("m_consoleRoot", m_consoleRoot);
}

void Console::Awake() {
    Service<ConsoleState>()._instance = this;
    m_backend = std::make_unique<Backend::ConsoleBackend>(consoleOptions.LogHandler, consoleOptions);
    // The panel keeps a reference to the backend and registers its own entries there, so the
    // backend is made first.
    m_gui = std::make_unique<Gui::ConsoleGui>(*m_backend, consoleOptions);
    // The exchange gives false to the first console and true to later ones, which leave here; a
    // second handler would raise the event twice for one change.
    if (std::exchange(Service<ConsoleState>().isForwarding, true)) return;
    Gui::ConsoleGui::OnStateChanged().Add([](bool isShown) { OnStateChanged()(isShown); });
}

}  // namespace Core::DeveloperConsole::Scripts::Common
