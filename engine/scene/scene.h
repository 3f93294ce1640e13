#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "engine/app/service.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// The live objects and the lists of their active behaviours, reached by `Service<Scene>()`.
class Scene {
public:
    ~Scene() { Clear(); }
    void OnApplicationEnd() { Clear(); }

    int ObjectCount() const { return _objectCount; }
    /// Every behaviour, depth first, but for those of objects that await destruction.
    std::vector<Behaviour*> Behaviours(Search search) const;
    /// The object of that name nearest to the roots, or null.
    SceneObject* FindByName(std::string_view name) const;

    /// Takes a tree into the scene and wakes it.
    SceneObject& Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
    /// Takes several trees in, and wakes them once all are there.
    void Populate(std::vector<std::unique_ptr<SceneObject>> trees);
    /// Frees every object now.
    void Clear();

    // The steps of a frame.
    void StartPending();
    void Run(Phase phase);
    void Broadcast(const std::function<void(Behaviour&)>& notice);
    void FreeDestroyed();

private:
    friend class Behaviour;
    friend class SceneObject;

    /// Behaviours in the order in which they became active. A leaver leaves a null, so a running phase is not upset.
    /// Beside them, a bit for each that is there and not resting, 64 to a word: the list is read without touching a
    /// behaviour that has nothing to do, and a long run of those is passed over a word at a time.
    struct PhaseList {
        std::vector<Behaviour*> behaviours;
        std::vector<std::uint64_t> callable;
        bool hasGaps = false;

        void Push(Behaviour* behaviour, bool isCallable);
        void SetCallable(std::size_t slot, bool isCallable);
    };

    SceneObject& Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent);
    void Enter(SceneObject& object);
    void Free(SceneObject& object);
    void Leave(SceneObject& object);
    static void Retire(Behaviour& behaviour);
    static void Wake(const std::vector<Behaviour*>& behaviours);
    void Enlist(Behaviour& behaviour);
    void Delist(Behaviour& behaviour);
    void SetResting(const Behaviour& behaviour, std::size_t phase);
    void CloseGaps(std::size_t phase);

    /// Owned.
    std::vector<SceneObject*> _roots;
    std::array<PhaseList, kPhaseCount> _phases;
    std::vector<Ref<Behaviour>> _unstarted;
    std::vector<Ref<SceneObject>> _destroyed;
    int _lastId = 0;
    int _objectCount = 0;
};

/// Every behaviour of class `T` in the scene, depth first. This walks the whole scene: keep it out of a frame's work.
template <class T>
std::vector<T*> FindObjectsOfType(Search search = Search::ActiveOnly) {
    std::vector<T*> found;
    for (Behaviour* behaviour : Service<Scene>().Behaviours(search)) {
        if (auto* match = dynamic_cast<T*>(behaviour)) found.push_back(match);
    }
    return found;
}

/// The first behaviour of class `T` in the scene, or an empty reference.
template <class T>
Ref<T> FindObjectOfType(Search search = Search::ActiveOnly) {
    for (Behaviour* behaviour : Service<Scene>().Behaviours(search)) {
        if (auto* match = dynamic_cast<T*>(behaviour)) return match;
    }
    return {};
}

}  // namespace Engine
