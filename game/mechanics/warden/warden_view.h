#pragma once

#include "game/core/prelude.h"

namespace Engine {
class Animator;
class FeedbackPlayer;
class ParticleEffect;
}  // namespace Engine

class PlayerView;

/// The towering knight that the hero can turn into. Its object is a child of the hero's, hidden until then, and
/// carries an `Animator` and a `FeedbackPlayer`. It listens to the hero's entity, not to its own.
class WardenView final : public MonoBehAdvGame,
                         public IWardenActiveListener,
                         public IStartTransformToWardenListener,
                         public IStartTransformToPlayerListener,
                         public IVelocityRatioListener,
                         public IStartAttackListener,
                         public IHitHighlightListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    void OnWardenActive(GameEntity& hero, bool value) override;
    void OnStartTransformToWarden(GameEntity& hero) override;
    void OnStartTransformToPlayer(GameEntity& hero) override;
    void OnVelocityRatio(GameEntity& hero, float value) override;
    void OnStartAttack(GameEntity& hero) override;
    void OnHitHighlight(GameEntity& hero, float value) override;

    Ref<PlayerView> playerView;
    /// The hero's own figure and his coins, which make way for the warden.
    Ref<SceneObject> steve;
    Ref<SceneObject> currencyStack;
    /// The first two outlast the warden's figure, so they stand beside it.
    Ref<ParticleEffect> spawnParticleSystem;
    Ref<ParticleEffect> despawnParticleSystem;
    Ref<ParticleEffect> smashParticlesSystem;
    /// The clips whose lengths time the two changes.
    std::string spawnAnimationClip;
    std::string deSpawnAnimationClip;
    std::string rageAnimationClip;
    float flickerDuration = 0.2f;
    float flickerOctave = 0.04f;
    Color flickerColor = Color::Red();

    Ref<Animator> _animator;
    Ref<FeedbackPlayer> _flicker;
    EntityRef<GameEntity> _joystick;
};
