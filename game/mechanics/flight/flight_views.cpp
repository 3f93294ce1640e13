/*
 * Moves and shows the parts of the bombing flight. The entity views load their settings into an
 * entity in Init, subscribe to its events and answer them with tweens or direct moves. A starting
 * event sends the flyer along the take-off path and shows the cross; an ending event lands the one
 * and sends the other home. Between the two paths FixedUpdate flies the hero, and _movementLock
 * keeps it from fighting the tweens. Bombs run on their own, from being aimed to a hit or a miss.
 */
#include "game/mechanics/flight/flight_views.h"

#include "engine/effects/particle_effect.h"
#include "engine/physics/character_controller.h"
#include "game/core/queries.h"

namespace {

// Constructing these globals is what registers the types; no other code here refers to them.
const RegisterBehaviour<Target> kTarget("Target");
const RegisterBehaviour<FireworkModelView> kFireworkModelView("FireworkModelView");
const RegisterBehaviour<ElytraGroundTargetCrossView> kElytraGroundTargetCrossView("ElytraGroundTargetCrossView");
const RegisterBehaviour<ElytraProjectileView> kElytraProjectileView("ElytraProjectileView");
const RegisterBehaviour<ElytraPlayerModel> kElytraPlayerModel("ElytraPlayerModel");
const RegisterBehaviour<ElytraPlayerView> kElytraPlayerView("ElytraPlayerView");
const RegisterBehaviour<FlightFocus> kFlightFocus("FlightFocus");

constexpr float kSpentBombSeconds = 4;
constexpr float kTakeOffLookAhead = 0.3f;
constexpr float kLandingLookAhead = 0.1f;
constexpr float kLandingSeconds = 3;
constexpr float kBankDegrees = 15;
/// This many reaches from the cross, the focus is wholly with the flyer.
constexpr float kFocusFadeFactor = 3;

// ElytraPlayerView::Init copies the positions once, so waypoints that move afterwards do not bend
// the paths.
std::vector<Vector3> PositionsOf(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Vector3> positions;
    positions.reserve(objects.size());
    for (const Ref<SceneObject>& object : objects) positions.push_back(object->Position());
    return positions;
}

/// One step of a critically damped spring that closes an angle of `gap` degrees. Returns the turn made, and carries
/// `speed` on to the next step.
float DampedTurn(float gap, float& speed, float smoothTime, float maxSpeed, float step) {
    // With a gap of 90, a speed of 0, smoothTime 0.2, maxSpeed 180 and a step of 0.02, stiffness
    // is 10, pull is cut from 90 to 36 and drift is -7.2. The turn comes to about 0.63 degrees,
    // and about 59 degrees a second is carried on to the next step.
    const float stiffness = 2 / smoothTime;
    // Limiting the gap that the spring feels is what limits the speed. The uncut gap is still
    // needed below for the overshoot test.
    const float pull = std::clamp(gap, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float decay = std::exp(-stiffness * step);
    const float drift = (speed - stiffness * pull) * step;
    const float turn = pull + (drift - pull) * decay;
    // The test follows the sign of the gap: a positive gap is overshot by a larger turn, a
    // negative one by a turn equal to it or further below zero. The turn is then cut to the gap
    // and the speed dropped, so the heading does not swing past its goal.
    const bool overshoots = (gap > 0) == (turn > gap);
    speed = overshoots ? 0 : (speed - stiffness * drift) * decay;
    return overshoots ? gap : turn;
}

}  // namespace

void ElytraGroundTargetCrossView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("MovementSpeed", MovementSpeed).Required().Above(0);
    fields.Add("accelerationCurve", accelerationCurve).Required();
    fields.Add("CharacterController", characterController).Required();
    fields.Add("crossSprite", crossSprite).Required();
    fields.Add("returnTime", returnTime).AtLeast(0);
    fields.Add("ElytraAttackRangeRadius", ElytraAttackRangeRadius).Required().Above(0);
}

void ElytraGroundTargetCrossView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    // Home for the return move, so Init has to run while the cross still stands at its starting
    // place.
    _defaultPosition = Object().Position();
    characterController->SetEnabled(true);
    entity.isElytraTargetCross(true);
    entity.AddElytraActive(false);
    entity.AddElytraAttackRange(ElytraAttackRangeRadius);
    entity.AddStartPoint(_defaultPosition);
    entity.AddAccelerationCurve(accelerationCurve);
    entity.AddVelocity({});
    entity.AddMovementSpeed(MovementSpeed);

    entity.AddElytraActiveListener(this);
    entity.AddElytraStartingProcessListener(this);
    entity.AddElytraEndingProcessListener(this);
    entity.AddVelocityListener(this);
}

void ElytraGroundTargetCrossView::OnElytraActive(GameEntity& /*cross*/, bool value) {
    crossSprite->SetActive(value);
}

void ElytraGroundTargetCrossView::OnElytraStartingProcess(GameEntity& cross) {
    // The cross is also sent home between flights, and that arrival must not end this one.
    _return.Kill();
    cross.ReplaceElytraActive(true);
}

