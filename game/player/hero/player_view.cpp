/*
 * Turns changes on the hero's entity into what is seen in the scene: movement, animation,
 * particles, tints and scaling. Settings come in through Describe, whose closing check reports
 * setups that later code could not work with. Init then looks up the controller and two child
 * effects, and must run before the listener methods that use them. From there the On methods
 * receive new values and pass them to the scene parts; two of them also write back to the entity,
 * to end healing and to restart the magnet ring.
 */
#include "game/player/hero/player_view.h"

#include "engine/effects/particle_effect.h"
#include "engine/physics/character_controller.h"
#include "game/core/queries.h"
#include "game/economy/coins/money_stack.h"

namespace {

// These objects exist for their constructors, which run at static initialisation and tie each type
// to the name given.
const RegisterBehaviour<PlayerAnimation> kPlayerAnimation("PlayerAnimation");
const RegisterBehaviour<LevelUpVfx> kLevelUpVfx("LevelUpVfx");
const RegisterBehaviour<PlayerView> kPlayerView("PlayerView");

constexpr int kLevelsPerArmorTier = 5;
constexpr int kTopArmorTier = 5;
constexpr float kBuffedTrailScale = 1.3f;
constexpr float kBuffedBladeLength = 1.1f;
constexpr float kBladeGrowSeconds = 0.4f;
constexpr float kMagnetRingSize = 30;
constexpr float kMagnetRingSeconds = 1;

// Gives null when there is no child, which FindFault turns into a message. The count is asked
// first because Child(0) needs at least one child.
ParticleEffect* FirstChildEffect(const ParticleEffect& effect) {
    return effect.Object().ChildCount() > 0 ? effect.Object().Child(0).Find<ParticleEffect>() : nullptr;
}

}  // namespace

void LevelUpVfx::Describe(Fields& fields) {
    fields.Add("baseVfx", baseVfx).Required();
    // Not required, because PlayVFX checks its index: with an empty list the base effect simply
    // plays alone.
    fields.Add("vfxBigSwords", vfxBigSwords);
}

void LevelUpVfx::PlayVFX(int value) const {
    baseVfx->Play();
    // With three entries, value 2 plays the last one, while 3 or -1 plays nothing beyond the base
    // effect. std::ssize keeps the comparison signed on both sides.
    if (value >= 0 && value < std::ssize(vfxBigSwords)) vfxBigSwords[static_cast<std::size_t>(value)]->Play();
}

void PlayerCombatProperties::Describe(Fields& fields) {
    fields.Add("weapon", weapon);
    fields.Add("attackRange", attackRange).Above(0);
    fields.Add("attackRate", attackRate).AtLeast(0);
    fields.Add("attackDuration", attackDuration).AtLeast(0);
}

void PlayerRangeCombatProperties::Describe(Fields& fields) {
    // This method hides the base one instead of overriding it, so without this call the weapon,
    // range and timings would be left out.
    PlayerCombatProperties::Describe(fields);
    fields.Add("accuracy", accuracy);
}

void PlayerView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    DescribeParts(fields);
    DescribeStats(fields);
    // These rules span several fields, so no limit on a single field can express them. The lambda
    // holds this, so the view must still exist when the check runs.
    fields.Check([this] { return FindFault(); });
}

void PlayerView::DescribeParts(Fields& fields) {
    fields.Add("animations", animations).Required();
    fields.Add("silverStack", silverStack).Required();
    fields.Add("goldStack", goldStack).Required();
    fields.Add("healingAura", healingAura).Required();
    fields.Add("buffAura", buffAura).Required();
    fields.Add("levelUp", levelUp).Required();
    fields.Add("respawnEffect", respawnEffect).Required();
    armor.Describe(fields);
    fields.Add("rainbowSwordGO", rainbowSwordGO).Required();
    fields.Add("defaultSwordGO", defaultSwordGO).Required();
    fields.Add("swordTrails", swordTrails).Required();
    fields.Add("defaultGradient", defaultGradient);
    fields.Add("rainbowGradient", rainbowGradient);
    fields.Add("raibowChangeParticle", raibowChangeParticle).Required();
    fields.Add("weaponLevelUpVfx", weaponLevelUpVfx).Required();
    fields.Add("magnetParticle", magnetParticle).Required();
}

