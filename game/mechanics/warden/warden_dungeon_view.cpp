/*
 * Moves the gate, the button and the hero, and turns the dungeon's components into what the player
 * sees. Init sinks the gate, publishes the settings and subscribes before a first reset; from then
 * on the listeners do the work. Rising, sinking and the walk-in report back through the play flag,
 * which the systems wait for before they take the next step. The tweens are kept as members so
 * that a new move or a level reset can stop the one under way.
 */
#include "game/mechanics/warden/warden_dungeon_view.h"

#include "engine/effects/feedback_player.h"
#include "engine/ui/image.h"
#include "game/core/detection_area.h"
#include "game/core/queries.h"
#include "game/player/control.h"

namespace {

const RegisterBehaviour<WardenDungeonView> kWardenDungeonView("WardenDungeonView");

constexpr float kRisenHeight = 1.5f;
constexpr float kSunkHeight = -4;
constexpr float kMoveSeconds = 1.5f;
constexpr float kPressedScale = 0.5f;
constexpr float kPressSeconds = 0.2f;

GameEntity& Hero() {
    return *SharedGame().GetGroup(GameMatcher::Player()).First();
}

// The turn is made when the leg begins, not when it is built, because the walk-in builds both legs
// at once and the second heading must wait for the first to end.
Tween WalkHero(Vector3 from, Vector3 to, float duration) {
    return Tweens::Move(*Hero().transform().value, to, duration).Eased(Ease::Linear).OnStart([heading = to - from] {
        Hero().ReplaceRotation(Quaternion::LookRotation(heading));
    });
}

}  // namespace

void WardenDungeonView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("dungeonTime", dungeonTime).AtLeast(0);
    // It divides the time left in OnWardenDungeonButtonTimer, so 0 is not allowed.
    fields.Add("dungeonButtonTime", dungeonButtonTime).Above(0);
    fields.Add("playerPointA", playerPointA).Required();
    fields.Add("playerPointB", playerPointB).Required();
    fields.Add("animationPlayerMoveToAduration", animationPlayerMoveToAduration).Above(0);
    fields.Add("animationPlayerMoveToBduration", animationPlayerMoveToBduration).Above(0);
    fields.Add("circleTimerImage", circleTimerImage).Required();
    fields.Add("rewardButtonImage", rewardButtonImage).Required();
    fields.Add("lockButtonImage", lockButtonImage).Required();
    fields.Add("button", button).Required();
    fields.Add("rumble", rumble).Required();
    fields.Check(
        [this] { return Object().FindInChildren<DetectionArea>() ? "" : "the dungeon needs a DetectionArea"; });
}

void WardenDungeonView::Init(GameEntity& entity) {
    Object().SetPosition(Object().Position().WithY(kSunkHeight));
    // Kept here because the bounds on the entity are emptied while the dungeon is closed.
    _area = Object().FindInChildren<DetectionArea>()->Bounds();
    circleTimerImage->SetFillAmount(0);

    MonoBehAdvGame::Init(entity);
    entity.isWardenDungeonButton(true);
    entity.isWardenDungeonHasEnemyOnLevel(true);
    entity.AddWardenDungeonTime(dungeonTime);
    entity.AddWardenDungeonButtonTime(dungeonButtonTime);
    entity.AddBounds(_area);

    entity.AddSetDefaultStateListener(this);
    entity.AddWardenDungeonActiveListener(this);
    entity.AddWardenDungeonUPAnimationListener(this);
    entity.AddWardenDungeonDownAnimationListener(this);
    entity.AddWardenDungeonStartMovePlayerAnimationListener(this);
    entity.AddWardenDungeonPlayerInsideListener(this);
    entity.AddWardenDungeonShowLockButtonListener(this);
    entity.AddWardenDungeonButtonTimerListener(this);
    entity.AddWardenDungeonRemoveButtonTimerListener(this);
    OnSetDefaultState(entity);
}