// A second ending event during the return is ignored, so the move is not restarted. It is the
// arrival that sets ElytraActive to false, so the sprite stays visible on the way home.
void ElytraGroundTargetCrossView::OnElytraEndingProcess(GameEntity& /*cross*/) {
    if (_return) return;
    _return = Tweens::Move(Object(), _defaultPosition, returnTime).Eased(Ease::Linear).OnComplete([this] {
        gameEntity().ReplaceElytraActive(false);
    });
}

// Each notification moves the cross by one frame's share: a velocity of 3 along x and a frame of
// 0.02 s give 0.06. Outside play the notification is dropped.
void ElytraGroundTargetCrossView::OnVelocity(GameEntity& /*cross*/, Vector3 value) {
    if (!IsPlaying(SharedGame())) return;
    characterController->Move(value * Time::DeltaTime());
}

void ElytraProjectileView::Describe(Fields& fields) {
    MonoBehAdvGameLevelCleanup::Describe(fields);
    fields.Add("toTargetDuration", toTargetDuration).Above(0);
    fields.Add("model", model).Required();
}

void ElytraProjectileView::Init(GameEntity& entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isElytraProjectile(true);
    entity.AddElytraProjectileMovementDirectionListener(this);
    entity.AddElytraProjectileHitDamageTriggerListener(this);
}

// `value` is the point to hit, and toTargetDuration covers the doubled path. From (0, 10, 0)
// towards (4, 0, 0) the move ends at (8, -10, 0), and with 1.5 s the bomb passes its target after
// 0.75 s.
void ElytraProjectileView::OnElytraProjectileMovementDirection(GameEntity& /*bomb*/, Vector3 value) {
    const Vector3 start = Object().Position();
    Object().LookAt(value);
    Tweens::Move(Object(), start + (value - start) * 2, toTargetDuration).Eased(Ease::Linear).OnComplete([this] {
        // The move ends at twice the target's height less the starting height. From 10 towards 6
        // it ends at 2, still above the ground, so the bomb is removed here. One that ends at 0 or
        // below is left to the hit trigger.
        const bool neverLands = Object().Position().y > 0;
        if (neverLands) DestroyBomb();
    });
}

// Only the model disappears at once; the bomb's object and entity live on for kSpentBombSeconds.
void ElytraProjectileView::OnElytraProjectileHitDamageTrigger(GameEntity& /*bomb*/) {
    model->Object().SetActive(false);
    Tweens::Sequence(Object()).Wait(kSpentBombSeconds).Call([this] { DestroyBomb(); });
}

void ElytraProjectileView::DestroyBomb() const {
    // It may have gone with its stage earlier in this frame.
    if (gameEntity().isEnabled()) gameEntity().Destroy();
}

void ElytraPlayerModel::Describe(Fields& fields) {
    fields.Add("rightShoulder", rightShoulder).Required();
    fields.Add("deltaX", deltaX);
    fields.Add("hitDuration", hitDuration).AtLeast(0);
    fields.Add("hitEase", hitEase);
}

void ElytraPlayerModel::Awake() {
    _defaultRotation = rightShoulder->LocalRotation();
}

// Kicks the shoulder from its present pose, then eases it back to the pose saved in Awake. With
// deltaX 40 the first swing kicks by 40 degrees and the next by -40, so quick swings that
// interrupt the return do not wind the arm up in one direction.
void ElytraPlayerModel::Swing() {
    const Quaternion kick = Quaternion::AngleAxis(isModified ? -deltaX : deltaX, Vector3::Right());
    isModified = !isModified;
    rightShoulder->SetLocalRotation(rightShoulder->LocalRotation() * kick);
    _attackSequence.Kill();
    _attackSequence = Tweens::LocalRotateTo(*rightShoulder, _defaultRotation, hitDuration).Eased(hitEase);
}

void ElytraPlayerView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("startWaypoints", startWaypoints).Required();
    fields.Add("endingWaypoints", endingWaypoints).Required();
    fields.Add("startFlyDuration", startFlyDuration).Above(0);
    fields.Add("startFlyEase", startFlyEase).Required();
    fields.Add("target", target).Required();
    // DampedTurn divides by this, so zero must be refused.
    fields.Add("smoothTime", smoothTime).Above(0);
    fields.Add("angleMaxSpeed", angleMaxSpeed).Above(0);
    fields.Add("angleSpeed", angleSpeed);
    fields.Add("movementSpeed", movementSpeed).Required().Above(0);
    fields.Add("playerModel", playerModel).Required();
    fields.Add("vfxAttack", vfxAttack).Required();
    fields.Add("bombCount", bombCount).AtLeast(1);
    fields.Add("Damage", Damage).AtLeast(0);
    fields.Add("DamageToEnderMan", DamageToEnderMan).AtLeast(0);
    fields.Add("AttackTimer", AttackTimer).Above(0);
    fields.Add("Projectile", Projectile).Required();
}

