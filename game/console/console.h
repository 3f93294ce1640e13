#pragma once

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/console/backend/console_backend.h"
#include "game/console/gui/console_gui.h"

namespace Core::DeveloperConsole::Scripts::Common {

/// The developer console in a scene. Its static functions are the way in for other code, and do nothing in a scene
/// that has none.
class Console final : public Engine::Behaviour {
public:
    /// Null when the scene has no console.
    static Console* instance();
    /// Raised with true when the console begins to open, and with false when it begins to close.
    static Engine::Event<bool>& OnStateChanged();

    static void AddCommand(const std::string& name, const std::string& description, Backend::Owner owner,
                           Backend::Command::Callback callback);
    static void RemoveCommand(const std::string& name, Backend::Owner owner);
    static void ExecuteLine(const std::string& line);
    static void WriteLine(const std::string& message);

    template <class T>
    static void AddVariable(const std::string& name, const std::string& description,
                            typename Backend::Variable<T>::Setter setter, Backend::Owner owner) {
        if (auto* backend = FindBackend()) backend->RegisterVariable<T>(std::move(setter), owner, name, description);
    }

    template <class T>
    static void RemoveVariable(const std::string& name, Backend::Owner owner) {
        if (auto* backend = FindBackend()) backend->UnregisterVariable<T>(name, owner);
    }

    void Describe(Engine::Fields& fields) override;
    void Awake() override;
    void Update() override { m_gui->Update(); }
    void OnGui() override { m_gui->OnGui(); }

    const Gui::ConsoleGui& Panel() const { return *m_gui; }

private:
    static Backend::ConsoleBackend* FindBackend();

    Gui::Options consoleOptions;
    /// Not read.
    Engine::Ref<Engine::SceneObject> m_consoleRoot;
    std::unique_ptr<Backend::ConsoleBackend> m_backend;
    std::unique_ptr<Gui::ConsoleGui> m_gui;
};

}  // namespace Core::DeveloperConsole::Scripts::Common
