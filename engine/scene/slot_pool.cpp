/*
 * Hands out fixed-size memory slots cut from larger slabs, and routes requests of differing sizes
 * to the pool for their rounded size. A take prefers the slot freed last, then the unused tail of
 * the newest slab, then a new slab. The size named when giving back must round to the same pool as
 * at the take, because nothing in a slot records where it came from.
 */
#include "engine/scene/slot_pool.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace Engine {
namespace {

/// Large enough to hold many of a crowd's objects, small enough that a class with a few objects costs little.
constexpr std::size_t kSlabBytes = 16 * 1024;
constexpr auto kSlabAlignmentValue = std::align_val_t{SlotPool::kSlabAlignment};

}  // namespace

// A slab holds a whole number of slots, so `_untouched` lands exactly on `_end`: slots of 48 bytes
// go 341 to a slab of 16368 bytes. A slot larger than `kSlabBytes` gets a slab to itself.
SlotPool::SlotPool(std::size_t slotSize)
    : _slotSize(slotSize), _slabSize(std::max(kSlabBytes / slotSize, std::size_t{1}) * slotSize) {}

SlotPool::~SlotPool() {
    Release();
}

void* SlotPool::Take() {
    ++_live;
    if constexpr (kHeapBlocks) return ::operator new(_slotSize, kSlabAlignmentValue);
    if (FreeSlot* slot = _free) {
        _free = slot->next;
        return slot;
    }
    // Both pointers are null in an empty pool, so the first take comes through here too.
    if (_untouched == _end) AddSlab();
    return std::exchange(_untouched, _untouched + _slotSize);
}

void SlotPool::Give(void* slot) {
    --_live;
    if constexpr (kHeapBlocks) return ::operator delete(slot, kSlabAlignmentValue);
    // The link is written into the freed slot itself, so the list needs no memory of its own, and
    // the object must already be destroyed.
    _free = new (slot) FreeSlot{_free};
    // The free list's links lie inside the slabs, so `Release` must forget it along with them.
    if (_live == 0) Release();
}

void SlotPool::AddSlab() {
    _untouched = _slabs.emplace_back(static_cast<std::byte*>(::operator new(_slabSize, kSlabAlignmentValue)));
    _end = _untouched + _slabSize;
}

void SlotPool::Release() {
    for (std::byte* slab : _slabs) ::operator delete(slab, kSlabAlignmentValue);
    _slabs.clear();
    _untouched = _end = nullptr;
    _free = nullptr;
}

void* SlotPools::Take(std::size_t size, std::align_val_t alignment) {
    if (alignment <= kSlabAlignmentValue) return Take(size);
    return ::operator new(size, alignment);
}

void SlotPools::Give(void* slot, std::size_t size, std::align_val_t alignment) {
    if (alignment <= kSlabAlignmentValue) return Give(slot, size);
    ::operator delete(slot, alignment);
}

SlotPool& SlotPools::For(std::size_t size) {
    // Rounds up to whole grains: 40 bytes make 3 grains and share the pool of 48-byte slots. Size
    // 0 counts as one grain, so entry 0 stays empty.
    const std::size_t grains = std::max((size + kGrain - 1) / kGrain, std::size_t{1});
    if (grains >= _bySize.size()) _bySize.resize(grains + 1);
    std::unique_ptr<SlotPool>& pool = _bySize[grains];
    if (!pool) pool = std::make_unique<SlotPool>(grains * kGrain);
    return *pool;
}

std::size_t SlotPools::LiveCount() const {
    return std::accumulate(_bySize.begin(), _bySize.end(), std::size_t{0},
                           [](std::size_t sum, const auto& pool) { return sum + (pool ? pool->LiveCount() : 0); });
}

std::size_t SlotPools::SlabCount() const {
    return std::accumulate(_bySize.begin(), _bySize.end(), std::size_t{0},
                           [](std::size_t sum, const auto& pool) { return sum + (pool ? pool->SlabCount() : 0); });
}

}  // namespace Engine
