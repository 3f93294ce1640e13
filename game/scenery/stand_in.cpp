/*
 * Shows scenery on a building's spot while that building is switched off, and hides it once the
 * building is on.
 */
#include "game/core/prelude.h"

namespace {

/// Scenery that keeps a building's place until the building appears.
class StandIn final : public Engine::Behaviour {
public:
    void Describe(Fields& fields) override {
        fields.Add("building", _building).Required();
        fields.Add("scenery", _scenery).Required();
    }

    // Taken once; a building that moves later is not followed.
    void Start() override { Object().SetPosition(_building->Position()); }
    void LateUpdate() override { _scenery->SetActive(!_building->IsActiveSelf()); }

private:
    Ref<SceneObject> _building;
    Ref<SceneObject> _scenery;
};

const RegisterBehaviour<StandIn> kStandIn("StandIn");

}  // namespace
