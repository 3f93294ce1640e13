/*
 * Tells the player where a save was kept; with a log, the name ending in `-wal` is given first.
 */
#include <fmt/format.h>

#include "engine/app/quoted.h"
#include "engine/storage/save_words.h"

namespace Engine {

std::string WhereKept(const std::filesystem::path& kept, bool withLog) {
    if (!withLog) return fmt::format("as {}", Quoted(kept.string()));
    return fmt::format("as {}, beside a copy of the file as {}", Quoted(kept.string() + "-wal"), Quoted(kept.string()));
}

}  // namespace Engine
