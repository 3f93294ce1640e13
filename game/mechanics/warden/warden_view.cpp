/*
 * Shows the warden in place of the hero's own figure and drives its animations and effects from
 * the hero's entity. Init looks up the components it needs, publishes the clip lengths on the hero
 * and registers this view for six of his events. After that the callbacks do the work: the
 * activity callback swaps the figures and raises the flag whose event starts the growing effects,
 * while the change back runs as a timed sequence.
 */
#include "game/mechanics/warden/warden_view.h"

#include "engine/animation/animator.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/model_renderer.h"
#include "game/core/queries.h"
#include "game/player/control.h"
#include "game/player/hero/player_view.h"

namespace {

const RegisterBehaviour<WardenView> kWardenView("WardenView");

}  // namespace

void WardenView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("playerView", playerView).Required();
    fields.Add("steve", steve).Required();
    fields.Add("currencyStack", currencyStack).Required();
    fields.Add("spawnParticleSystem", spawnParticleSystem).Required();
    fields.Add("despawnParticleSystem", despawnParticleSystem).Required();
    fields.Add("smashParticlesSystem", smashParticlesSystem).Required();
    fields.Add("spawnAnimationClip", spawnAnimationClip).Required();
    fields.Add("deSpawnAnimationClip", deSpawnAnimationClip).Required();
    fields.Add("rageAnimationClip", rageAnimationClip).Required();
    fields.Add("flickerDuration", flickerDuration).Above(0);
    fields.Add("flickerOctave", flickerOctave).Above(0);
    fields.Add("flickerColor", flickerColor);
}

void WardenView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    Object().SetActive(false);
    _animator = Object().Get<Animator>();
    _flicker = Object().Get<FeedbackPlayer>();
    _joystick = SharedGame().GetGroup(GameMatcher::Joystick()).First();
    // The object has just been switched off, so a search that skipped inactive children could
    // leave the warden's renderers without a flicker.
    for (ModelRenderer* renderer : Object().FindAllInChildren<ModelRenderer>(Search::IncludeInactive)) {
        _flicker->AddFlicker(renderer, flickerDuration, flickerOctave, flickerColor);
    }

    GameEntity& hero = playerView->gameEntity();
    hero.AddSpawnAnimationTime(_animator->ClipLength(spawnAnimationClip));
    // The way back takes two clips, so their lengths are added: a rage clip of 1.5 s and a despawn
    // clip of 1 s publish 2.5 s.
    hero.AddDeSpawnAnimationTime(_animator->ClipLength(deSpawnAnimationClip) +
                                 _animator->ClipLength(rageAnimationClip));
    hero.AddStartTransformToPlayerListener(this);
    hero.AddStartTransformToWardenListener(this);
    hero.AddWardenActiveListener(this);
    hero.AddVelocityRatioListener(this);
    hero.AddStartAttackListener(this);
    hero.AddHitHighlightListener(this);
}

void WardenView::OnWardenActive(GameEntity& hero, bool value) {
    currencyStack->SetActive(!value);
    steve->SetActive(!value);
    Object().SetActive(value);
    // The flag follows the value both ways, so it stays up while the warden is shown and is
    // cleared when he is put away.
    hero.isStartTransformToWarden(value);
    // That flag's event comes a frame later, and he must not be seen at full height before he grows.
    if (value) _animator->Play(spawnAnimationClip);
}

void WardenView::OnStartTransformToWarden(GameEntity& /*hero*/) {
    _animator->SetTrigger("Spawn");
    spawnParticleSystem->Play();
    despawnParticleSystem->Play();
}

void WardenView::OnStartTransformToPlayer(GameEntity& /*hero*/) {
    _animator->SetTrigger("DeSpawn");
    Tweens::Sequence(Object())
        .Wait(_animator->ClipLength(rageAnimationClip))
        .Call([this] { spawnParticleSystem->Play(); })
        .Wait(spawnParticleSystem->duration / spawnParticleSystem->simulationSpeed)
        .Call([this] { despawnParticleSystem->Play(); });
}

void WardenView::OnVelocityRatio(GameEntity& hero, float value) {
    // Init may have found no joystick, and then the stick counts as unlocked.
    const bool isLocked = _joystick && Control::IsLocked(*_joystick);
    const bool isHeld = isLocked || (hero.isStartTransformToWarden() && hero.isStartTransformToPlayer());
    // A halt always gets through, or he would run on the spot for as long as he is held.
    if (!isHeld || value == 0) _animator->SetFloat("Run", value);
}

void WardenView::OnStartAttack(GameEntity& hero) {
    // Without this check, an attack in the hero's own form would trigger the hidden warden's
    // animator and smash effect.
    if (!hero.wardenActive().value) return;
    _animator->SetTrigger("Attack");
    smashParticlesSystem->Play();
}

void WardenView::OnHitHighlight(GameEntity& /*hero*/, float /*value*/) {
    _flicker->Play();
}
