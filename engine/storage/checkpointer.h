#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace Engine {

class FileAsLeft;

/// How a fold of the log ended, and whether it folded all of it (another program's read may hold some back). A fold of
/// the thread has its number, from 1, which tells whether it began after a given commit; one made in the frame has 0.
struct FoldOutcome {
    int status = 0;
    int systemError = 0;
    bool whole = true;
    std::uint64_t number = 0;
};

/// The one fold that the frame and the thread both make, in SQLite's `mode`, told to `asLeft` however it ended. None
/// where `asLeft` finds the file written over, and nothing was folded.
std::optional<FoldOutcome> FoldAsLeft(sqlite3* database, FileAsLeft& asLeft, int mode);

/// Folds the save's log back into its file through a connection and a thread of its own, when asked, so that the frame
/// that filled the log does not wait for the disk. Each platform has a file of its own for it.
class Checkpointer {
public:
    /// Whether two connections can share the log's index here; if not, the file is held alone and commits fold the log.
    static bool SharesLogIndex();

    /// None where the file cannot be opened a second time, or there are no threads; the caller folds then. Each fold
    /// goes through `FoldAsLeft` (a file written over gives an outcome of a part). `asLeft` outlives it.
    static std::unique_ptr<Checkpointer> Start(const std::filesystem::path& path, FileAsLeft& asLeft);

    virtual ~Checkpointer() = default;
    /// Returns at once; the fold follows on the thread.
    virtual void Ask() = 0;
    /// Waits for a fold under way to end, and runs `fold` before the thread may begin another. The thread's last
    /// fold, which `fold` supersedes, is no longer told.
    virtual void Exclusively(const std::function<void()>& fold) = 0;
    /// How the thread's last fold ended, if it has ended one since the last call.
    virtual std::optional<FoldOutcome> TakeOutcome() = 0;
    /// The number of the thread's last fold to begin. A fold that began before a commit knows nothing of it, even
    /// where it ends after it, since it folds the log as it stood when it began.
    virtual std::uint64_t Begun() = 0;
};

}  // namespace Engine
