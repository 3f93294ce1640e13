#include "engine/navigation/avoidance_controller.h"

#include "engine/content/fields.h"
#include "engine/navigation/path_agent.h"

namespace Engine {
namespace {

const RegisterBehaviour<AvoidanceController> kAvoidanceController("AvoidanceController");

}  // namespace

void AvoidanceController::Describe(Fields& fields) {
    fields.Add("layer", layer).AtLeast(1);
    fields.Add("collidesWith", collidesWith).AtLeast(-1);
}

void AvoidanceController::Awake() {
    // An agent that woke before this was added has not found it.
    if (auto* agent = Object().Find<PathAgent>()) agent->_avoidance = this;
}

}  // namespace Engine
