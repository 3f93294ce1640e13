/*
 * Each frame the director moves every virtual camera, picks the live one, blends towards it and
 * writes the result to the rendering camera. Shake and Flash only store what was asked for; Update
 * ages it and turns it into an offset and an overlay. The offset is added to the written position
 * alone and stays out of the stored view, so a blend never starts from a jolted place.
 */
#include "engine/camera/camera_director.h"

#include "engine/app/service.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/fields.h"
#include "engine/scene/roster.h"

namespace Engine {

void CameraShake::Describe(Fields& fields) {
    fields.Add("amplitude", amplitude).AtLeast(0);
    fields.Add("duration", duration).Above(0);
    fields.Add("frequency", frequency).Above(0);
}

void ScreenFlash::Describe(Fields& fields) {
    fields.Add("color", color);
    fields.Add("duration", duration).Above(0);
}

void CameraDirector::Update(float deltaTime) {
    const Vector3 jolt = AdvanceShakes(deltaTime);
    const Color overlay = AdvanceFlash(deltaTime);

    // A camera that goes live in this frame first catches up with its targets.
    for (VirtualCamera* virtualCamera : Service<Roster<VirtualCamera>>().Members()) {
        virtualCamera->Track(deltaTime, virtualCamera == _live.Get());
    }
    // ChooseLive must come before the next line, because it takes the start of a blend from _view
    // while that still holds the last frame's view.
    ChooseLive();
    _view = _live ? std::optional(AdvanceBlend(deltaTime)) : std::nullopt;

    // Shakes and flashes have already aged by now, so they run out even while the scene has no
    // rendering camera.
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    camera->overlay = overlay;
    // The overlay is written before this return, so a flash also shows in a scene without a live
    // virtual camera.
    if (!_view) return;
    camera->Object().SetPosition(_view->position + jolt);
    camera->Object().SetRotation(_view->rotation);
    camera->fieldOfView = _view->fieldOfView;
}

void CameraDirector::Shake(const CameraShake& shake, Vector3 velocity) {
    _shakes.push_back({shake, velocity});
}

void CameraDirector::Flash(const ScreenFlash& flash) {
    _flash = flash;
    _flashAge = 0;
}

void CameraDirector::ChooseLive() {
    // On a tie the live camera stays live.
    VirtualCamera* best = _live && _live->IsActiveAndEnabled() ? _live.Get() : nullptr;
    for (VirtualCamera* candidate : Service<Roster<VirtualCamera>>().Members()) {
        if (!best || candidate->priority > best->priority) best = candidate;
    }
    if (best == _live.Get()) return;
    _live = best;
    // Without a last view, as for the first live camera or after a time with none, there is
    // nothing to blend from and the new camera cuts in.
    _blendFrom = best ? _view : std::nullopt;
    _blendAge = 0;
}

CameraDirector::View CameraDirector::AdvanceBlend(float deltaTime) {
    const View target{_live->Object().Position(), _live->Object().Rotation(), _live->fieldOfView};
    _blendAge += deltaTime;
    // With a blendTime of 0 this drops the start at once, which also keeps the division below from
    // dividing by zero.
    if (_blendAge >= _live->blendTime) _blendFrom.reset();
    if (!_blendFrom) return target;

    const float progress = _blendAge / _live->blendTime;
    // Starts and ends at zero speed: a progress of 0.25 gives 0.0625 * 2.5, about 0.16, and 0.5
    // gives 0.5.
    const float eased = progress * progress * (3 - 2 * progress);
    return {Lerp(_blendFrom->position, target.position, eased), Slerp(_blendFrom->rotation, target.rotation, eased),
            Lerp(_blendFrom->fieldOfView, target.fieldOfView, eased)};
}

Vector3 CameraDirector::AdvanceShakes(float deltaTime) {
    // A weaker sway at another pace keeps the picture from bouncing along one line.
    constexpr float kSwayShare = 0.6f;
    constexpr float kSwayPace = 0.73f;

    for (RunningShake& running : _shakes) running.age += deltaTime;
    // Erasing before the sum keeps every age below its duration, so the share left is above 0 and
    // no spent shake swells again through the square.
    std::erase_if(_shakes, [](const RunningShake& running) { return running.age >= running.shake.duration; });

    Vector3 jolt;
    for (const auto& [shake, velocity, age] : _shakes) {
        const float left = 1 - age / shake.duration;
        const float angle = 2 * kPi * shake.frequency * age;
        const Vector3 sway = Vector3::Right() * velocity.Magnitude() * kSwayShare * std::sin(angle * kSwayPace);
        // The square makes the shake die off fast: halfway through, an amplitude of 0.4 is down to
        // 0.1.
        jolt += (velocity * std::sin(angle) + sway) * (shake.amplitude * left * left);
    }
    return jolt;
}

Color CameraDirector::AdvanceFlash(float deltaTime) {
    // The age grows only after it has been used, so the first frame of a flash shows its full
    // alpha however long that frame was.
    if (_flash && _flashAge >= _flash->duration) _flash.reset();
    if (!_flash) return Color::Clear();
    const float left = 1 - _flashAge / _flash->duration;
    _flashAge += deltaTime;
    return _flash->color.WithAlpha(_flash->color.a * left * left);
}

}  // namespace Engine
