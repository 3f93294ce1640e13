#pragma once

#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/scene/ref.h"

namespace Engine {

class Fields;
class VirtualCamera;

/// A jolt that dies away to nothing within its duration.
struct CameraShake {
    /// World units.
    float amplitude = 0.4f;
    float duration = 0.5f;
    /// Swings a second.
    float frequency = 12;

    void Describe(Fields& fields);
};

/// A colour over the world that fades out from its own alpha.
struct ScreenFlash {
    Color color = Color::White().WithAlpha(0.5f);
    float duration = 0.3f;

    void Describe(Fields& fields);
};

/// Moves the rendering camera to the live virtual camera, reached by `Service<CameraDirector>()`. In a scene without
/// virtual cameras the rendering camera stays where it is.
class CameraDirector {
public:
    void Update(float deltaTime);

    Ref<VirtualCamera> Live() const { return _live; }

    /// The first swing goes along `velocity`, whose length scales the amplitude. Shakes add up.
    void Shake(const CameraShake& shake, Vector3 velocity);
    /// Replaces a flash in progress.
    void Flash(const ScreenFlash& flash);

private:
    struct View {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 0;
    };

    struct RunningShake {
        CameraShake shake;
        Vector3 velocity;
        float age = 0;
    };

    void ChooseLive();
    View AdvanceBlend(float deltaTime);
    Vector3 AdvanceShakes(float deltaTime);
    Color AdvanceFlash(float deltaTime);

    Ref<VirtualCamera> _live;
    /// The last frame's view, without shake; a blend starts from it, so one may interrupt another.
    std::optional<View> _view;
    std::optional<View> _blendFrom;
    float _blendAge = 0;
    std::vector<RunningShake> _shakes;
    std::optional<ScreenFlash> _flash;
    float _flashAge = 0;
};

}  // namespace Engine
