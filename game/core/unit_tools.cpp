/*
 * Keeps health and damage by level in two separate maps keyed by unit id. The free functions share
 * one StatTables, which the service holds, so removing a unit's health leaves its damage alone.
 */
#include "game/core/unit_tools.h"

#include <unordered_map>
#include <vector>

#include "engine/app/service.h"

namespace UnitTools {
namespace {

class Progression {
public:
    // Copies the values, so the caller's span need not outlive the call. For an id already present
    // try_emplace changes nothing.
    void Add(int id, std::span<const int> values) { _byUnit.try_emplace(id, values.begin(), values.end()); }
    void Remove(int id) { _byUnit.erase(id); }

    int Get(int id, int level) const {
        const auto found = _byUnit.find(id);
        // With {10, 20}, level 1 gives 20 and level 2 throws. A negative level becomes a huge
        // index, and throws as well.
        return found == _byUnit.end() ? 0 : found->second.at(static_cast<std::size_t>(level));
    }

private:
    std::unordered_map<int, std::vector<int>> _byUnit;
};

struct StatTables {
    Progression _unitHealthProgression;
    Progression _unitDamageProgression;
};

StatTables& Tables() {
    return Engine::Service<StatTables>();
}

}  // namespace

void AddUnitHealth(int id, std::span<const int> health) {
    Tables()._unitHealthProgression.Add(id, health);
}
int GetUnitHealth(int id, int level) {
    return Tables()._unitHealthProgression.Get(id, level);
}
void RemoveUnitHealth(int id) {
    Tables()._unitHealthProgression.Remove(id);
}

void AddUnitDamage(int id, std::span<const int> damage) {
    Tables()._unitDamageProgression.Add(id, damage);
}
int GetUnitDamage(int id, int level) {
    return Tables()._unitDamageProgression.Get(id, level);
}
void RemoveUnitDamage(int id) {
    Tables()._unitDamageProgression.Remove(id);
}

}  // namespace UnitTools
