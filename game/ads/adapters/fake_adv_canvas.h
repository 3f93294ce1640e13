#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"
#include "game/core/prelude.h"

namespace Adapters::AppLovinMax {

/// An overlay that plays a rewarded advertisement's part inside the running scene. Nothing creates it.
class FakeAdvCanvas final : public Behaviour, public PointerHandler {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEvent& event) override;

    std::function<void()> OnRewardOk;
    std::function<void()> OnReject;
    /// Seconds; read when it wakes.
    int TotalTime = 0;

private:
    void ShowProgress() const;
    void End(const std::function<void()>& answer);

    Ref<Image> fillProcess;
    Ref<Label> timerLabel;
    Ref<SceneObject> btnClose;
    float _totalTime = 0;
    float _curTime = 0;
};

}  // namespace Adapters::AppLovinMax
