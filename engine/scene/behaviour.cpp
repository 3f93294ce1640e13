/*
 * Keeps each behaviour's live state in step with the scene's lists, and holds the registry through
 * which a type is found by name.
 */
#include "engine/scene/behaviour.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/app/log.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Made at the first call, so registrars in any source file can use it before `main`. The keys are
// views: the names must outlive the map.
std::map<std::string_view, const BehaviourType*>& Types() {
    static std::map<std::string_view, const BehaviourType*> types;
    return types;
}

}  // namespace

SlotPools& Detail::BehaviourSlots() {
    // Never destroyed: a behaviour may be freed by the destructor of a static that was made before the first one.
    static SlotPools& pools = *new SlotPools;
    return pools;
}

void Behaviour::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshLiveness();
}

void Behaviour::RefreshLiveness() {
    const bool live = _awake && _enabled && _object->IsActiveInHierarchy();
    if (live == _live) return;
    // The state is stored before the hook runs, so a hook that calls `SetEnabled` sees the new
    // state. The behaviour is enlisted before `OnEnable`, so disabling itself there finds it in
    // the lists.
    _live = live;
    if (live) {
        Service<Scene>().Enlist(*this);
        Guarded([this] { OnEnable(); });
    } else {
        Service<Scene>().Delist(*this);
        Guarded([this] { OnDisable(); });
    }
}

void Behaviour::SetResting(Phase phase, bool resting) {
    const auto index = static_cast<std::size_t>(phase);
    // The wish is stored even while the behaviour is not live. The scene hears of it only on a
    // change, for a live behaviour whose class overrides that phase's hook.
    if (std::exchange(_resting[index], resting) == resting || !_live || !GetType().phases[index]) return;
    Service<Scene>().SetResting(*this, index);
}

void Detail::AddBehaviourType(BehaviourType& type, std::string_view name) {
    type.name = name;
    if (!Types().emplace(name, &type).second) throw std::logic_error("Two behaviours are named " + std::string(name));
}

const BehaviourType* FindBehaviourType(std::string_view name) {
    const auto found = Types().find(name);
    return found == Types().end() ? nullptr : found->second;
}

}  // namespace Engine
