/*
 * Turns game events into cues on the feedbacks collection. At the start the view in the scene is
 * given an entity; from then on each system watches for one kind of cause and sets one flag on
 * that entity, which the view hears as a listener. Most systems differ only in trigger, flag and
 * filter, and leave the work to `CueSystem`. Coin pickups take an extra step through request
 * entities.
 */
#include "game/ui/feedback/feedbacks_systems.h"

#include "game/core/queries.h"
#include "game/ui/feedback/feedbacks_collection_view.h"

namespace {

class FeedbacksInitializeSystem final : public InitializeSystem {
public:
    explicit FeedbacksInitializeSystem(GameContext& game) : _game(game) {}

    void Initialize() override {
        // If the scene has no view, no collection entity is made here. The cue systems loop over a
        // group, so with an empty one they do nothing.
        if (const auto view = FindObjectOfType<FeedbacksCollectionView>()) view->Init(_game.CreateEntity());
    }

private:
    GameContext& _game;
};

/// Raises one cue on the collection, however many entities of a frame gave cause.
class CueSystem : public BatchReactiveSystem<GameEntity> {
protected:
    /// The setter of a feedback flag.
    using Cue = void (GameEntity::*)(bool);

    // A subclass hands over its trigger and the setter to call; to narrow the trigger further it
    // overrides `Filter`.
    CueSystem(GameContext& game, const Trigger<GameEntity>& cause, Cue cue)
        : BatchReactiveSystem(game, cause),
          _collections(game.GetGroup(GameMatcher::FeedbacksCollection())),
          _cue(cue) {}

    // The batch itself is not read: that it arrived is enough. The flag is only ever set to true,
    // and none of these systems clears it.
    void ReactToAll(EntityBatch<GameEntity>) override {
        for (GameEntity& collection : _collections) (collection.*_cue)(true);
    }

private:
    GameGroup& _collections;
    Cue _cue;
};

// Turns each piece of money that starts to move into a request, instead of raising the cue itself.
// Three coins in one frame make three requests, which the next system answers with one cue.
class MoneyPickupFeedbackReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit MoneyPickupFeedbackReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::RelocatingMoney())), _game(game) {}

private:
    void React(GameEntity&) override { _game.CreateEntity().isRequestPlayCoinPickUpSound(true); }

    GameContext& _game;
};

class MoneyPickupFeedbackRequestSystem final : public CueSystem {
public:
    explicit MoneyPickupFeedbackRequestSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::RequestPlayCoinPickUpSound()), &GameEntity::playFeedbackCoinPickup) {}

private:
    // The requests exist only to carry the cue, so they are destroyed once it is raised; otherwise
    // they would pile up. This happens even when there is no collection to raise it on.
    void ReactToAll(EntityBatch<GameEntity> requests) override {
        CueSystem::ReactToAll(requests);
        for (GameEntity& request : requests) request.Destroy();
    }
};

// Gold spent, silver spent and silver put down share one cue, so any mix of them in a batch raises
// it once.
class MoneySpendFeedbackSystem final : public CueSystem {
public:
    explicit MoneySpendFeedbackSystem(GameContext& game)
        : CueSystem(
              game,
              Added(GameMatcher::AnyOf(GameMatcher::SpendGold(), GameMatcher::SpendSilver(), GameMatcher::PutSilver())),
              &GameEntity::playFeedbackCoinSpend) {}
};

/// Raised in every frame while the highlight fades; the player's cooldown makes one effect of them.
class PlayerTakeDamageFeedbackSystem final : public CueSystem {
public:
    explicit PlayerTakeDamageFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::HitHighlight()), &GameEntity::playFeedbackPlayerTakeDamage) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer(); }
};

class PlayerDiedFeedbackSystem final : public CueSystem {
public:
    explicit PlayerDiedFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::Death()), &GameEntity::playFeedbackPlayerDied) {}

private:
    // `Death` is not peculiar to the player, so other deaths have to be kept out here.
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer(); }
};

class PlayerChargeAttackSystem final : public CueSystem {
public:
    explicit PlayerChargeAttackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::BattleStart()), &GameEntity::playFeedbackPlayerChargeAttack) {}
};

class TntExplosionFeedbackSystem final : public CueSystem {
public:
    explicit TntExplosionFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::NuclearExplosion()), &GameEntity::playFeedbackTNTExplosion) {}
};

class ElytraExplosionFeedbackSystem final : public CueSystem {
public:
    explicit ElytraExplosionFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::ElytraShowExplosionRequest()),
                    &GameEntity::playFeedbackElytraExplosionDied) {}
};

class DragonSpawnFeedbackSystem final : public CueSystem {
public:
    explicit DragonSpawnFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::SpawnDragon()), &GameEntity::playFeedbackDragonSpawn) {}
};

// Shares its trigger with `UnitsStartAttackFeedbackSystem`; the filters decide which cue an
// attacker raises.
class DragonAttackFeedbackSystem final : public CueSystem {
public:
    explicit DragonAttackFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::StartAttack()), &GameEntity::playFeedbackDragonAttack) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isDragon(); }
};

class UnitsStartAttackFeedbackSystem final : public CueSystem {
public:
    explicit UnitsStartAttackFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::StartAttack()), &GameEntity::playFeedbackUnitStartAttack) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // A warrior must also be a bot or an enemy. The brackets matter: the player passes without
        // being a warrior.
        return entity.isPlayer() || (entity.isWarrior() && (entity.isBot() || entity.isEnemy()));
    }
};

/// Only during play, so that restoring the saved buildings makes no noise.
class BuildingPurchasedFeedbackSystem final : public CueSystem {
public:
    explicit BuildingPurchasedFeedbackSystem(GameContext& game)
        : CueSystem(game, Added(GameMatcher::BuildPurchased()), &GameEntity::playFeedbackBuildingPurchased),
          _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // The component can be present with a false value, which is no purchase. Its presence is
        // tested first because the value is read from it.
        return entity.hasBuildPurchased() && entity.buildPurchased().value &&
               (entity.isBotSpawnPoint() || entity.isGolemSpawnBuilding() || entity.isArmoury());
    }

    void ReactToAll(EntityBatch<GameEntity> buildings) override {
        // A batch that comes outside play is not stored here, so its cue is not made up for when
        // play begins.
        if (IsPlaying(_game)) CueSystem::ReactToAll(buildings);
    }

    GameContext& _game;
};

}  // namespace

FeedbacksSystems::FeedbacksSystems(GameContext& game, UiContext& /*ui*/) {
    Add<FeedbacksInitializeSystem>(game);
    // Comes before the request system, so that the requests it creates are already there when that
    // one runs.
    Add<MoneyPickupFeedbackReactSystem>(game);
    Add<MoneyPickupFeedbackRequestSystem>(game);
    Add<MoneySpendFeedbackSystem>(game);
    Add<PlayerTakeDamageFeedbackSystem>(game);
    Add<PlayerDiedFeedbackSystem>(game);
    Add<PlayerChargeAttackSystem>(game);
    Add<TntExplosionFeedbackSystem>(game);
    Add<ElytraExplosionFeedbackSystem>(game);
    Add<DragonSpawnFeedbackSystem>(game);
    Add<DragonAttackFeedbackSystem>(game);
    Add<UnitsStartAttackFeedbackSystem>(game);
    Add<BuildingPurchasedFeedbackSystem>(game);
}
