#pragma once

#include "engine/scene/scene_object.h"
#include "game/core/entities.h"

namespace Core::Extension {

/// Something that shows an entity. Whoever creates the entity calls `Init` once, before adding components of its own.
class IViewObject : public IDestroyListener {
public:
    virtual void Init(Entity& entity) = 0;

protected:
    ~IViewObject() = default;
};

/// A behaviour bound to one entity. Its object goes when the entity is destroyed.
class MonoBehAdv : public Behaviour, public IViewObject {
public:
    void Describe(Fields& fields) override;
    /// Throws if the object is already bound, by this view or another.
    void Init(Entity& entity) override;
    void OnDestroyEntity(Entity& entity) final;

    /// Hands the object to the pooler instead of destroying it.
    bool isPoolObject = false;

private:
    EntityRef<Entity> _link;
};

/// The view of a game entity, which gets `Transform` and `HashCode`. Subclasses override `Init(GameEntity&)` and call
/// their base's first.
class MonoBehAdvGame : public MonoBehAdv {
public:
    virtual void Init(GameEntity& entity);

    bool IsBound() const { return static_cast<bool>(_gameEntity); }
    /// Throws before `Init`. It still answers when the entity has been destroyed.
    GameEntity& gameEntity() const { return *_gameEntity; }

private:
    void Init(Entity& entity) final { Init(dynamic_cast<GameEntity&>(entity)); }

    EntityRef<GameEntity> _gameEntity;
};

/// A view that belongs to the stage, and goes when the stage is cleaned up.
class MonoBehAdvGameLevelCleanup : public MonoBehAdvGame {
public:
    void Init(GameEntity& entity) override;
};

/// A view of the stage that goes back to the pooler.
class MonoBehAdvGameLevelPoolObject : public MonoBehAdvGame {
public:
    void Init(GameEntity& entity) override;

    GameEntity& entity() const { return gameEntity(); }
};

/// The view of an interface entity, which gets `RectTransform` and `HashCode`.
class MonoBehAdvUi : public MonoBehAdv {
public:
    virtual void Init(UiEntity& entity);

    UiEntity& UIEntity() const { return *_uiEntity; }

private:
    void Init(Entity& entity) final { Init(dynamic_cast<UiEntity&>(entity)); }

    EntityRef<UiEntity> _uiEntity;
};

}  // namespace Core::Extension

using Core::Extension::MonoBehAdv;
using Core::Extension::MonoBehAdvGame;
using Core::Extension::MonoBehAdvGameLevelCleanup;
using Core::Extension::MonoBehAdvUi;
