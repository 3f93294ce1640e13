#pragma once

#include "game/buildings/general/folding_view.h"

class DetectionArea;

namespace Engine {
class FeedbackPlayer;
class Label;
}  // namespace Engine

/// The sign on the storage, such as "7/20".
class StorageCounter final : public Behaviour {
public:
    void Describe(Fields& fields) override;

    int Count() const { return _count; }
    int MaxCount() const { return _maxCount; }
    void SetCount(int count);
    void SetMaxCount(int maxCount);

private:
    void Redraw() const;

    Ref<Engine::Label> Label;
    int _count = 0;
    int _maxCount = 0;
};

/// The chest in the base that keeps silver from one level to the next.
class StorageView final : public FoldingView,
                          public IStorageItemCountListener,
                          public IStorageMaxCountListener,
                          public ISetActiveListener,
                          public IStorageOpenAnimationListener,
                          public IStorageCloseAnimationListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    // The lid's effect reports its end through these.
    void ChestIsOpen() const;
    void ChestIsClosed() const;

private:
    void OnStorageItemCount(GameEntity& entity, int value) override;
    void OnStorageMaxCount(GameEntity& entity, int value) override;
    void OnSetActive(GameEntity& entity, bool value) override;
    void OnStorageOpenAnimation(GameEntity& entity) override;
    void OnStorageCloseAnimation(GameEntity& entity) override;

    Ref<::StorageCounter> StorageCounter;
    Ref<DetectionArea> InputDetectionArea;
    Ref<DetectionArea> OutputDetectionArea;
    /// Played backwards, it closes the lid.
    Ref<FeedbackPlayer> openChestFeedbacks;
    /// Never played.
    Ref<FeedbackPlayer> closeChestFeedbacks;
};
