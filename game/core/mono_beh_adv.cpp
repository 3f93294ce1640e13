/*
 * Ties a scene object to an entity for as long as the entity lives. Init links the two and listens
 * for the entity's end, the subclasses add their components, and OnDestroyEntity gives the object
 * to the pooler or destroys it.
 */
#include "game/core/mono_beh_adv.h"

#include "engine/content/fields.h"
#include "engine/ui/rect_transform.h"
#include "game/core/object_pooler.h"

namespace Core::Extension {

void MonoBehAdv::Describe(Fields& fields) {
    fields.Add("isPoolObject", isPoolObject);
}

void MonoBehAdv::Init(Entity& entity) {
    // The check covers the views on the same object and comes before any change, so a refused Init
    // leaves no link behind.
    for (const auto& behaviour : Object().Behaviours()) {
        const auto* view = dynamic_cast<const MonoBehAdv*>(behaviour.get());
        if (view && view->_link) throw std::logic_error("\"" + Object().Path() + "\" is already linked to an entity");
    }
    _link = entity;
    entity.AddDestroyListener(this);
}

void MonoBehAdv::OnDestroyEntity(Entity& entity) {
    entity.RemoveDestroyListener(this);
    _link = {};
    const Ref<ObjectPooler> pooler = isPoolObject ? ObjectPooler::Instance() : nullptr;
    // Without a pooler, even a pool object is destroyed.
    if (pooler) return pooler->DestroyObject(Object());
    Object().Destroy();
}

void MonoBehAdvGame::Init(GameEntity& entity) {
    MonoBehAdv::Init(entity);
    _gameEntity = entity;
    entity.AddTransform(Object());
    entity.AddHashCode(Object().Id());
}

void MonoBehAdvGameLevelCleanup::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    entity.isGameLevelCleanup(true);
}

void MonoBehAdvGameLevelPoolObject::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    // This overrides the value read from content.
    isPoolObject = true;
    entity.isGameLevelCleanup(true);
    entity.isPoolObject(true);
}

void MonoBehAdvUi::Init(UiEntity& entity) {
    MonoBehAdv::Init(entity);
    _uiEntity = entity;
    entity.AddRectTransform(Object().Get<RectTransform>());
    entity.AddHashCode(Object().Id());
}

}  // namespace Core::Extension
