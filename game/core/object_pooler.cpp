/*
 * Hands out scene objects by kind and takes them back for reuse. Awake builds a queue for the
 * kinds that content lists, GetObject takes from the front, and DestroyObject puts back at the
 * end. When a queue runs dry, GetObject makes one more object, which joins the queue once it is
 * handed back. Awake has to come before GetObject, which throws while there are no pools.
 */
#include "game/core/object_pooler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/app/service.h"
#include "engine/content/fields.h"

namespace {

const RegisterBehaviour<ObjectPooler> kObjectPooler("ObjectPooler");

constexpr Vector3 kParkingPlace{1000.0f, 1000.0f, 1000.0f};

struct FirstPooler {
    Ref<ObjectPooler> pooler;
};

// The enumerator's value is the index into EnumNames, so the two must keep the same order: Virus
// is 1 and gives the second name.
std::string NameOf(ObjectPooler::ObjectType type) {
    return std::string(EnumNames(type).at(static_cast<std::size_t>(type)));
}

[[noreturn]] void ThrowNoPool(ObjectPooler::ObjectType type) {
    throw std::out_of_range("There is no pool of the kind " + NameOf(type) + ".");
}

}  // namespace

void Pool::Refresh() {
    const auto children = _container->Children();
    Objects.assign(children.begin(), children.end());
}

void ObjectPooler::ObjectInfo::Describe(Fields& fields) {
    fields.Add("Type", Type);
    fields.Add("Prefab", Prefab).Required();
    fields.Add("StartCount", StartCount).AtLeast(0);
}

Ref<ObjectPooler> ObjectPooler::Instance() {
    return Service<FirstPooler>().pooler;
}

void ObjectPooler::Describe(Fields& fields) {
    fields.Add("objectsInfo", _objectsInfo);
}

// A second pooler leaves the registered one in place, yet still builds pools of its own.
void ObjectPooler::Awake() {
    if (!Instance()) Service<FirstPooler>().pooler = this;
    InitPool();
}

void ObjectPooler::InitPool() {
    _pools.clear();
    for (const ObjectInfo& info : _objectsInfo) {
        Pool pool(SceneObject::Create(NameOf(info.Type), &Object()));
        for (int i = 0; i < info.StartCount; ++i) {
            pool.Objects.emplace_back(InstantiateObject(info.Type, pool.Container(), i));
        }
        _pools.insert_or_assign(info.Type, std::move(pool));
    }
}

SceneObject& ObjectPooler::InstantiateObject(ObjectType type, SceneObject& parent, int countInstance) {
    const auto info = std::find_if(_objectsInfo.begin(), _objectsInfo.end(),
                                   [type](const ObjectInfo& each) { return each.Type == type; });
    if (info == _objectsInfo.end()) ThrowNoPool(type);

    SceneObject& object = info->Prefab.Instantiate(&parent);
    object.SetName(object.Name() + std::to_string(countInstance));
    object.SetActive(false);
    return object;
}

SceneObject& ObjectPooler::GetObject(ObjectType type) {
    const auto found = _pools.find(type);
    if (found == _pools.end()) ThrowNoPool(type);

    Pool& pool = found->second;
    if (pool.Objects.empty()) {
        // ChildCount is read before the new object exists, so with three children, numbered 0 to
        // 2, the next one gets 3.
        pool.Objects.emplace_back(InstantiateObject(type, pool.Container(), pool.Container().ChildCount()));
    }
    // Copies the Ref, because pop_front destroys the element that front() refers to.
    const Ref<SceneObject> object = pool.Objects.front();
    pool.Objects.pop_front();
    object->SetActive(true);
    return *object;
}

void ObjectPooler::DestroyObject(SceneObject& obj) {
    const auto* pooled = obj.Find<IPooledObject>();
    // An object without IPooledObject and a kind without a pool both give end(), and so share the
    // branch that destroys.
    const auto found = pooled ? _pools.find(pooled->Type()) : _pools.end();
    if (found == _pools.end()) {
        obj.Destroy();
        return;
    }
    found->second.Objects.emplace_back(obj);
    obj.SetActive(false);
    // GetObject does not undo this move, so its caller has to place the object.
    obj.SetPosition(kParkingPlace);
}

void ObjectPooler::RefreshAllPoolQueue() {
    for (auto& [type, pool] : _pools) pool.Refresh();
}
