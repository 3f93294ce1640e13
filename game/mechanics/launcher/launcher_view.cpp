/*
 * Plays the launcher's part of a throw as one tween sequence: the spoon swings with the keg, the
 * keg jumps to the target while blinking and tumbling, and then it explodes. The target comes from
 * the launcher's entity, and the results go back to it as the NuclearExplosion and EndLaunch
 * flags. The spoon's slow return runs outside the sequence and ends by loading the keg again, so a
 * new launch must first cancel it.
 */
#include "game/mechanics/launcher/launcher_view.h"

#include "engine/animation/animator.h"
#include "engine/camera/impulse_source.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/label.h"
#include "game/core/detection_area.h"
#include "game/core/queries.h"
#include "game/mechanics/recharge.h"
#include "game/player/control.h"

namespace {

const RegisterBehaviour<TNTView> kTNTView("TNTView");
const RegisterBehaviour<LauncherView> kLauncherView("LauncherView");

constexpr float kSpoonReturnSeconds = 5;
/// A little under 2, so that the blinking ends just before the keg lands.
constexpr float kBlinkDivisor = 1.9f;

}  // namespace

void TNTView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    entity.isTNT(true);
}

void LauncherView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("targetPlayerLevelForActiveBuild", targetPlayerLevelForActiveBuild).AtLeast(0);
    fields.Add("buildHide", buildHide);
    fields.Add("firstBuild", firstBuild);
    fields.Add("_timer", _timer).Required();
    fields.Add("_anim", _anim).Required();
    fields.Add("openTNTParticle", openTNTParticle).Required();

    fields.Add("launcherSpoon", launcherSpoon).Required();
    fields.Add("launcherSpoonEndValue", launcherSpoonEndValue);
    fields.Add("launcherSpoonAnimationDuration", launcherSpoonAnimationDuration).Above(0);
    fields.Add("launcherSpoonEase", launcherSpoonEase);
    fields.Add("backLauncherSpoonEndValue", backLauncherSpoonEndValue);
    fields.Add("backLauncherSpoonEase", backLauncherSpoonEase);

    fields.Add("_launcher", _launcher).Required();
    fields.Add("waitTNTPosition", waitTNTPosition).Required();
    fields.Add("tNTView", tNTView).Required();
    fields.Add("powerJumpTNT", powerJumpTNT).AtLeast(0);
    // The keg must land before the spoon is back and takes a new one.
    fields.Add("jumpTNTAnumationDuration", jumpTNTAnumationDuration).Above(0).AtMost(kSpoonReturnSeconds);
    fields.Add("jumpTNTEase", jumpTNTEase);
    fields.Add("rotationTNTEndValue", rotationTNTEndValue);
    fields.Add("rotateMode", rotateMode);
    fields.Add("meshRendererTNT", meshRendererTNT).Required();
    fields.Add("defaultMaterialTNT", defaultMaterialTNT);
    fields.Add("materialTNT", materialTNT).Required();
    // Blink divides by this, so it must not be zero.
    fields.Add("loopTickTNTAnimation", loopTickTNTAnimation).AtLeast(1);
    fields.Add("particleSystemTNT", particleSystemTNT).Required();
    // Explode uses the ImpulseSource without testing for it, so a launcher lacking one is reported
    // here.
    fields.Check([this] { return Object().Find<ImpulseSource>() ? "" : "the launcher needs an ImpulseSource"; });
}

void LauncherView::Init(GameEntity& entity) {
    // Kept because OnSetActive replaces the entity's bounds with empty ones while the launcher is
    // hidden, and needs the real ones to restore.
    _bounds = FirstDetectionBox(Object());
    MonoBehAdvGame::Init(entity);
    entity.isLauncher(true);
    entity.isBuild(true);
    entity.isFirstBuild(firstBuild);
    // Hidden at first; AvailableLauncherReactSystem switches it on.
    entity.AddActive(false);
    entity.AddBuildHide(buildHide);
    entity.AddPlayerLevelForActive(targetPlayerLevelForActiveBuild);
    entity.AddDataKey("launch");
    entity.systemTriggerLoadData(true);
    entity.AddBounds(_bounds);

    entity.AddSetActiveListener(this);
    entity.AddTimerReadyListener(this);
    ListenToUnwrap();
    entity.AddLauncherStartAnimationListener(this);

    // The keg gets a separate entity, through which the camera system finds the transform to
    // follow.
    BindToNewEntity(*tNTView);
}

