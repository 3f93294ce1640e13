#include "engine/storage/file_operations.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace Engine {

namespace fs = std::filesystem;

bool IsFree(const fs::path& path) {
    std::error_code unknown;
    return fs::symlink_status(path, unknown).type() == fs::file_type::not_found;
}

fs::path FreeNumberedName(const fs::path& base, std::string_view why) {
    const auto numbered = [&base, why](int number) { return fmt::format("{}.{}-{}", base.string(), why, number); };
    int number = 1;
    while (!IsFree(numbered(number)) || !IsFree(numbered(number) + "-wal")) ++number;
    return numbered(number);
}

std::error_code CopyFile(const fs::path& from, const fs::path& to) {
    const auto failure = [] { return std::error_code(errno, std::generic_category()); };
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failure();
    struct stat status {};
    const int out = fstat(in, &status) == 0
                        ? open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777)
                        : -1;
    std::error_code error = out < 0 ? failure() : std::error_code();
    std::array<char, 64 * 1024> buffer{};
    for (ssize_t count = 0; !error && (count = read(in, buffer.data(), buffer.size())) != 0;) {
        if (count < 0) {
            if (errno != EINTR) error = failure();
            continue;
        }
        for (ssize_t written = 0; !error && written < count;) {
            const ssize_t part = write(out, buffer.data() + written, static_cast<std::size_t>(count - written));
            if (part < 0 && errno != EINTR) error = failure();
            if (part > 0) written += part;
        }
    }
    // A copy is kept in the place of what it copies, which may go once it returns: it is on the disk for good first.
    if (!error && fsync(out) != 0) error = failure();
    if (out >= 0 && close(out) != 0 && !error) error = failure();
    close(in);
    return error;
}

std::error_code KeepAs(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (link(from.c_str(), to.c_str()) == 0) return error;
    return CopyFile(from, to);
}

void SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace Engine
