/*
 * Hands the avoidance settings to the path agent on the same object, which works from copies: each
 * setter and both enable hooks end in `Inform`, which has the agent read them again.
 */
#include "engine/navigation/avoidance_controller.h"

#include "engine/content/fields.h"
#include "engine/navigation/path_agent.h"

namespace Engine {
namespace {

const RegisterBehaviour<AvoidanceController> kAvoidanceController("AvoidanceController");

}  // namespace

void AvoidanceController::Describe(Fields& fields) {
    fields.Add("layer", _layer).AtLeast(1);
    fields.Add("collidesWith", _collidesWith).AtLeast(-1);
}

void AvoidanceController::SetLayer(int layer) {
    _layer = layer;
    Inform();
}

void AvoidanceController::SetCollidesWith(int layers) {
    _collidesWith = layers;
    Inform();
}

void AvoidanceController::Awake() {
    // An agent that woke before this was added has not found it.
    if (auto* agent = Object().Find<PathAgent>()) {
        agent->_avoidance = this;
        agent->ReadAvoidance();
    }
}

void AvoidanceController::OnEnable() {
    Inform();
}

void AvoidanceController::OnDisable() {
    Inform();
}

void AvoidanceController::Inform() const {
    // Only the controller that the agent has taken up may refresh it; a second one on the object,
    // or one not yet linked, changes nothing.
    if (auto* agent = Object().Find<PathAgent>(); agent && agent->_avoidance.Get() == this) agent->ReadAvoidance();
}

}  // namespace Engine