void LauncherView::OnSetActive(GameEntity& launcher, bool value) {
    Object().SetActive(value);
    // Empty bounds take the detection zone away together with the visible launcher.
    launcher.ReplaceBounds(value ? _bounds : Bounds{});
    if (value) openTNTParticle->Play();
}

void LauncherView::OnTimerReady(GameEntity& /*launcher*/, int value) {
    _timer->text = Mechanics::CountdownText(value);
}

void LauncherView::OnLauncherStartAnimation(GameEntity& launcher) {
    // A spoon still sinking from the last launch would fetch the keg back in mid-air.
    _backLauncherSpoonTween.Kill();
    launcherSpoon->SetLocalEulerAngles(backLauncherSpoonEndValue);
    ResetTNT();
    // Must follow ResetTNT, which plays "Button_Up" on the same animator.
    _anim->Play("Button_Down");

    // The keg's carrier is placed anew on each update of the swing, so it keeps to the waiting
    // point until the jump takes over.
    const Tween swing = Tweens::Rotate(*launcherSpoon, launcherSpoonEndValue, launcherSpoonAnimationDuration)
                            .Eased(launcherSpoonEase)
                            .OnUpdate([this] { _launcher->SetPosition(waitTNTPosition->Position()); });
    const Tween jump =
        Tweens::Jump(*_launcher, launcher.endPoisitionLauncher().value, powerJumpTNT, 1, jumpTNTAnumationDuration)
            .Eased(jumpTNTEase);
    const Tween tumble =
        Tweens::LocalRotate(tNTView->Object(), rotationTNTEndValue, jumpTNTAnumationDuration, rotateMode)
            .Eased(Ease::Linear);

    // LowerSpoon and Blink only start tweens of their own, so the jump begins at once and runs
    // beside them. With a swing of 1 s, a jump of 2 s and an effect of 3 s, the keg explodes at 3
    // s, and at 6 s the joystick is released and EndLaunch raised.
    Tweens::Sequence(Object())
        .Then(swing)
        .Call([this] { LowerSpoon(); })
        .Call([this] { Blink(); })
        .Then(jump)
        .With(tumble)
        .Call([this] { Explode(); })
        .Wait(particleSystemTNT->duration)
        .Call([this] {
            Control::ReleaseJoystick(SharedGame());
            gameEntity().isEndLaunch(true);
        });
}

// Runs both before a launch and when the spoon is back. It also shows the model again, which
// Explode has hidden.
void LauncherView::ResetTNT() {
    _launcher->SetPosition(waitTNTPosition->Position());
    _launcher->SetRotation(Quaternion::Identity());
    tNTView->Object().SetRotation(Quaternion::Identity());
    tNTView->Object().SetActive(true);
    _anim->Play("Button_Up");
}

void LauncherView::LowerSpoon() {
    _backLauncherSpoonTween = Tweens::LocalRotate(*launcherSpoon, backLauncherSpoonEndValue, kSpoonReturnSeconds)
                                  .Eased(backLauncherSpoonEase)
                                  .OnComplete([this] { ResetTNT(); });
}

void LauncherView::Blink() {
    // One loop lasts two intervals. With a jump of 1.9 s and 3 loops, the interval is (1.9 - 1) /
    // 3 = 0.3 s, so the blinking takes 1.8 s and ends 0.1 s before landing, with the default
    // material back on.
    const float interval = (jumpTNTAnumationDuration - jumpTNTAnumationDuration / kBlinkDivisor) /
                           static_cast<float>(loopTickTNTAnimation);
    Tweens::Sequence(Object())
        .Call([this] { meshRendererTNT->SetMaterial(materialTNT); })
        .Wait(interval)
        .Call([this] { meshRendererTNT->SetMaterial(defaultMaterialTNT); })
        .Wait(interval)
        .Looped(loopTickTNTAnimation);
}

void LauncherView::Explode() {
    Object().Get<ImpulseSource>().GenerateImpulse(Vector3::Forward());
    // Wakes NuclearExplosionReactiveSystem, which deals the damage around the stored landing
    // point; the view itself harms nobody.
    gameEntity().isNuclearExplosion(true);
    gameEntity().isLauncherFly(false);
    particleSystemTNT->Play();
    tNTView->Object().SetActive(false);
}
