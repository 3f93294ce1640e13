#include "engine/storage/checkpointer.h"

namespace Engine {

// The browser runs the game on one thread, over a file system in memory where folding waits for no disk and two
// mappings of a file share nothing: the log is held alone, and copied with the file to storage between two frames.

bool Checkpointer::SharesLogIndex() {
    return false;
}

std::unique_ptr<Checkpointer> Checkpointer::Start(const std::filesystem::path& /*path*/, FileAsLeft& /*asLeft*/) {
    return nullptr;
}

}  // namespace Engine
