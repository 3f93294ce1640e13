#include "engine/storage/save_words.h"

namespace Engine {

// The browser shows the player no files: what was kept stays in its storage for the page, where clearing the site's
// data takes it away, and no path of the page's own file system would lead the player to it.

std::string WhereKept(const std::filesystem::path& /*kept*/, bool withLog) {
    return withLog ? "in this browser's storage for this page, beside a copy of the file"
                   : "in this browser's storage for this page";
}

}  // namespace Engine
