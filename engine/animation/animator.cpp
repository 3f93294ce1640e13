/*
 * Advances a model's clips frame by frame and turns them into joint matrices on demand. `Animate`
 * moves the clocks, follows a finished clip to its next one and raises events, while
 * `JointMatrices` samples, fades and caches the pose until something marks it stale. Both go
 * through `Bind`, which finds the renderer and its model first. Looping clips all read one shared
 * clock, and the others the time since they were entered.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/app/log.h"
#include "engine/app/quoted.h"
#include "engine/app/time.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

const RegisterBehaviour<Animator> kAnimator("Animator");

constexpr float kFadeSeconds = 0.08f;
/// Seconds between the clocks of objects made one after another; no simple share of any likely loop.
constexpr double kClockStagger = 0.6180339;

float LerpDegrees(float from, float to, float t) {
    return from + DeltaAngle(from, to) * t;
}

// `t` is the share of `towards`, which must hold at least as many poses as `poses`.
void Blend(std::span<JointPose> poses, std::span<const JointPose> towards, float t) {
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const JointPose from = poses[i], to = towards[i];
        poses[i] = {Lerp(from.move, to.move, t),
                    {LerpDegrees(from.turn.x, to.turn.x, t), LerpDegrees(from.turn.y, to.turn.y, t),
                     LerpDegrees(from.turn.z, to.turn.z, t)},
                    Lerp(from.scale, to.scale, t)};
    }
}

// Turns and scales about the pivot instead of the origin: the pivot itself lands on `pivot +
// pose.move`, and a pose without move, turn or scaling gives the identity.
Matrix4 AboutPivot(const JointPose& pose, Vector3 pivot) {
    const Quaternion rotation = Quaternion::Euler(pose.turn);
    return ToMatrix({pivot + pose.move - rotation * Scale(pose.scale, pivot), rotation, pose.scale});
}

/// Every name of a blend float that an animator has been given, once each, in the order in which they came.
std::vector<std::string>& FloatNames() {
    // Names are only ever appended, so a number that an animator holds keeps its meaning. Numbers
    // are 16 bits wide, which leaves room for 65,536 names.
    static std::vector<std::string> names;
    return names;
}

// Only looks, so asking for a float that nobody has set does not add its name.
std::optional<std::uint16_t> FindFloatName(std::string_view name) {
    const std::vector<std::string>& names = FloatNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return static_cast<std::uint16_t>(found - names.begin());
}

std::uint16_t FloatNameOf(std::string_view name) {
    if (const std::optional<std::uint16_t> known = FindFloatName(name)) return *known;
    FloatNames().emplace_back(name);
    return static_cast<std::uint16_t>(FloatNames().size() - 1);
}

const Clip* FindTriggered(const Model& model, std::string_view trigger) {
    const auto found = std::find_if(model.Clips().begin(), model.Clips().end(),
                                    [trigger](const Clip& clip) { return clip.trigger == trigger; });
    // An empty trigger would otherwise match the first clip that has none.
    return found == model.Clips().end() || trigger.empty() ? nullptr : &*found;
}

}  // namespace

void Animator::Animate() {
    if ((!_bound && !Bind()) || !_current.clip) return;
    const float step = Time::DeltaTime();
    const Clip& clip = *_current.clip;
    const double from = clip.loop ? _clock : _current.time;

    // Runs on during clips that do not loop, so a loop returns in step with the clock and not at
    // its beginning.
    _clock += step;
    _current.time += step;
    _fadeLeft -= step;
    _seen = true;
    _matricesStale = true;
    const double to = clip.loop ? _clock : _current.time;
    // `clip`, `from` and `to` still describe the clip that was playing, so an event at its very
    // end is raised in the frame that leaves it. Entering before raising also lets a handler's own
    // `Play` stand.
    if (clip.next >= 0 && _current.time > clip.length) Enter(_model->Clips()[clip.next]);
    if (!clip.events.empty()) RaiseEvents(clip, from, to);
}

void Animator::RaiseEvents(const Clip& clip, double from, double to) {
    // A handler may give the renderer another model, and rebinding then replaces `_model`; this
    // copy keeps the clip and its events valid until the loop is done.
    const Asset<Model> keepsClipAlive = _model;
    for (const Clip::Event& event : clip.events) {
        double moment = event.time * clip.length;
        // Moves the event to its first occurrence at or after `from`. With a length of 2 and an
        // event at 0.25, the moment 0.5 becomes 4.5 for a step from 4.49 to 4.51. The range is
        // half open, so a moment on the border of two frames is raised once.
        if (clip.loop) moment += std::ceil((from - moment) / clip.length) * clip.length;
        if (from <= moment && moment < to) onEvent(event.name);
    }
}

void Animator::Play(std::string_view state) {
    if (!Bind()) return;
    const Clip* clip = _model->FindClip(state);
    if (!clip)
        return Log::Error(fmt::format("The model of {} has no state {}", Quoted(Object().Path()), Quoted(state)));
    Enter(*clip);
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!Bind()) return;
    const Clip* clip = FindTriggered(*_model, trigger);
    if (!clip)
        return Log::Error(fmt::format("The model of {} has no trigger {}", Quoted(Object().Path()), Quoted(trigger)));
    // A trigger that meets a locked clip is dropped, not kept for later.
    if (!_current.clip || !_current.clip->locked) Enter(*clip);
}

void Animator::Enter(const Clip& clip) {
    _previous = std::exchange(_current, {&clip, 0});
    // Before a frame has been shown there is nothing to fade from, so the new clip appears at
    // once.
    _fadeLeft = _seen ? kFadeSeconds : 0;
    _matricesStale = true;
}

void Animator::SetFloat(std::string_view name, float value) {
    const std::uint16_t number = FloatNameOf(name);
    for (std::size_t i = 0; i < _floatCount; ++i) {
        if (_floatNames[i] != number) continue;
        // An unchanged value keeps the cached matrices.
        if (_floatValues[i] == value) return;
        _floatValues[i] = value;
        _matricesStale = true;
        return;
    }
    if (_floatCount == kMaxFloats) {
        return Log::Error(
            fmt::format("{} cannot hold a float {} besides its {}", Quoted(Object().Path()), Quoted(name), kMaxFloats));
    }
    _floatNames[_floatCount] = number;
    _floatValues[_floatCount++] = value;
    _matricesStale = true;
}

float Animator::GetFloat(std::string_view name) const {
    const std::optional<std::uint16_t> number = FindFloatName(name);
    for (std::size_t i = 0; number && i < _floatCount; ++i) {
        if (_floatNames[i] == *number) return _floatValues[i];
    }
    return 0;
}

std::string_view Animator::State() {
    return Bind() && _current.clip ? std::string_view(_current.clip->name) : std::string_view();
}

float Animator::ClipLength(std::string_view clip) const {
    if (!HasState(clip)) {
        throw std::invalid_argument(
            fmt::format("The model of {} has no clip {}", Quoted(Object().Path()), Quoted(clip)));
    }
    return FindModel()->FindClip(clip)->length;
}

bool Animator::HasState(std::string_view state) const {
    const Model* model = FindModel();
    return model && model->FindClip(state);
}

ModelRenderer* Animator::FindRenderer() const {
    return _renderer ? _renderer.Get() : Object().FindInChildren<ModelRenderer>(Search::IncludeInactive);
}

const Model* Animator::FindModel() const {
    const ModelRenderer* renderer = FindRenderer();
    return renderer ? renderer->GetModel().get() : nullptr;
}

bool Animator::Bind() {
    // A renderer without a model counts as bound too, which saves searching for it every frame.
    // Without a renderer the flag stays false, and the next call searches again.
    if (_bound) return _model != nullptr;
    ModelRenderer* renderer = FindRenderer();
    if (!renderer) return false;
    _bound = true;
    // The same renderer with the same model keeps its clip and clock.
    if (!_renderer || renderer->GetModel() != _model) TakeUp(*renderer);
    return _model != nullptr;
}

void Animator::TakeUp(ModelRenderer& renderer) {
    _renderer = &renderer;
    renderer._animator = this;
    _model = renderer.GetModel();
    // The old playbacks point into the clips of the former model, so both are replaced along with
    // it.
    _current = {_model ? _model->StartClip() : nullptr, 0};
    _previous = {};
    _fadeLeft = 0;
    _clock = Object().Id() * kClockStagger;
    _matricesStale = true;
}

std::span<const Matrix4> Animator::JointMatrices() {
    if (!Bind() || !_current.clip) return {};
    if (!_matricesStale) return _matrices;

    const std::vector<Joint>& joints = _model->Joints();
    Poses poses = Sample(_current);
    // The previous clip's share falls from 1 to 0 as the fade runs out: with 0.02 s of 0.08 left
    // it is a quarter.
    if (_fadeLeft > 0) Blend(std::span(poses).first(joints.size()), Sample(_previous), _fadeLeft / kFadeSeconds);
    _matrices.resize(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const Matrix4 own = AboutPivot(poses[i], joints[i].pivot);
        // Reads the parent's finished matrix, so the model must list every parent before its
        // children.
        _matrices[i] = joints[i].parent < 0 ? own : _matrices[joints[i].parent] * own;
    }
    _matricesStale = false;
    return _matrices;
}

Animator::Poses Animator::Sample(const Playback& playback) const {
    const Clip* clip = playback.clip;
    if (!clip) return {};
    if (clip->loop) return SampleLoop(*clip);
    // An overlay is sampled on top of the loop that follows it, so it needs a valid `next`.
    Poses poses = clip->overlay ? SampleLoop(_model->Clips()[clip->next]) : Poses();
    clip->Sample(playback.time, poses);
    return poses;
}

Animator::Poses Animator::SampleLoop(const Clip& clip) const {
    const auto sample = [this](const Clip& loop) {
        Poses poses;
        // Two blended loops share the clock but wrap at their own lengths: at 5 s, loops of 2 and
        // 1.5 s stand at 1 and 0.5.
        loop.Sample(static_cast<float>(std::fmod(_clock, loop.length)), poses);
        return poses;
    };
    const float weight = clip.blendTo < 0 ? 0 : GetFloat(clip.blendFloat);
    // At either end of the range one clip is enough, and the second sampling is saved.
    if (weight <= 0) return sample(clip);
    const Clip& other = _model->Clips()[clip.blendTo];
    if (weight >= 1) return sample(other);
    Poses poses = sample(clip);
    Blend(std::span(poses).first(_model->Joints().size()), sample(other), weight);
    return poses;
}

}  // namespace Engine
