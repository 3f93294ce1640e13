/*
 * Runs a real application for a test, frame by frame, and turns each logged error that the test
 * does not take into a failure, up to a limit. Restart attaches the error watch to each new
 * application.
 */
#include "tests/support/engine_test.h"

#include "engine/app/time.h"
#include "engine/content/tree_builder.h"
#include "engine/scene/scene.h"

using namespace Engine;

void Engine::PrintTo(const Vector2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}

void Engine::PrintTo(const Vector3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

testing::Matcher<Vector3> IsNear(Vector3 expected, float tolerance) {
    using testing::FloatNear;
    return testing::FieldsAre(FloatNear(expected.x, tolerance), FloatNear(expected.y, tolerance),
                              FloatNear(expected.z, tolerance));
}

std::filesystem::path ShippedContent() {
    return CONTENT_FOLDER;
}

ErrorWatch::~ErrorWatch() {
    // Further errors are left out of the report, but the test has failed by then.
    constexpr std::size_t kShown = 5;
    for (std::size_t i = 0; i < std::min(_errors.size(), kShown); ++i) ADD_FAILURE() << "Logged: " << _errors[i];
}

void ErrorWatch::Attach() {
    // The listener holds this, so the watch must outlive the application; EngineTest declares
    // _errors before _application, which destroys it later.
    Log::Received().Add([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) _errors.emplace_back(message);
    });
}

EngineTest::EngineTest() {
    Restart(DefaultOptions());
}

ApplicationOptions EngineTest::DefaultOptions() {
    return {.contentFolder = ShippedContent(), .printLevel = LogLevel::Warning};
}

void EngineTest::Restart(ApplicationOptions options) {
    // Ends the old application before the new one is built, so that two never exist at once.
    _application.reset();
    _application = std::make_unique<Application>(std::move(options));
    _errors.Attach();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) _application->RunFrame();
}

void EngineTest::StepSeconds(float seconds) {
    // Rounds to the nearest frame, so a quotient just below a whole number doesn't lose one.
    Step(static_cast<int>(std::lround(seconds / Time::DeltaTime())));
}

SceneObject& EngineTest::Spawn(std::string_view json, SceneObject* parent) {
    return Service<Scene>().Adopt(TreeBuilder::BuildTree(ContentNode::Parse(json, "test.json"), "Object"), parent);
}
