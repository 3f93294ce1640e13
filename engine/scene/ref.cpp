#include "engine/scene/ref.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

constexpr std::uint32_t kFirstGeneration = 1;
/// The slots that a kind takes at once: a cache line of generations.
constexpr std::uint32_t kKindRun = 16;

/// Outlives every application, so that a reference from one run is empty in the next.
struct LifeTable {
    std::vector<std::uint32_t> generations{kFirstGeneration};
    /// The kind of each slot, null for the slots of no kind. A freed slot goes back to its kind.
    std::vector<const void*> kinds{nullptr};
    /// The free slots of each kind, the next to take last.
    std::unordered_map<const void*, std::vector<std::uint32_t>> freeSlots;
    const void* kind = nullptr;

    std::uint32_t Take() {
        std::vector<std::uint32_t>& free = freeSlots[kind];
        if (free.empty()) {
            const std::uint32_t first = static_cast<std::uint32_t>(generations.size());
            const std::uint32_t count = kind == nullptr ? 1 : kKindRun;
            generations.resize(first + count, kFirstGeneration);
            kinds.resize(first + count, kind);
            Detail::lifeGenerations = generations.data();
            for (std::uint32_t slot = first + count; slot-- > first;) free.push_back(slot);
        }
        const std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
};

LifeTable& Table() {
    static LifeTable table;
    return table;
}

}  // namespace

const std::uint32_t* Detail::lifeGenerations = &kFirstGeneration;

void Detail::ThrowEmptyRef() {
    throw std::logic_error("A reference is empty, or its object has been destroyed");
}

LifeKindScope::LifeKindScope(const void* kind) : _outer(Table().kind) {
    Table().kind = kind;
}

LifeKindScope::~LifeKindScope() {
    Table().kind = _outer;
}

Trackable::Trackable() {
    LifeTable& table = Table();
    _life.slot = table.Take();
    _life.generation = table.generations[_life.slot];
}

Trackable::~Trackable() {
    LifeTable& table = Table();
    ++table.generations[_life.slot];
    table.freeSlots[table.kinds[_life.slot]].push_back(_life.slot);
}

}  // namespace Engine
