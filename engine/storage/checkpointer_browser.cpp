#include "engine/storage/checkpointer.h"

namespace Engine {

// The browser runs the game on one thread, and its file system is in memory, where folding waits for no disk. It
// shares no memory between two mappings of a file either, so the log is always held alone; its file and the
// database's are copied into the browser's storage together, between two frames.

bool Checkpointer::SharesLogIndex() {
    return false;
}

std::unique_ptr<Checkpointer> Checkpointer::Start(const std::filesystem::path& /*path*/, FileAsLeft& /*asLeft*/) {
    return nullptr;
}

}  // namespace Engine
