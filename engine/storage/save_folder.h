#pragma once

// The layer between the store and the system for the save folder: every call that makes, moves, removes, syncs or looks
// at a name of the save's files goes through here, relative to the descriptor of the folder that the store holds where
// the name lies in it. A name that the store makes is made exclusively and owned: only a name that is still the file
// made there is removed again. Reading a file's bytes goes by its path, as SQLite's reads do.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

/// Which file a name leads to on its disk: the one notion of a file's identity that the store compares.
struct FileIdentity {
    dev_t device = 0;
    ino_t node = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// A name that the store made, or took as its own, and the file that stands there for it.
struct OwnedName {
    std::filesystem::path path;
    FileIdentity identity;
};

/// `{base}.{why}-{number}`.
std::filesystem::path Numbered(const std::filesystem::path& base, std::string_view why, int number);

// Looks by path, which only word a failure, or come before the folder is held.
/// How much room the disk that holds `path` has left: a disk may run out of files, or of bytes, first.
enum class Room { Some, NoBytes, NoFiles };
Room RoomOfTheDisk(const std::filesystem::path& path);
/// The file at `path` is there, and this user may not write it: it is read-only to its owner, who is this user where
/// `owner` is empty, or else named by the system's list of users (or by number).
struct NotWritable {
    std::string owner;
};
std::optional<NotWritable> NotWritableHere(const std::filesystem::path& path);
/// The folders that making `folder` would make, innermost first: those that are not there, not even as a link.
std::vector<std::filesystem::path> MissingFolders(const std::filesystem::path& folder);
void RemoveFolders(const std::vector<std::filesystem::path>& folders);
/// Where `path`, or a folder on its way to it, is a link to nothing: the link, and where it leads.
std::optional<std::pair<std::filesystem::path, std::filesystem::path>> LinkToNothingOn(
    const std::filesystem::path& path);
/// Whether the folder of `path`, as its path names it, was moved or deleted while the game ran.
bool FolderIsGone(const std::filesystem::path& path);

/// Up to `count` bytes of the file at `path` from `at`, fewer where it ends first; none where it cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::uint64_t at = 0,
                                     std::size_t count = std::numeric_limits<std::size_t>::max());

/// The save folder, held for this process: other processes are kept out of it, and out of the save's file wherever a
/// link leads to it. Released by the system however the process ends, so a crash leaves no stale lock.
class SaveFolder {
public:
    using Path = std::filesystem::path;
    /// Throws `StoreError` where the folder cannot be made or used, or another process holds it.
    explicit SaveFolder(const Path& folder);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    /// Holds the file at `path` too, wherever it is, if a file and none is held yet. `StoreError` where another does.
    void TakeFile(const Path& path);
    void LetGoOfFile();

    /// Which file `path` leads to; none where nothing is there, or it cannot be told.
    [[nodiscard]] std::optional<FileIdentity> IdentityOf(const Path& path, bool followLinks = true) const;
    /// The name `path`, and which file stands there now, not following a link: none, where nothing does.
    [[nodiscard]] OwnedName Own(const Path& path) const;
    /// Whether nothing is at `path`, not even a link.
    [[nodiscard]] bool IsFree(const Path& path) const;
    /// Whether `path` is a folder itself, not a link to one.
    [[nodiscard]] bool IsFolder(const Path& path) const;
    [[nodiscard]] std::optional<std::uintmax_t> SizeOf(const Path& path) const;
    /// Where `path` leads now: the file itself, or where the links at the path lead, to the last.
    [[nodiscard]] Path Place(const Path& path) const;
    /// Where SQLite keeps its files for `path`: beside it, or beside the file that a link leads to, by its whole path.
    [[nodiscard]] Path WhereItsFilesLie(const Path& path) const;
    /// None, with `errno` set, where what stands at `path` cannot be told.
    [[nodiscard]] std::optional<struct stat> StatusOf(const Path& path, bool followLinks = true) const;
    [[nodiscard]] std::optional<Path> LinkAt(const Path& path) const;
    /// Whether another process holds a lock on any part of the file at `path`. Asked only while this one holds none,
    /// which closing a descriptor of the file would drop.
    [[nodiscard]] bool IsHeldByAnother(const Path& path) const;

    /// The first number of `Numbered` at which neither a file nor any that SQLite keeps beside it (its log) stands.
    [[nodiscard]] int FreeNumber(const Path& base, std::string_view why) const;
    /// Makes the name that `FreeNumber` gives, as `Make` does: a name that another takes meanwhile is passed over.
    std::error_code MakeNumberedFile(const Path& base, std::string_view why, OwnedName& made, const Path& copyOf = {},
                                     bool secondName = false) const;
    /// The files, not links, that stand at the names `Numbered` gives, in the order of their numbers.
    [[nodiscard]] std::vector<Path> NumberedFiles(const Path& base, std::string_view why) const;

    /// The names in `folder`; none where it cannot be read.
    [[nodiscard]] std::vector<std::string> NamesIn(const Path& folder) const;
    /// Only where the name still leads to the file made there: another program's file in its place is its own.
    void Remove(const OwnedName& made) const;
    void Remove(const Path& path, bool withItsFiles = false) const;
    /// In the place of what stands at `to`.
    std::error_code Move(const Path& from, const Path& to) const;
    /// Only where nothing stands at `to`, as a copy where the two lie on different disks.
    std::error_code MoveToAFreeName(const Path& from, const Path& to) const;
    /// Makes the names in `folder` that were made or changed last survive a power loss.
    void Sync(const Path& folder) const;

    /// Makes the store's own work folder of `fresh`, exclusively, into `work`, and an empty `fresh` file in it. A file
    /// or folder of its name is refused with `std::errc::file_exists`: another program's, or one that the start left.
    std::error_code MakeFresh(const Path& fresh, OwnedName& work) const;
    /// With whatever SQLite keeps beside `fresh`, and its work folder, if that is still the one made.
    void RemoveFresh(const Path& fresh, const OwnedName& work) const;
    /// The one move that puts the synced `fresh` file in the save's `place`: what stands there is kept first as `other`
    /// (or the next free name, if another takes that; not where `other` is empty, or `keptAlready`), as a second name
    /// or else a synced copy, and its log beside it where `moveLog`; the folder is synced, the fresh file takes the
    /// place, and the folder is synced again. Gives the system's reason where any of it fails, the folder as it was.
    std::error_code KeepAndSwap(const Path& place, const Path& fresh, Path& other, bool keptAlready,
                                bool moveLog) const;

    /// Gives the log at `path` `bytes` of room, where the disk has them.
    void HoldRoom(const Path& path, std::int64_t bytes) const;

private:
    /// The descriptor and name to reach `path` by: relative to the folder's where it lies in it, else its whole path.
    [[nodiscard]] std::pair<int, std::string> At(const Path& path) const;
    /// Makes `made`'s name, exclusively, and gives which file it is: an empty file where `copyOf` is empty, or else a
    /// second name of it where `secondName` and the disk has them, or a synced copy (the library's copy would tell a
    /// disk that fills up halfway as a failure to read or write). Gives the system's reason where it cannot.
    std::error_code Make(OwnedName& made, const Path& copyOf, bool secondName) const;

    Path _folder;
    int _descriptor = -1;
    FileIdentity _identity;
    int _file = -1;
};

}  // namespace Engine
