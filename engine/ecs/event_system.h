#pragma once

#include <cstddef>
#include <vector>

#include "engine/ecs/reactive_system.h"

namespace Engine {

/// Tells listeners that a component was added or replaced. The generator derives one class for each event.
class EventSystem : public CollectingSystem {
public:
    /// Whose listeners hear of a change: the changed entity's own, or those of every entity that has some.
    enum class Audience { Self, Any };

    ~EventSystem() override;

    void Execute() final;

protected:
    EventSystem(Context& context, int component, int listenerComponent, Audience audience);

    /// The interface of the next living listener, or null after the last.
    void* NextListener();

private:
    /// Copies the component's values and calls each `NextListener()` with them.
    virtual void Notify(Entity& changed) = 0;

    bool IsHeard(const Entity& changed) const;

    int _component;
    int _listenerComponent;
    AnyGroup* _anyHolders;  ///< Null for a self event.
    /// Copies, so that a callback may add and remove listeners: the holders, and the listeners of the one being walked.
    std::vector<Entity*> _holders;
    AnyListenerList _walked;
    std::size_t _nextHolder = 0;
    std::size_t _nextListener = 0;
};

}  // namespace Engine