void PlayerView::DescribeStats(Fields& fields) {
    fields.Add("armorLevel", armorLevel);
    fields.Add("weaponLevel", weaponLevel);
    fields.Add("delayHealTime", delayHealTime).AtLeast(0);
    // Entered as a percentage; HealPercentRecover divides it by 100, so these bounds keep its
    // result between 0 and 1.
    fields.Add("healPercentRecover", healPercentRecover).Between(0, 100);
    fields.Add("health", health);
    fields.Add("damage", damage);
    fields.Add("movementSpeed", movementSpeed).Above(0);
    fields.Add("turningSpeed", turningSpeed).Above(0);
    fields.Add("acceleration", acceleration).Required();
    fields.Add("magnetRadius", magnetRadius).AtLeast(0);
    fields.Add("buffRadius", buffRadius).AtLeast(0);
    fields.Add("buffHealth", buffHealth);
    fields.Add("buffDamage", buffDamage);
    fields.Add("buffAttackRate", buffAttackRate).Above(0);
    fields.Add("isMelee", isMelee);
    fields.Add("meleeProperties", meleeProperties);
    fields.Add("rangeProperties", rangeProperties);
}

std::string PlayerView::FindFault() const {
    if (health.empty() || damage.empty()) return "health and damage need at least one entry";
    // Only the set chosen by isMelee is tested, so a melee hero may leave the ranged weapon unset.
    // The weapon and hit listeners use Weapon() without a test of their own.
    if (!CombatProperties().Weapon()) return "the combat properties in use need a weapon";
    // Init stores these same two children, and the buff methods use them unchecked. Both parents
    // are dereferenced here, so they must already be set.
    if (!FirstChildEffect(*swordTrails) || !FirstChildEffect(*magnetParticle)) {
        return "swordTrails and magnetParticle each need a particle effect as their first child";
    }
    return {};
}

void PlayerView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    _controller = Object().Get<CharacterController>();
    _secondTrail = FirstChildEffect(*swordTrails);
    _lightning = FirstChildEffect(*magnetParticle);
}

// The table must not be empty, which FindFault watches over. With the default table of a single
// 10, levels 0 and 7 both give 10.
int PlayerView::Health(int level) const {
    return AtLevel(health, level);
}

int PlayerView::Damage(int level) const {
    return AtLevel(damage, level);
}

void PlayerView::OnPosition(GameEntity& /*hero*/, Vector3 value) {
    Object().SetPosition(value);
}

void PlayerView::OnRotation(GameEntity& /*hero*/, Quaternion value) {
    Object().SetRotation(value);
    // The ring lies on the ground and does not turn with him.
    magnetParticle->Object().SetRotation(Quaternion::Identity());
}

void PlayerView::OnVelocity(GameEntity& /*hero*/, Vector3 value) {
    // The velocity is per second and Move takes the step for one frame: 5 units a second over a
    // frame of 0.02 seconds moves him by 0.1.
    _controller->Move(value * Time::DeltaTime());
}

void PlayerView::OnVelocityRatio(GameEntity& /*hero*/, float value) {
    animations->PlayMoveBlend(value);
}

void PlayerView::OnStartAttack(GameEntity& /*hero*/) {
    swordTrails->Play();
    animations->PlayAttack();
}

void PlayerView::OnDeath(GameEntity& /*hero*/) {
    animations->PlayDie();
}

void PlayerView::OnPlayerRestoreInitialState(GameEntity& /*hero*/) {
    // Outside play only the show is left out. PlayerRestoreInitialStateReactSystem still moves and
    // heals him, since it works on the entity.
    if (!IsPlaying(SharedGame())) return;
    animations->PlayDafault();
    respawnEffect->Play();
}

void PlayerView::OnPlayerHealing(GameEntity& /*hero*/) {
    // HideHealingAura switches the object off, so it has to be on again before the effect is
    // played.
    healingAura->Object().SetActive(true);
    healingAura->Play();
}

void PlayerView::OnCompletelyHealthy(GameEntity& /*hero*/) {
    HideHealingAura();
}

void PlayerView::OnPlayerBeyondFrontBorderLine(GameEntity& hero) {
    // PlayerHealingSystem passes over heroes beyond the line and so can no longer lower this flag
    // for him; it has to be cleared here.
    hero.isPlayerHealing(false);
    HideHealingAura();
}

void PlayerView::HideHealingAura() {
    healingAura->Stop();
    healingAura->Object().SetActive(false);
}

void PlayerView::OnPlayerShowBuffRadius(GameEntity& /*hero*/, bool value) {
    buffAura->Object().SetActive(value);
    if (value) buffAura->Play();
}

