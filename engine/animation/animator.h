#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/event.h"
#include "engine/math/matrix.h"
#include "engine/render/model.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/cache_line.h"

namespace Engine {

class ModelRenderer;

/// Plays the clips of the model on its object, or of the first one below it. A frame only advances its time; the
/// joints are posed when somebody asks. Without a model it does nothing.
///
/// It starts on a cache line, so that a frame's step reads two lines of it: the behaviour's own and the next. (In the
/// browser the behaviour is shorter, and the state of the step begins in its line.)
class alignas(kCacheLine) Animator final : public Behaviour {
public:
    static constexpr std::size_t kMaxFloats = 4;

    void Awake() override { Bind(); }
    void OnEnable() override { _seen = false; }
    void Animate() override;

    /// Starts the state from its beginning, whatever is playing. A state that the model lacks is logged as an error.
    void Play(std::string_view state);
    /// Starts the state with this trigger, unless the present one is locked. An unknown one is logged as an error.
    void SetTrigger(std::string_view trigger);
    /// An animator holds `kMaxFloats` names; one more is logged as an error.
    void SetFloat(std::string_view name, float value);
    /// 0 until it is set.
    float GetFloat(std::string_view name) const;

    /// The name of the present state; empty at rest.
    std::string_view State();
    /// Seconds. Throws if the model has no such clip.
    float ClipLength(std::string_view clip) const;
    /// These work in templates too, so a view can check its fields while it is loaded.
    bool HasState(std::string_view state) const;

    /// One matrix a joint, from rest to the present pose; empty at rest.
    std::span<const Matrix4> JointMatrices();

private:
    friend class ModelRenderer;
    struct Layout;

    using Poses = std::array<JointPose, Model::kMaxJoints>;

    struct Playback {
        const Clip* clip = nullptr;
        float time = 0;
    };

    ModelRenderer* FindRenderer() const;
    const Model* FindModel() const;
    /// Takes up the renderer's model if it is a new one. False if there is none.
    bool Bind();
    void TakeUp(ModelRenderer& renderer);
    void Enter(const Clip& clip);
    void RaiseEvents(const Clip& clip, double from, double to);
    Poses Sample(const Playback& playback) const;
    Poses SampleLoop(const Clip& clip) const;

    // What a frame's step and a figure's walk read, up to `_floatValues`, in the line that follows the behaviour's own.
    Playback _current;
    /// What loops run on. It starts at a different time for each object.
    double _clock = 0;
    float _fadeLeft = 0;
    /// Whether it has its renderer's model. The renderer clears it when it is given another model or goes. While it
    /// is set, there is a present clip only if there is a model.
    bool _bound = false;
    /// Whether a frame has shown the present pose, so that there is something to fade from.
    bool _seen = false;
    bool _matricesStale = true;
    std::uint8_t _floatCount = 0;
    /// The blend floats, kept in the animator itself, which a figure's walk sets at every step. A name is held as its
    /// number among all the names that animators have been given, so that finding it reads no text of this one.
    std::array<std::uint16_t, kMaxFloats> _floatNames{};
    std::array<float, kMaxFloats> _floatValues{};

    Asset<Model> _model;
    Playback _previous;
    Ref<ModelRenderer> _renderer;
    std::vector<Matrix4> _matrices;

public:
    /// Hears the name of each clip event as its moment passes. Declared after the state that a frame reads.
    Event<const std::string&> onEvent;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // see `IsOnOneLine`
struct Animator::Layout {
    static_assert(offsetof(Animator, _floatValues) + sizeof(Animator::_floatValues) <= 2 * kCacheLine);
};
#pragma GCC diagnostic pop

}  // namespace Engine
