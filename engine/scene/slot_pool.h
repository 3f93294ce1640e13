#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/scene/cache_line.h"

namespace Engine {

/// Memory for objects of one size, cut from slabs of slots. Objects made one after another lie side by side, apart
/// from the texts and lists that they own, and a freed slot is the first to be taken again. The slabs go back to the
/// heap when the last slot does.
///
/// Under the address sanitizer every slot is a heap block of its own, so that the sanitizer's margins and its
/// quarantine of freed blocks still catch a write past an object and a use after free, which slots reused at once
/// would hide behind the next object.
class SlotPool {
public:
    /// Slabs are aligned to a cache line, and slots to whatever divides their size up to that.
    static constexpr std::size_t kSlabAlignment = kCacheLine;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kHeapBlocks = true;
#else
    static constexpr bool kHeapBlocks = false;
#endif

    /// `slotSize` is a multiple of 16.
    explicit SlotPool(std::size_t slotSize);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    ~SlotPool();

    void* Take();
    void Give(void* slot);

    std::size_t SlotSize() const {
        return _slotSize;
    }
    /// Slots taken and not given back.
    std::size_t LiveCount() const {
        return _live;
    }
    /// Slabs held, which is none while no slot is taken.
    std::size_t SlabCount() const {
        return _slabs.size();
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    void AddSlab();
    void Release();

    std::size_t _slotSize;
    std::size_t _slabSize;
    std::vector<std::byte*> _slabs;
    /// The part of the newest slab that was never taken.
    std::byte* _untouched = nullptr;
    std::byte* _end = nullptr;
    FreeSlot* _free = nullptr;
    std::size_t _live = 0;
};

/// The pools of one family of classes, one for each size rounded up to 16 bytes. A class takes its memory from them by
/// declaring its own `operator new` and `operator delete`, which then serve its subclasses too.
class SlotPools {
public:
    static constexpr std::size_t kGrain = 16;

    void* Take(std::size_t size) { return For(size).Take(); }
    void Give(void* slot, std::size_t size) { For(size).Give(slot); }
    /// A class aligned beyond a slab's line takes a heap block.
    void* Take(std::size_t size, std::align_val_t alignment);
    void Give(void* slot, std::size_t size, std::align_val_t alignment);

    SlotPool& For(std::size_t size);
    /// Slots taken from all of the family's pools and not given back.
    std::size_t LiveCount() const;
    std::size_t SlabCount() const;

private:
    /// By size in grains.
    std::vector<std::unique_ptr<SlotPool>> _bySize;
};

}  // namespace Engine
