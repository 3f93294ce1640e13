#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// Why a file was not read, in a few plain words ("it is a folder"), to follow its name in the reader's own message.
class FileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why the system would not open or read a file or a folder, in a few plain words ("you are not allowed to read it").
std::string WhyUnopened(int error);

/// The words for an error of the system that lies in a path's way, whatever was to be done with the file at its end (a
/// link that leads round in a circle, say); none for any other error.
std::optional<std::string> WhyThePathFails(int error);

/// The bytes of the regular file at `path`, of at least one byte and at most `mostMegabytes` MB. Anything
/// else at that name, a folder, a device or a named pipe, is refused without waiting on it, and so is a file larger
/// than the bound, which is asked its size before a byte is read. Throws `FileRefused`.
std::string ReadWholeFile(const std::filesystem::path& path, std::uint64_t mostMegabytes);
/// The same as bytes, for a reader that takes them so, which need not be copied.
std::vector<unsigned char> ReadWholeFileBytes(const std::filesystem::path& path, std::uint64_t mostMegabytes);

}  // namespace Engine
