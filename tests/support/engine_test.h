#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void PrintTo(const Vector2& v, std::ostream* out);
void PrintTo(const Vector3& v, std::ostream* out);

}  // namespace Engine

/// Matches a vector within `tolerance` of `expected`.
testing::Matcher<Engine::Vector3> IsNear(Engine::Vector3 expected, float tolerance = 1e-3f);

/// The repository's content folder.
std::filesystem::path ShippedContent();

/// Fails the test for every error that is logged while it exists and that the test does not take.
class ErrorWatch {
public:
    ~ErrorWatch();

    /// Starts listening to the running application.
    void Attach();
    std::vector<std::string> Take() { return std::exchange(_errors, {}); }

private:
    std::vector<std::string> _errors;
};

/// A running application with an empty scene, the shipped content and a store in memory.
class EngineTest : public testing::Test {
protected:
    EngineTest();

    /// Ends the application and starts another.
    void Restart(Engine::ApplicationOptions options);
    static Engine::ApplicationOptions DefaultOptions();

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    /// Builds an object from content JSON and puts it into the scene.
    static Engine::SceneObject& Spawn(std::string_view json, Engine::SceneObject* parent = nullptr);
    /// The errors logged so far, which then no longer fail the test.
    std::vector<std::string> TakeErrors() { return _errors.Take(); }

    Engine::Application& App() { return *_application; }

private:
    ErrorWatch _errors;
    std::unique_ptr<Engine::Application> _application;
};
