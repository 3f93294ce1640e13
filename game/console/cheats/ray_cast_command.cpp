/*
 * Polls input once a frame to steer a path agent that the scene supplies, then reads that agent's
 * velocity back in the GUI pass; the agent and the camera are its whole state.
 */
#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/camera/camera.h"
#include "engine/navigation/path_agent.h"
#include "engine/physics/physics.h"
#include "engine/ui/immediate/gui.h"
#include "game/core/prelude.h"

namespace {

/// An aid for trying out paths: a click sends one agent to that point, Space stops and releases it, and a label shows
/// the square of its speed.
class RayCastCommand final : public Behaviour {
public:
    void Describe(Fields& fields) override {
        fields.Add("player", _player).Required();
        fields.Add("camera", _camera).Required();
    }

    void Update() override {
        const InputState& input = Service<InputState>();
        const auto touches = input.Touches();
        // Acts on the first touch alone and just in the frame it begins, so holding or dragging
        // does not search again.
        if (!touches.empty() && touches.front().phase == TouchPhase::Began) SendTo(touches.front().position);
        if (input.WasKeyPressed("Space")) _player->isStopped = !_player->isStopped;
    }

    void OnGui() override {
        const Vector2 screen = Service<Screen>().Size();
        // The box is 100 wide, so taking 50 from the middle centres it; a speed of 3 reads 9.00.
        Service<Gui>().Label({screen.x * 0.5f - 50, screen.y * 0.88f, 100, 32},
                             fmt::format("{:.2f}", _player->Velocity().SqrMagnitude()),
                             {.fontSize = 50, .centered = true});
    }

private:
    void SendTo(Vector2 screenPoint) {
        const auto hit = Physics::Raycast(_camera->ScreenPointToRay(screenPoint));
        // A ray that meets nothing leaves the earlier destination alone.
        if (!hit) return;
        _player->SetDestination(hit->point);
        _player->SearchPath();
    }

    Ref<PathAgent> _player;
    Ref<Camera> _camera;
};

const RegisterBehaviour<RayCastCommand> kRayCastCommand("RayCastCommand");

}  // namespace
