#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/context.h"
#include "engine/ecs/system.h"

namespace Engine {

/// The entities of one turn of a reactive system, in the order of first collection. Never empty.
template <class E>
class EntityBatch {
public:
    class Iterator {
    public:
        using value_type = E;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Entity* const* position) : _position(position) {}

        E& operator*() const { return static_cast<E&>(**_position); }
        Iterator& operator++() {
            ++_position;
            return *this;
        }
        Iterator operator++(int) { return Iterator(_position++); }
        bool operator==(const Iterator&) const = default;

    private:
        Entity* const* _position = nullptr;
    };

    explicit EntityBatch(std::span<Entity* const> entities) : _entities(entities) {}

    Iterator begin() const { return Iterator(_entities.data()); }
    Iterator end() const { return Iterator(_entities.data() + _entities.size()); }
    std::size_t size() const { return _entities.size(); }
    E& operator[](std::size_t position) const { return static_cast<E&>(*_entities[position]); }
    E& front() const { return (*this)[0]; }
    E& back() const { return (*this)[size() - 1]; }

private:
    std::span<Entity* const> _entities;
};

/// A system that collects changed entities from its construction on and acts only when it has some. A turn empties
/// the collector before it acts, so what it changes comes back in the next.
class CollectingSystem : public System {
public:
    ~CollectingSystem() override;

    /// Its execute pass does nothing while this is empty, so that a group of systems may leave it out then.
    Collector& ExecutesOnlyWhatIsCollected() { return _collector; }

protected:
    CollectingSystem();

    void Watch(AnyGroup& group, GroupEvent event) { _collector.Watch(group, event); }

    /// Empties the collector and returns, in the order of first collection, the entities that pass `filter`.
    template <class Filter>
    std::span<Entity* const> BeginTurn(const Filter& filter) {
        if (_collector.empty()) return {};
        const std::size_t passed = _collector.Drain(_turn, filter);  // before `data()`: it swaps the buffers
        return {_turn.data(), passed};
    }

private:
    Collector _collector;
    std::vector<Entity*> _turn;
};

/// Reacts once a turn, to all that passed the filter.
template <class E>
class BatchReactiveSystem : public CollectingSystem {
public:
    void Execute() final {
        const auto passed = BeginTurn([this](const Entity& entity) { return Filter(static_cast<const E&>(entity)); });
        if (!passed.empty()) ReactToAll(EntityBatch<E>(passed));
    }

protected:
    BatchReactiveSystem(ContextOf<E>& context, const Trigger<E>& trigger) {
        Watch(context.GetGroup(trigger.matcher), trigger.event);
    }
    BatchReactiveSystem(ContextOf<E>& context, std::initializer_list<Trigger<E>> triggers) {
        for (const Trigger<E>& trigger : triggers) Watch(context.GetGroup(trigger.matcher), trigger.event);
    }

    /// Asked for every collected entity before any is acted on. It is the only test: the entity may since have lost
    /// its trigger, or have been destroyed.
    virtual bool Filter(const E& /*entity*/) const { return true; }
    virtual void ReactToAll(EntityBatch<E> entities) = 0;
};

/// Reacts to each entity that passed the filter.
template <class E>
class ReactiveSystem : public BatchReactiveSystem<E> {
protected:
    ReactiveSystem(ContextOf<E>& context, const Trigger<E>& trigger) : BatchReactiveSystem<E>(context, trigger) {}
    ReactiveSystem(ContextOf<E>& context, std::initializer_list<Trigger<E>> triggers)
        : BatchReactiveSystem<E>(context, triggers) {}

    virtual void React(E& entity) = 0;

private:
    void ReactToAll(EntityBatch<E> entities) final {
        for (E& entity : entities) React(entity);
    }
};

}  // namespace Engine
