/*
 * Delivers each collected change to the living listeners that it concerns. Execute lists the
 * holders to walk and calls Notify, which pulls listeners one by one from NextListener; the two
 * share the cursors `_nextHolder` and `_nextListener`.
 */
#include "engine/ecs/event_system.h"

namespace Engine {

EventSystem::EventSystem(Context& context, int component, int listenerComponent, Audience audience)
    : _component(component),
      _listenerComponent(listenerComponent),
      _anyHolders(audience == Audience::Any ? &context.GetGroup(listenerComponent) : nullptr) {
    Watch(context.GetGroup(component), GroupEvent::Added);
}

EventSystem::~EventSystem() = default;

void* EventSystem::NextListener() {
    for (;;) {
        while (_nextListener < _walked.size()) {
            if (void* listener = _walked[_nextListener++].Get()) return listener;
        }
        if (_nextHolder == _holders.size()) return nullptr;
        const Entity& holder = *_holders[_nextHolder++];
        // A callback may have taken this holder's list, or destroyed the holder, since `_holders`
        // was filled.
        if (!holder.HasComponent(_listenerComponent)) continue;
        _walked = holder.ListenersOf(_listenerComponent);
        _nextListener = 0;
    }
}

void EventSystem::Execute() {
    for (Entity* changed : BeginTurn([this](const Entity& changed) { return IsHeard(changed); })) {
        // An earlier callback may have stripped it.
        if (!IsHeard(*changed)) continue;
        _holders.clear();
        if (_anyHolders == nullptr) {
            _holders.push_back(changed);
        } else {
            for (Entity& holder : *_anyHolders) _holders.push_back(&holder);
        }
        _nextHolder = 0;
        // Puts the cursor past whatever list the last change left, so that the first call moves on
        // to the first holder.
        _nextListener = _walked.size();
        Notify(*changed);
    }
}

bool EventSystem::IsHeard(const Entity& changed) const {
    return changed.HasComponent(_component) && (_anyHolders != nullptr || changed.HasComponent(_listenerComponent));
}

}  // namespace Engine