void ElytraPlayerView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    _defaultPosition = Object().Position();
    _defaultRotation = Object().Rotation();
    _startWaypoints = PositionsOf(startWaypoints);
    _endingWaypoints = PositionsOf(endingWaypoints);

    entity.isElytraPlayer(true);
    entity.AddDamage(Damage);
    entity.AddDamageToEnderMan(DamageToEnderMan);
    entity.AddElytraBombsCount(bombCount);
    entity.AddElytraAttackTimer(AttackTimer);
    entity.AddElytraAttackTimeCounter(AttackTimer);
    entity.AddElytraProjectileView(Projectile);
    entity.AddElytraActive(false);
    entity.AddDestinationReached(true);
    entity.AddElytraSmoothTime(smoothTime);
    entity.AddAngleMaxSpeed(angleMaxSpeed);
    entity.AddMovementSpeed(movementSpeed);
    entity.AddElytraAngleSpeed(angleSpeed);

    entity.AddElytraActiveListener(this);
    entity.AddElytraStartingProcessListener(this);
    entity.AddElytraEndingProcessListener(this);
    entity.AddElytraAttackListener(this);
    entity.AddPositionListener(this);
    entity.AddRotationListener(this);
}

// Flies the hero only between the end of take-off and the start of landing. The yaw closes on the
// target through DampedTurn, with angleSpeed carrying the spring's speed from step to step. The
// move uses the forward direction after the turn, so the path curves along with the heading.
void ElytraPlayerView::FixedUpdate() {
    if (_movementLock) return;
    SceneObject& flyer = Object();
    const float yaw = flyer.EulerAngles().y;
    const float wantedYaw = Quaternion::LookRotation(target->Object().Position() - flyer.Position()).EulerAngles().y;
    const float turn =
        DampedTurn(DeltaAngle(yaw, wantedYaw), angleSpeed, smoothTime, angleMaxSpeed, Time::kFixedDeltaTime);
    // Pitch is held at 0, so a target on the ground does not pull the flyer down. There is no
    // level pose: a turn of exactly 0 banks like a negative one.
    flyer.SetEulerAngles({0, yaw + turn, turn > 0 ? -kBankDegrees : kBankDegrees});
    flyer.SetPosition(flyer.Position() + flyer.Forward() * (movementSpeed * Time::kFixedDeltaTime));
}

// Bombs and pose are reset on switching on, so each flight begins with a full load at the starting
// place. The children's own flags are set too, so a child that was switched off by itself returns
// with the flyer.
void ElytraPlayerView::OnElytraActive(GameEntity& flyer, bool value) {
    if (value) {
        flyer.ReplaceElytraBombsCount(bombCount);
        Object().SetPosition(_defaultPosition);
        Object().SetRotation(_defaultRotation);
    }
    Object().SetActive(value);
    for (SceneObject* child : Object().Children()) child->SetActive(value);
}

// The lock holds until the path is finished; FixedUpdate would otherwise move the flyer off it.
void ElytraPlayerView::OnElytraStartingProcess(GameEntity& /*flyer*/) {
    _movementLock = true;
    _takeOff = Tweens::Path(Object(), _startWaypoints, startFlyDuration, {.lookAhead = kTakeOffLookAhead})
                   .Eased(startFlyEase)
                   .OnComplete([this] { _movementLock = false; });
}

void ElytraPlayerView::OnElytraEndingProcess(GameEntity& /*flyer*/) {
    // A last bomb that kills the last enemy gives two reasons to land.
    if (_landing) return;
    // The flight may end during take-off. Its completion must not run then, as it would clear the
    // lock and let FixedUpdate steer during the landing.
    _takeOff.Kill();
    _movementLock = true;
    // The lock stays set after touchdown, until the next take-off has finished.
    _landing = Tweens::Path(Object(), _endingWaypoints, kLandingSeconds, {.lookAhead = kLandingLookAhead})
                   .Eased(Ease::InOutSine)
                   .OnComplete([this] { gameEntity().isElytraGiveControlBackToPlayer(true); });
}

void ElytraPlayerView::OnElytraAttack(GameEntity& /*flyer*/) {
    playerModel->Swing();
    vfxAttack->Play();
}

void ElytraPlayerView::OnPosition(GameEntity& /*flyer*/, Vector3 value) {
    Object().SetPosition(value);
}

void ElytraPlayerView::OnRotation(GameEntity& /*flyer*/, Quaternion value) {
    Object().SetRotation(value);
}

void FlightFocus::Describe(Fields& fields) {
    fields.Add("flyer", flyer).Required();
    fields.Add("cross", cross).Required();
    // Zero would make both ends of the fade range in Animate the same.
    fields.Add("reach", reach).Required().Above(0);
}

// Heights are dropped before measuring, so the flyer's altitude does not count as distance. With a
// reach of 10 the focus is on the cross up to 10 apart, halfway at 20 and below the flyer from 30
// on.
void FlightFocus::Animate() {
    const Vector3 belowFlyer = flyer->Position().WithY(0);
    const Vector3 belowCross = cross->Position().WithY(0);
    const float apart = InverseLerp(reach, reach * kFocusFadeFactor, Distance(belowFlyer, belowCross));
    Object().SetPosition(Lerp(belowCross, belowFlyer, apart));
}
