#include "engine/app/whole_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

/// What a path leads to that is not a file.
std::string_view NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a file";
}

/// Closes the file as it goes.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : _descriptor(descriptor) {}
    ~OpenFile() {
        if (_descriptor >= 0) close(_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Descriptor() const { return _descriptor; }

private:
    int _descriptor;
};

}  // namespace

std::optional<std::string> WhyThePathFails(int error) {
    if (error == ELOOP) return "it is a link that leads round in a circle";
    if (error == ENOTDIR) return "a part of its path is a file, not a folder";
    return std::nullopt;
}

std::string WhyUnopened(int error) {
    if (error == ENOENT) return "there is no such file";
    if (error == EACCES || error == EPERM) return "you are not allowed to read it";
    return WhyThePathFails(error).value_or(std::generic_category().message(error));
}

namespace {

/// The file read into `Bytes`, a text or a list of bytes, made once at its size.
template <class Bytes>
Bytes ReadWhole(const std::filesystem::path& path, std::uint64_t mostMegabytes) {
    // Asked what it is before it is opened, so that nothing but a regular file is; opened without waiting all the
    // same, and asked again once open, so that a named pipe put in its place in between cannot hold the reader.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) throw FileRefused(WhyUnopened(errno));
    if (!S_ISREG(named.st_mode)) throw FileRefused(std::string(NotAFile(named.st_mode)));
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Descriptor() < 0) throw FileRefused(WhyUnopened(errno));
    struct stat status {};
    if (fstat(file.Descriptor(), &status) != 0) throw FileRefused(WhyUnopened(errno));
    if (!S_ISREG(status.st_mode)) throw FileRefused(std::string(NotAFile(status.st_mode)));
    if (status.st_dev != named.st_dev || status.st_ino != named.st_ino) {
        throw FileRefused("it was changed as it was opened");
    }
    // Read as any file is, now that it is known to be one.
    const int flags = fcntl(file.Descriptor(), F_GETFL);
    if (flags < 0 || fcntl(file.Descriptor(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        throw FileRefused("it cannot be read: " + WhyUnopened(errno));
    }
    if (status.st_size == 0) throw FileRefused("it is empty");
    if (static_cast<std::uint64_t>(status.st_size) > mostMegabytes << 20) {
        throw FileRefused(fmt::format("it is larger than {} MB", mostMegabytes));
    }
    Bytes bytes(static_cast<std::size_t>(status.st_size), typename Bytes::value_type{});
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t read = ::read(file.Descriptor(), bytes.data() + length, bytes.size() - length);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) throw FileRefused("it cannot be read: " + WhyUnopened(errno));
        if (read == 0) break;  // cut short since it was asked its size, which the reader's own check sees
        length += static_cast<std::size_t>(read);
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::uint64_t mostMegabytes) {
    return ReadWhole<std::string>(path, mostMegabytes);
}

std::vector<unsigned char> ReadWholeFileBytes(const std::filesystem::path& path, std::uint64_t mostMegabytes) {
    return ReadWhole<std::vector<unsigned char>>(path, mostMegabytes);
}

}  // namespace Engine
