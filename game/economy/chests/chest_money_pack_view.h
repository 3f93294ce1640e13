#pragma once

#include "game/core/prelude.h"

class DetectionArea;

namespace Engine {
class ParticleEffect;
}

/// The chest that a freed villager leaves behind.
class ChestMoneyPackView final : public MonoBehAdvGameLevelCleanup,
                                 public IPositionListener,
                                 public IOpenListener,
                                 public IChestIsEmptyListener,
                                 public IChestSpawnedListener {
public:
    void Describe(Fields& fields) override;

    /// Makes the chest's entity and sends it up out of the ground. The save knows the chest by `index`.
    GameEntity& Appear(int index);
    /// Goes round the spawn points, one for each call.
    Vector3 NextSpawnPoint();

    /// The lid. It rests at a yaw of 90 degrees, and opens by pitching.
    Ref<SceneObject> ChestCup;

private:
    void OnPosition(GameEntity& entity, Vector3 value) override;
    void OnOpen(GameEntity& entity) override;
    void OnChestIsEmpty(GameEntity& entity) override;
    void OnChestSpawned(GameEntity& entity) override;

    std::vector<Ref<SceneObject>> SpawnPoints;
    Ref<ParticleEffect> ChestDust;
    Ref<ParticleEffect> ChestBlink;
    Ref<::DetectionArea> DetectionArea;
    Template<ParticleEffect> _vanishEffect;
    std::size_t _nextSpawnPoint = 0;
};
