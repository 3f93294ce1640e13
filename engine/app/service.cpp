/*
 * Lists the running services in the order they were made, and ends them in reverse.
 */
#include "engine/app/service.h"

#include <vector>

namespace Engine {
namespace {

std::vector<Detail::ServiceEntry>& Entries() {
    static std::vector<Detail::ServiceEntry> entries;
    return entries;
}

}  // namespace

void Detail::AddService(ServiceEntry entry) {
    Entries().push_back(entry);
}

void ResetServices() {
    auto& entries = Entries();
    for (std::size_t i = entries.size(); i-- > 0;) entries[i].stop();
    // Looks at the list afresh each time, so a service made during a drop is dropped too.
    while (!entries.empty()) {
        const Detail::ServiceEntry entry = entries.back();
        entries.pop_back();
        entry.drop();
    }
}

}  // namespace Engine
