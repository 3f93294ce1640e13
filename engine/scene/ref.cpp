#include "engine/scene/ref.h"

#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

constexpr std::uint32_t kFirstGeneration = 1;

/// Outlives every application, so that a reference from one run is empty in the next.
struct LifeTable {
    std::vector<std::uint32_t> generations{kFirstGeneration};
    std::vector<std::uint32_t> freeSlots;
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

Trackable::Trackable() {
    LifeTable& table = Table();
    if (table.freeSlots.empty()) {
        _life.slot = static_cast<std::uint32_t>(table.generations.size());
        table.generations.push_back(kFirstGeneration);
        Detail::lifeGenerations = table.generations.data();
    } else {
        _life.slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    _life.generation = table.generations[_life.slot];
}

Trackable::~Trackable() {
    LifeTable& table = Table();
    ++table.generations[_life.slot];
    table.freeSlots.push_back(_life.slot);
}

}  // namespace Engine
