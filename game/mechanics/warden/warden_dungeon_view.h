#pragma once

#include "game/core/prelude.h"

namespace Engine {
class FeedbackPlayer;
class Image;
}  // namespace Engine

/// The gate that rises out of the base, with the button before it. Each of its three animations (rising, the hero's
/// walk-in and sinking) reports its end by clearing `WardenDungeonPlayAnimation`.
class WardenDungeonView final : public MonoBehAdvGame,
                                public ISetDefaultStateListener,
                                public IWardenDungeonActiveListener,
                                public IWardenDungeonUPAnimationListener,
                                public IWardenDungeonDownAnimationListener,
                                public IWardenDungeonStartMovePlayerAnimationListener,
                                public IWardenDungeonPlayerInsideListener,
                                public IWardenDungeonShowLockButtonListener,
                                public IWardenDungeonButtonTimerListener,
                                public IWardenDungeonRemoveButtonTimerListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    void OnSetDefaultState(GameEntity& dungeon) override;
    void OnWardenDungeonActive(GameEntity& dungeon, bool value) override;
    void OnWardenDungeonUPAnimation(GameEntity& dungeon) override;
    void OnWardenDungeonDownAnimation(GameEntity& dungeon) override;
    void OnWardenDungeonStartMovePlayerAnimation(GameEntity& dungeon) override;
    void OnWardenDungeonPlayerInside(GameEntity& dungeon, bool value) override;
    void OnWardenDungeonShowLockButton(GameEntity& dungeon, bool value) override;
    void OnWardenDungeonButtonTimer(GameEntity& dungeon, float value) override;
    void OnWardenDungeonRemoveButtonTimer(GameEntity& dungeon) override;

    void MoveGate(bool up);
    void CancelWalkIn();

    /// Seconds until it rises, and for which the hero must stand on the button.
    float dungeonTime = 0;
    float dungeonButtonTime = 1;
    /// Where the hero vanishes, and where the warden appears. Their heights do not count.
    Ref<SceneObject> playerPointA;
    Ref<SceneObject> playerPointB;
    float animationPlayerMoveToAduration = 1;
    float animationPlayerMoveToBduration = 1;
    Ref<Image> circleTimerImage;
    Ref<SceneObject> rewardButtonImage;
    Ref<SceneObject> lockButtonImage;
    Ref<SceneObject> button;
    /// Played whenever the gate moves; it stays on the ground itself.
    Ref<FeedbackPlayer> rumble;

    Bounds _area;
    bool _isUp = false;
    Tween _move;
    Tween _press;
    Tween _walkIn;
};
