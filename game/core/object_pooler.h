#pragma once

#include <array>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"
#include "game/core/engine_names.h"

/// The objects of one kind that wait to be handed out.
class Pool {
public:
    explicit Pool(SceneObject& container) : _container(container) {}

    SceneObject& Container() const { return *_container; }
    /// Queues every child of the container afresh, those that are in use too.
    void Refresh();

    std::deque<Ref<SceneObject>> Objects;

private:
    Ref<SceneObject> _container;
};

/// Keeps a stock of objects for each kind that content lists, and takes used ones back instead of destroying them.
class ObjectPooler final : public Behaviour {
public:
    struct ObjectInfo {
        enum class ObjectType { Sphere, Virus, WinCup, None };
        friend constexpr auto EnumNames(ObjectType) {
            return std::to_array<std::string_view>({"Sphere", "Virus", "WinCup", "None"});
        }

        void Describe(Fields& fields);

        ObjectType Type = ObjectType::Sphere;
        Template<> Prefab;
        int StartCount = 0;  ///< Objects made in advance.
    };
    using ObjectType = ObjectInfo::ObjectType;

    /// The pooler that woke first, for as long as it lives.
    static Ref<ObjectPooler> Instance();

    void Describe(Fields& fields) override;
    void Awake() override;

    /// Builds a container and a stock for each listed kind.
    void InitPool();
    /// Makes an inactive object with `countInstance` appended to its name. Throws for a kind that is not listed.
    SceneObject& InstantiateObject(ObjectType type, SceneObject& parent, int countInstance);
    /// Hands out the object that has waited longest, or a new one, active. Throws for a kind without a pool.
    SceneObject& GetObject(ObjectType type);
    /// Takes an object back and parks it out of sight. One that belongs to none of the pools is destroyed.
    void DestroyObject(SceneObject& obj);
    void RefreshAllPoolQueue();

private:
    std::vector<ObjectInfo> _objectsInfo;
    std::map<ObjectType, Pool> _pools;
};

/// A behaviour that tells the pooler where its object belongs.
class IPooledObject {
public:
    virtual ObjectPooler::ObjectType Type() const = 0;

protected:
    ~IPooledObject() = default;
};
