#include "engine/scene/ref.h"

#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/scene/cache_line.h"

namespace Engine {
namespace {

constexpr std::uint32_t kFirstGeneration = 1;
/// The slots that a kind takes at once: a cache line of generations. Each run starts on a line of the table.
constexpr std::uint32_t kKindRun = 16;
static_assert(kKindRun * sizeof(std::uint32_t) == kCacheLine);

/// Memory that starts on a cache line.
template <class T>
struct LineAligned {
    using value_type = T;

    LineAligned() = default;
    template <class U>
    explicit LineAligned(const LineAligned<U>& /*other*/) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{kCacheLine}));
    }
    void deallocate(T* memory, std::size_t /*count*/) { ::operator delete (memory, std::align_val_t{kCacheLine}); }
    bool operator==(const LineAligned& /*other*/) const { return true; }
};

/// Outlives every application, so that a reference from one run is empty in the next.
struct LifeTable {
    std::vector<std::uint32_t, LineAligned<std::uint32_t>> generations{kFirstGeneration};
    /// The kind of each slot, null for the slots of no kind. A freed slot goes back to its kind.
    std::vector<const void*> kinds{nullptr};
    /// The free slots of each kind, the next to take last.
    std::unordered_map<const void*, std::vector<std::uint32_t>> freeSlots;
    const void* kind = nullptr;

    std::uint32_t Take() {
        std::vector<std::uint32_t>& free = freeSlots[kind];
        if (free.empty()) {
            // The slots short of the next line are left to the lives of no kind.
            if (kind != nullptr) Grow(nullptr, (kKindRun - Size() % kKindRun) % kKindRun);
            Grow(kind, kind == nullptr ? 1 : kKindRun);
        }
        const std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }

    [[nodiscard]] std::uint32_t Size() const { return static_cast<std::uint32_t>(generations.size()); }

    /// Adds `count` free slots of that kind.
    void Grow(const void* of, std::uint32_t count) {
        const std::uint32_t first = Size();
        generations.resize(first + count, kFirstGeneration);
        kinds.resize(first + count, of);
        Detail::lifeGenerations = generations.data();
        std::vector<std::uint32_t>& free = freeSlots[of];
        for (std::uint32_t slot = first + count; slot-- > first;) free.push_back(slot);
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
