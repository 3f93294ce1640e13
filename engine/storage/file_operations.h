#pragma once

// What the store does to the files of its folder by name: finding, copying, keeping and syncing them, and the one move
// that puts a fresh file in the save's place. A name that the store makes is made exclusively, and only a name that is
// still the file made there is removed again.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine {

/// Which file a name leads to on its disk: the one notion of a file's identity that the store compares.
struct FileIdentity {
    dev_t device = 0;
    ino_t node = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// Which file `path` leads to, through links where `followLinks`; none where nothing is there, or it cannot be told.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path, bool followLinks = true);

/// A name that the store made, and the file that it made there.
struct OwnedName {
    std::filesystem::path path;
    FileIdentity identity;

    /// Removes the name, if it still leads to the file made there: another program's file in its place is its own.
    void Remove() const;
};

/// Whether nothing is at `path`, not even a link.
bool IsFree(const std::filesystem::path& path);

/// `{base}.{why}-{number}`.
std::filesystem::path Numbered(const std::filesystem::path& base, std::string_view why, int number);

/// The first number of `{base}.{why}-1`, `{base}.{why}-2` and on at which neither a file nor any that SQLite keeps
/// beside it (its log, say) stands: where a save, or the log found beside it, is kept under a name that says why.
int FreeNumber(const std::filesystem::path& base, std::string_view why);

/// Makes the name that `FreeNumber` gives, exclusively, as an empty file or, where `copyOf` is given, as a synced copy
/// of it, and gives it in `made`: a name that another takes meanwhile is passed over. Gives the system's reason where
/// none can be made.
std::error_code MakeNumberedFile(const std::filesystem::path& base, std::string_view why, OwnedName& made,
                                 const std::filesystem::path& copyOf = {});

/// The files, not links, that stand at the names `Numbered` gives, in the order of their numbers.
std::vector<std::filesystem::path> NumberedFiles(const std::filesystem::path& base, std::string_view why);

/// Where `path` leads now: the file itself, or where the links at the path lead, to the last.
std::filesystem::path Place(const std::filesystem::path& path);

/// Removes the file at `path`, where there is one; and with it whatever SQLite keeps beside it.
void Remove(const std::filesystem::path& path);
void RemoveWithItsFiles(const std::filesystem::path& path);

/// The size of the file at `path`; none where there is none, or it cannot be told.
std::optional<std::uintmax_t> SizeOf(const std::filesystem::path& path);

/// Whether the folder of `path` is no longer there: moved or deleted while the game ran.
bool FolderIsGone(const std::filesystem::path& path);

/// Makes an empty `fresh` file in its folder, the store's own work folder, making that where it is missing. A file or
/// a link of the folder's name is another program's, and is refused; what the folder holds is the store's, left by a
/// run that was stopped, and goes.
std::error_code MakeFresh(const std::filesystem::path& fresh);

/// Removes the `fresh` file, whatever SQLite keeps beside it, and its work folder, which then holds nothing.
void RemoveFresh(const std::filesystem::path& fresh);

/// Whether `path` is a folder itself, not a link to one.
bool IsFolder(const std::filesystem::path& path);

/// Moves `from` to `to` where nothing is at `to`; gives the system's reason otherwise.
std::error_code MoveToAFreeName(const std::filesystem::path& from, const std::filesystem::path& to);

/// Copies a file to a name not yet in use, synced before it returns. The library's copy tells a disk that fills up
/// halfway as a failure to read or write; this one gives the system's own reason.
std::error_code CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Makes the names in `folder` that were made or changed last survive a power loss.
void SyncFolder(const std::filesystem::path& folder);

/// The one move that puts the `fresh` file, synced, in the save's `place`: what stands there is first kept as `other`
/// (unless it is empty, where nothing stands there, or `keptAlready`), as a second name of it where the disk has them,
/// or as a synced copy; the log beside it goes beside that where `moveLog`; the folder is synced, the fresh file takes
/// the place, and the folder is synced again. Gives the system's reason where any of that fails, with the folder as it
/// was.
std::error_code KeepAndSwap(const std::filesystem::path& place, const std::filesystem::path& fresh,
                            const std::filesystem::path& other, bool keptAlready, bool moveLog);

/// How much room the disk that holds `path` has left: a disk may run out of files, or of bytes, first.
enum class Room { Some, NoBytes, NoFiles };
Room RoomOfTheDisk(const std::filesystem::path& path);

/// The file at `path` is there, and this user may not write it: it is read-only to its owner, who is this user where
/// `owner` is empty, or else named by the system's list of users (or by number).
struct NotWritable {
    std::string owner;
};
std::optional<NotWritable> NotWritableHere(const std::filesystem::path& path);

}  // namespace Engine