void WardenDungeonView::OnSetDefaultState(GameEntity& dungeon) {
    dungeon.isFirstBuildPurchased(false);
    // Both start raised, so the first rise on a level needs no launch or flight before it.
    dungeon.isTntAnimationNotPlaying(true);
    dungeon.isElitraAnimationNotPlaying(true);
    dungeon.isWardenDungeonPlayAnimation(false);
    dungeon.isWardenDungeonUPAnimation(false);
    dungeon.isWardenDungeonDownAnimation(false);
    dungeon.isWardenDungeonStartMovePlayerAnimation(false);
    dungeon.ReplaceWardenDungeonShowLockButton(false);
    dungeon.ReplaceWardenDungeonActive(false);
    dungeon.ReplaceWardenDungeonPlayerInside(false);
    if (dungeon.hasWardenDungeonTimer()) dungeon.RemoveWardenDungeonTimer();

    // With those flags gone nothing would finish what a level cut short.
    if (!_isUp) return;
    CancelWalkIn();
    MoveGate(false);
    Control::RequestCamera(SharedGame(), CameraIndex::kHero);
}

void WardenDungeonView::OnWardenDungeonActive(GameEntity& dungeon, bool value) {
    dungeon.ReplaceBounds(value ? _area : Bounds{});
}

void WardenDungeonView::OnWardenDungeonUPAnimation(GameEntity& /*dungeon*/) {
    MoveGate(true);
}

void WardenDungeonView::OnWardenDungeonDownAnimation(GameEntity& /*dungeon*/) {
    MoveGate(false);
}

void WardenDungeonView::MoveGate(bool up) {
    // Holds the goal, not the position: a gate that is still rising already counts as up and is
    // sunk by a reset.
    _isUp = up;
    rumble->Play();
    _move.Kill();
    _move =
        Tweens::MoveY(Object(), up ? kRisenHeight : kSunkHeight, kMoveSeconds).Eased(Ease::Flash).OnComplete([this] {
            // A reward that came as the gate was sinking has a walk-in under way, which ends by itself.
            if (!_walkIn) gameEntity().isWardenDungeonPlayAnimation(false);
        });
}

void WardenDungeonView::OnWardenDungeonStartMovePlayerAnimation(GameEntity& /*dungeon*/) {
    _press.PlayBackwards();
    const Vector3 start = PositionOf(Hero());
    // Both points take the hero's height, so he walks level: with him at height 0, a point at
    // height 2 is approached at 0.
    const Vector3 inside = playerPointA->Position().WithY(start.y);
    const Vector3 outside = playerPointB->Position().WithY(start.y);
    _walkIn = Tweens::Sequence(Object())
                  .Then(WalkHero(start, inside, animationPlayerMoveToAduration).OnUpdate([] {
                      Hero().ReplaceVelocityRatio(1);
                  }))
                  .Call([] {
                      // From here he is moved unseen, so the second leg leaves the ratio at 0. The
                      // systems show him again once the walk-in has ended.
                      Hero().ReplaceVelocityRatio(0);
                      Hero().ReplaceVisibilityDisabled(true);
                  })
                  .Then(WalkHero(inside, outside, animationPlayerMoveToBduration))
                  .OnComplete([this] { gameEntity().isWardenDungeonPlayAnimation(false); });
}

void WardenDungeonView::CancelWalkIn() {
    if (!_walkIn) return;
    _walkIn.Kill();
    // Undoes what the killed sequence may have left behind: a hero running on the spot, or hidden.
    Hero().ReplaceVelocityRatio(0);
    Hero().ReplaceVisibilityDisabled(false);
}

void WardenDungeonView::OnWardenDungeonPlayerInside(GameEntity& /*dungeon*/, bool value) {
    if (!value) {
        _press.PlayBackwards();
        return;
    }
    // Made on the first press and kept, so that the same tween can be restarted on entry and
    // played backwards on leaving.
    if (!_press) _press = Tweens::ScaleY(*button, kPressedScale, kPressSeconds).Eased(Ease::Linear).Kept();
    _press.Restart();
}

void WardenDungeonView::OnWardenDungeonShowLockButton(GameEntity& /*dungeon*/, bool value) {
    lockButtonImage->SetActive(value);
    rewardButtonImage->SetActive(!value);
}

void WardenDungeonView::OnWardenDungeonButtonTimer(GameEntity& dungeon, float value) {
    // Turns the time left into a filled share: 0.5 s left of 2 s gives 0.75.
    circleTimerImage->SetFillAmount(1 - value / dungeon.wardenDungeonButtonTime().value);
}

void WardenDungeonView::OnWardenDungeonRemoveButtonTimer(GameEntity& /*dungeon*/) {
    circleTimerImage->SetFillAmount(0);
}
