/*
 * Maps the cues of one entity to the effects that content has assigned. Each cue has a listener
 * interface, a callback and a player, and the callbacks all end in the private `Play`. A new cue
 * needs all three, along with its field in `Describe` and its listener in `Init`.
 */
#pragma once

#include "engine/effects/feedback_player.h"
#include "game/core/prelude.h"

/// Holds a feedback player for each cue, and plays it at the end of a frame in which the cue was raised. A cue without
/// a player passes in silence.
class FeedbacksCollectionView final : public MonoBehAdvGame,
                                      public IFeedbackCoinPickupListener,
                                      public IFeedbackCoinSpendListener,
                                      public IFeedbackBuildingPurchasedListener,
                                      public IFeedbackPlayerTakeDamageListener,
                                      public IFeedbackPlayerDiedListener,
                                      public IFeedbackLevelCompleteListener,
                                      public IFeedbackTNTExplosionListener,
                                      public IFeedbackElytraExplosionDiedListener,
                                      public IFeedbackPlayerChargeAttackListener,
                                      public IFeedbackDragonSpawnListener,
                                      public IFeedbackDragonAttackListener,
                                      public IFeedbackUnitStartAttackListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    // The callbacks ignore the entity they are given, so neither the cause nor its place alters
    // what is played.
    void OnFeedbackCoinPickup(GameEntity&) override { Play(coinPickupFeedback); }
    void OnFeedbackCoinSpend(GameEntity&) override { Play(coinSpendFeedback); }
    void OnFeedbackBuildingPurchased(GameEntity&) override { Play(buildingPurchasedFeedback); }
    void OnFeedbackPlayerTakeDamage(GameEntity&) override { Play(playerTakeDamage); }
    void OnFeedbackPlayerDied(GameEntity&) override { Play(playerDied); }
    void OnFeedbackLevelComplete(GameEntity&) override { Play(levelComplete); }
    void OnFeedbackTNTExplosion(GameEntity&) override { Play(tntExplosion); }
    void OnFeedbackElytraExplosionDied(GameEntity&) override { Play(elytraExplosion); }
    // The charge cue is raised by the start of a battle, hence the player it uses.
    void OnFeedbackPlayerChargeAttack(GameEntity&) override { Play(battleStart); }
    void OnFeedbackDragonSpawn(GameEntity&) override { Play(dragonSpawn); }
    void OnFeedbackDragonAttack(GameEntity&) override { Play(dragonAttack); }
    // Meant for the player and for warriors that are bots or enemies, as the system behind the cue
    // filters them; dragons have the separate cue above.
    void OnFeedbackUnitStartAttack(GameEntity&) override { Play(startAttack); }

    // Any of these players may be left unassigned, which silences that cue and leaves the others
    // as they are.
    Ref<FeedbackPlayer> coinPickupFeedback;
    Ref<FeedbackPlayer> coinSpendFeedback;
    Ref<FeedbackPlayer> buildingPurchasedFeedback;
    Ref<FeedbackPlayer> playerTakeDamage;
    Ref<FeedbackPlayer> playerDied;
    Ref<FeedbackPlayer> levelComplete;
    Ref<FeedbackPlayer> tntExplosion;
    Ref<FeedbackPlayer> elytraExplosion;
    Ref<FeedbackPlayer> battleStart;
    Ref<FeedbackPlayer> dragonSpawn;
    Ref<FeedbackPlayer> dragonAttack;
    Ref<FeedbackPlayer> startAttack;
    /// Where every one of them is played.
    Vector3 feedbackPosition;

private:
    // The one way to a player for all the callbacks, which keeps the null check and the shared
    // position in a single place.
    void Play(Ref<FeedbackPlayer> player) const;
};
