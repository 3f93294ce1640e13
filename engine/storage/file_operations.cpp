#include "engine/storage/file_operations.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include "engine/storage/save_layout.h"

namespace Engine {

namespace fs = std::filesystem;

bool IsFree(const fs::path& path) {
    std::error_code unknown;
    return fs::symlink_status(path, unknown).type() == fs::file_type::not_found;
}

namespace {

std::string Numbered(const fs::path& base, std::string_view why, int number) {
    return fmt::format("{}.{}-{}", base.string(), why, number);
}

/// Whether a file and all that SQLite keeps beside it are free at `path`.
bool AllFree(const std::string& path) {
    return std::all_of(kFileSuffixes.begin(), kFileSuffixes.end(),
                       [&path](const char* suffix) { return IsFree(path + suffix); });
}

}  // namespace

fs::path FreeNumberedName(const fs::path& base, std::string_view why) {
    int number = 1;
    while (!AllFree(Numbered(base, why, number))) ++number;
    return Numbered(base, why, number);
}

std::error_code MakeNumberedFile(const fs::path& base, std::string_view why, fs::path& made) {
    for (int number = 1;; ++number) {
        if (!AllFree(Numbered(base, why, number))) continue;
        made = Numbered(base, why, number);
        const int descriptor = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor >= 0)
            return close(descriptor) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
        if (errno != EEXIST) return {errno, std::generic_category()};
    }
}

std::vector<fs::path> NumberedFiles(const fs::path& base, std::string_view why) {
    const std::string prefix = fmt::format("{}.{}-", base.filename().string(), why);
    std::vector<std::pair<unsigned long, fs::path>> found;
    std::error_code unknown;
    for (const auto& entry : fs::directory_iterator(base.parent_path(), unknown)) {
        const std::string name = entry.path().filename();
        const std::string number = name.starts_with(prefix) ? name.substr(prefix.size()) : std::string();
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (entry.symlink_status(unknown).type() == fs::file_type::regular) {
            found.emplace_back(std::stoul(number), entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& [number, path] : found) files.push_back(std::move(path));
    return files;
}

fs::path Place(const fs::path& path) {
    std::error_code unknown;
    if (!fs::is_symlink(fs::symlink_status(path, unknown))) return path;
    const fs::path target = fs::read_symlink(path, unknown);
    return target.is_absolute() ? target : path.parent_path() / target;
}

void RemoveWithItsFiles(const fs::path& path) {
    for (const char* suffix : kFileSuffixes) {
        std::error_code ignored;
        fs::remove(path.string() + suffix, ignored);
    }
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
    // A copy cut short is no copy: the name, made here, is given up again.
    if (error && out >= 0) unlink(to.c_str());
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
