#include "game/core/prelude.h"

namespace {

/// Keeps an object out of sight behind the menu and the victory screen.
class ShownInPlay final : public Engine::Behaviour {
public:
    void Describe(Fields& fields) override { fields.Add("target", _target).Required(); }

    void LateUpdate() override {
        _target->SetActive(!Contexts::sharedInstance().game.GetGroup(GameMatcher::GameStarted()).empty());
    }

private:
    Ref<SceneObject> _target;
};

const RegisterBehaviour<ShownInPlay> kShownInPlay("ShownInPlay");

}  // namespace
