#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "engine/storage/save_words.h"

namespace Engine {

namespace fs = std::filesystem;

FolderLock::FolderLock(const fs::path& folder) {
    if (const std::optional<std::string> link = DanglingLink(folder)) throw FolderUnusable(folder, *link);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw Unwritable(folder, error);
    // Files are made in it and looked up by name, which takes both.
    if (access(folder.c_str(), W_OK | X_OK) != 0) throw Unwritable(folder, {errno, std::generic_category()});

    // The folder itself, which cannot be deleted while it holds the save, as a file beside the save could be.
    _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_descriptor < 0) throw Unwritable(folder, {errno, std::generic_category()});
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;

    error.assign(errno, std::generic_category());
    close(_descriptor);
    if (error != std::errc::operation_would_block) throw Unwritable(folder, error);
    throw FolderHeld(folder);
}

void FolderLock::TakeFile(const fs::path& path) {
    // The save may be a link to a file that another folder's save leads to as well, or a second name of it: the file
    // itself is held, as the folder is. Anything but a file is refused when it is opened, and is not touched here.
    std::error_code unknown;
    if (_file >= 0 || !fs::is_regular_file(fs::status(path, unknown))) return;
    // Never closed while the database is open: closing a descriptor of the file would drop SQLite's own locks on it.
    _file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_file < 0 || flock(_file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    close(_file);
    _file = -1;
    throw FileHeld(fs::canonical(path, unknown));
}

void FolderLock::LetGoOfFile() {
    if (_file >= 0) close(_file);
    _file = -1;
}

FolderLock::~FolderLock() {
    if (_file >= 0) close(_file);
    close(_descriptor);
}

}  // namespace Engine
