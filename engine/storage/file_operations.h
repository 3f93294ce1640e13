#pragma once

// What the store does to the files of its folder by name: finding, copying, keeping and syncing them.

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine {

/// Whether nothing is at `path`, not even a link.
bool IsFree(const std::filesystem::path& path);

/// The first of `{base}.{why}-1`, `{base}.{why}-2` and on at which neither a file nor any that SQLite keeps beside it
/// (its log, say) stands: where a save, or the log found beside it, is kept under a name that says why.
std::filesystem::path FreeNumberedName(const std::filesystem::path& base, std::string_view why);

/// Makes an empty file at the name that `FreeNumberedName` gives, exclusively, and gives it in `made`: a name that
/// another takes meanwhile is passed over. Gives the system's reason where none can be made.
std::error_code MakeNumberedFile(const std::filesystem::path& base, std::string_view why, std::filesystem::path& made);

/// The files, not links, that stand at the names `FreeNumberedName` gives, in the order of their numbers.
std::vector<std::filesystem::path> NumberedFiles(const std::filesystem::path& base, std::string_view why);

/// Where `path` leads now: the file itself, or where a link at the path leads.
std::filesystem::path Place(const std::filesystem::path& path);

/// Removes the file at `path` and whatever SQLite keeps beside it.
void RemoveWithItsFiles(const std::filesystem::path& path);

/// Copies a file to a name not yet in use, synced before it returns. The library's copy tells a disk that fills up
/// halfway as a failure to read or write; this one gives the system's own reason.
std::error_code CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Keeps the file at `from` under the name `to` as well, as a second name where the disk has them, or as a copy.
std::error_code KeepAs(const std::filesystem::path& from, const std::filesystem::path& to);

/// Makes the names in `folder` that were made or changed last survive a power loss.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace Engine
