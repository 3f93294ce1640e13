/*
 * Finds entities by key in a sorted array, and builds and frees the pages that hold component
 * values. A block starts with no pages; one is allocated when a component first needs storage, and
 * it lasts until the block dies.
 */
#include "engine/ecs/context_storage.h"

#include <algorithm>
#include <new>

#include "engine/ecs/listener.h"
#include "engine/ecs/value_type.h"
#include "engine/scene/cache_line.h"

namespace Engine {
namespace {

/// Pages start on a cache line, so that a value whose size divides a line, as a list of listeners does on the desktop,
/// never straddles two.
constexpr std::align_val_t kPageAlignment{kCacheLine};
static_assert(sizeof(void*) < 8 || kCacheLine % sizeof(AnyListenerList) == 0);

}  // namespace

Entity* PrimaryIndex::Find(int key) const {
    // The search lands on the first key not below `key`, so the match must be tested: among 2, 5
    // and 9, looking for 4 lands on 5 and gives null.
    const auto place = PlaceOf(key);
    return place != _entries.end() && place->key == key ? place->entity : nullptr;
}

void PrimaryIndex::Insert(int key, Entity& entity) {
    _entries.insert(PlaceOf(key), {key, &entity});
}

void PrimaryIndex::Erase(int key) {
    // The key must be present, since the place found for an absent one is another entry or the
    // end.
    _entries.erase(PlaceOf(key));
}

std::vector<PrimaryIndex::Entry>::const_iterator PrimaryIndex::PlaceOf(int key) const {
    return std::lower_bound(_entries.begin(), _entries.end(), key,
                            [](const Entry& entry, int k) { return entry.key < k; });
}

Context::Block::~Block() {
    for (std::size_t component = 0; component < _pages.size(); ++component) {
        std::byte* page = _pages[component];
        if (page == nullptr) continue;
        const ComponentType& type = _types[component];
        // Every lane was constructed with the page, so every lane is destroyed, whether or not its
        // entity ever had the component.
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            for (const ComponentField& field : type.fields) field.type->destroy(page + lane * type.size + field.offset);
        }
        ::operator delete(page, kPageAlignment);
    }
}

void Context::Block::AllocatePage(int component) {
    const ComponentType& type = _types[component];
    const std::size_t bytes = kLanes * type.size;
    auto* page = static_cast<std::byte*>(::operator new(bytes, kPageAlignment));
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        for (const ComponentField& field : type.fields) field.type->construct(page + lane * type.size + field.offset);
    }
    _pages[component] = page;
}

}  // namespace Engine
