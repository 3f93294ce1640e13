#pragma once

// The insides of a context, shared by the files that implement entities.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ecs/context.h"

namespace Engine {

/// Entities by a unique integer. Keys mostly arrive in ascending order, so a sorted array serves, and unlike a hash
/// map it allocates nothing once it has grown.
class PrimaryIndex {
public:
    Entity* Find(int key) const;
    void Insert(int key, Entity& entity);
    void Erase(int key);

private:
    struct Entry {
        int key;
        Entity* entity;
    };

    std::vector<Entry>::const_iterator PlaceOf(int key) const;

    std::vector<Entry> _entries;
};

struct ComponentState {
    /// Every group whose matcher names the component.
    std::vector<AnyGroup*> groups;
    /// What a replacement concerns. Every holder belongs to the group of just this component, so its collectors are
    /// reached directly; the other groups that ask for the component are in `replacedGroups`.
    std::vector<Collector*> replacedCollectors;
    std::vector<AnyGroup*> replacedGroups;
    /// The group of just this component, once it was asked for.
    AnyGroup* holders = nullptr;
    std::unique_ptr<PrimaryIndex> index;
    std::size_t size = 0;
    /// No field owns anything, so a removed value needs no clearing.
    bool isPlain = true;
};

/// The component values of `kLanes` neighbouring entities: one page for each component that any of them ever had,
/// holding their values side by side. Pages never move, and their values are always constructed.
class Context::Block {
public:
    static constexpr std::size_t kLanes = 64;

    explicit Block(std::span<const ComponentType> types) : _types(types), _pages(types.size()) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block();

    std::byte** pages() { return _pages.data(); }
    void AllocatePage(int component);

private:
    std::span<const ComponentType> _types;
    std::vector<std::byte*> _pages;
};

}  // namespace Engine
