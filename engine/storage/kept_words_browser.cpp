#include "engine/storage/save_words.h"

namespace Engine {

// No path of the page's own file system would lead the player to what was kept.
std::string WhereKept(const std::filesystem::path& /*kept*/, bool withLog) {
    return withLog ? "in this browser's storage for this page, beside a copy of the file"
                   : "in this browser's storage for this page";
}

}  // namespace Engine
