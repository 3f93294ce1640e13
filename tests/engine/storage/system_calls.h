#pragma once

// The system's calls as the store's tests see them: the calls in system_calls.cpp stand in for the system's in this
// program (by name, or relative to a folder's descriptor), pass
// every call on to it, and can record what reached the disk for good and which names moved, in their order, refuse a
// second name for a file (as FAT and some network folders do), refuse a rename, make a file as another program would
// just before the store makes it or just after a rename, or end the process just after a rename; and can run a call
// of the test's own just before a name is made, by the store or by SQLite.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

struct Disk {
    std::atomic<bool> refusesLinks = false;
    std::atomic<bool> records = false;
    std::mutex mutex;
    std::vector<std::string> events;
    /// A rename from this path is refused; none where empty.
    std::string refusesRenameFrom;
    /// Where a rename is refused, another program puts a file of its own, holding `madeFirstBytes`, at this path
    /// meanwhile; none where empty.
    std::string replacedOnRefusal;
    /// Just before this path is made, another program makes it first, holding `madeFirstBytes`; none where empty.
    std::string madeFirst;
    std::string madeFirstBytes;
    /// The process ends at once once a file is renamed to this path; none where empty.
    std::string endsAfterRenameTo;
    /// Once a file is renamed to this path, another program puts a file of its own, holding `madeFirstBytes`, at
    /// `putThere` at once; none where empty.
    std::string putOnRenameTo;
    std::string putThere;
    /// Just before this path is made, `call` runs, as another program would meanwhile; none where empty.
    std::string callOnMaking;
    std::function<void()> call;
    /// The file that another program last put there, held open so that its number on the disk names no other file
    /// meanwhile (closing it drops this process's locks on that file); -1 where none is.
    int putHeld = -1;

    /// Whether the file at `path` is the one that another program put there last.
    [[nodiscard]] bool IsPut(const std::string& path) const;
    /// Lets go of the file put there last.
    void LetGoOfPut();
    /// Just before a file is renamed to this path, another program puts a file of its own, holding `madeFirstBytes`,
    /// there; none where empty.
    std::string putBeforeRenameTo;

    void Record(std::string event) {
        if (!records) return;
        const std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
};

Disk& TheDisk();

/// The whole path that `name` names, relative to the folder open as `folder` where it is not whole itself.
std::string FullPath(int folder, const char* name);

}  // namespace Engine