void PlayerView::OnPlayerBuffRadius(GameEntity& /*hero*/, float value) {
    buffAura->startSize = value;
}

void PlayerView::OnArmorLevel(GameEntity& /*hero*/, int value) {
    // Integer division gives a new tier every five levels, counted from 1: levels 0 to 4 give tier
    // 1, level 5 gives 2, level 20 gives 5. Level 37 would give 8 and is held at 5.
    armor.SetMaterial(std::min(value / kLevelsPerArmorTier + 1, kTopArmorTier));
}

void PlayerView::OnWeaponLevel(GameEntity& /*hero*/, int value) {
    // Stored so that WeaponLevel() reports the level now in use and not just the configured one.
    weaponLevel = value;
    CombatProperties().Weapon()->SetMaterial(value);
    weaponLevelUpVfx->PlayVFX(value);
}

void PlayerView::OnHitHighlight(GameEntity& /*hero*/, float value) {
    // The stronger the hit, the less green and blue remain: 0.25 gives (1, 0.75, 0.75) and 1 gives
    // pure red. At 0 the tint is plain white.
    const Color tint = value > 0 ? Color{1, 1 - value, 1 - value, 1} : Color::White();
    CombatProperties().Weapon()->HitColor(tint);
    CombatProperties().Weapon()->HitHighlight(value);
    armor.HitHighlight(value);
    armor.HitColor(tint);
}

void PlayerView::OnMeleWeaponBuffActive(GameEntity& /*hero*/, bool value) {
    // The two swords get opposite states, so one of them is shown at a time.
    rainbowSwordGO->SetActive(value);
    defaultSwordGO->SetActive(!value);
    SceneObject& trails = swordTrails->Object();
    trails.SetLocalScale(value ? trails.LocalScale() * kBuffedTrailScale : Vector3::One());
    // The second trail is an effect with its own colours, so it is given the same gradient as its
    // parent.
    swordTrails->colorOverLife = _secondTrail->colorOverLife = value ? rainbowGradient : defaultGradient;
    if (value) {
        raibowChangeParticle->Play();
        WeaponScaleAnimation();
    } else {
        weaponScale.PlayBackwards();
    }
}

void PlayerView::WeaponScaleAnimation() {
    // Built once and replayed, so the target length comes from the scale at the first buff.
    // Working it out anew from a sword already stretched to 1.1 would give 1.21.
    if (!weaponScale) {
        const Vector3 longer = Scale(rainbowSwordGO->LocalScale(), {1, 1, kBuffedBladeLength});
        weaponScale = Tweens::Scale(*rainbowSwordGO, longer, kBladeGrowSeconds).Eased(Ease::InFlash).Kept();
    }
    weaponScale.Restart();
}

void PlayerView::OnMagnetBuffActive(GameEntity& /*hero*/, bool value) {
    // A ring that is still shrinking would otherwise switch the new one off as it ends.
    _magnetScale.Kill();
    SceneObject& ring = magnetParticle->Object();
    if (value) {
        // The callback sets the sizes again because shrinking leaves both at 0, and switches the
        // object on before playing the effect. The scale then grows to one over a second.
        _magnetScale = Tweens::Scale(ring, Vector3::One(), kMagnetRingSeconds).OnStart([this] {
            magnetParticle->Object().SetActive(true);
            SizeMagnetRing(kMagnetRingSize, 1);
            magnetParticle->Play();
        });
    } else {
        _magnetScale = Tweens::Scale(ring, Vector3::Zero(), kMagnetRingSeconds);
        _magnetScale.OnStart([this] { SizeMagnetRing(0, 0); });
        // The object goes off only when the scale has reached zero; doing it at once would cut the
        // shrinking short.
        _magnetScale.OnComplete([this] { magnetParticle->Object().SetActive(false); });
    }
}

void PlayerView::SizeMagnetRing(float ringSize, float lightningSize) {
    magnetParticle->startSize = ringSize;
    _lightning->startSize = lightningSize;
}

void PlayerView::OnPlayerLevelUp(GameEntity& /*user*/) {
    levelUp->Play();
}

void PlayerView::OnVisibilityDisabled(GameEntity& hero, bool value) {
    Object().SetActive(!value);
    // Hiding him stopped the ring; saying the buff again starts it anew.
    if (!value && hero.magnetBuffActive().value) hero.ReplaceMagnetBuffActive(true);
}
