/*
 * Ties the view to the entity through which cues reach it. `Init` flags that entity as the
 * feedbacks collection, which is how the cue systems find it, and adds the view as listener for
 * every cue. A raised cue then comes back through its callback to `Play`.
 */
#include "game/ui/feedback/feedbacks_collection_view.h"

namespace {

const RegisterBehaviour<FeedbacksCollectionView> kFeedbacksCollectionView("FeedbacksCollectionView");

}  // namespace

void FeedbacksCollectionView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("coinPickupFeedback", coinPickupFeedback);
    fields.Add("coinSpendFeedback", coinSpendFeedback);
    fields.Add("buildingPurchasedFeedback", buildingPurchasedFeedback);
    fields.Add("playerTakeDamage", playerTakeDamage);
    fields.Add("playerDied", playerDied);
    fields.Add("levelComplete", levelComplete);
    fields.Add("tntExplosion", tntExplosion);
    fields.Add("elytraExplosion", elytraExplosion);
    fields.Add("battleStart", battleStart);
    fields.Add("dragonSpawn", dragonSpawn);
    fields.Add("dragonAttack", dragonAttack);
    fields.Add("startAttack", startAttack);
    fields.Add("feedbackPosition", feedbackPosition);
}

void FeedbacksCollectionView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    // Without this flag the entity would be in no cue system's group, and no cue would be raised
    // on it.
    entity.isFeedbacksCollection(true);
    // A cue needs its own line here as well as a callback: unregistered, its flag could be raised
    // and nothing would play.
    entity.AddFeedbackCoinPickupListener(this);
    entity.AddFeedbackCoinSpendListener(this);
    entity.AddFeedbackBuildingPurchasedListener(this);
    entity.AddFeedbackPlayerTakeDamageListener(this);
    entity.AddFeedbackPlayerDiedListener(this);
    entity.AddFeedbackLevelCompleteListener(this);
    entity.AddFeedbackTNTExplosionListener(this);
    entity.AddFeedbackElytraExplosionDiedListener(this);
    entity.AddFeedbackPlayerChargeAttackListener(this);
    entity.AddFeedbackDragonSpawnListener(this);
    entity.AddFeedbackDragonAttackListener(this);
    entity.AddFeedbackUnitStartAttackListener(this);
}

void FeedbacksCollectionView::Play(Ref<FeedbackPlayer> player) const {
    // No player is a required field, so an empty one is passed over here.
    if (player) player->Play(feedbackPosition);
}
