#pragma once

// The layer between the store and the system for the save folder: every call that makes, moves, removes, syncs or looks
// at a name of the save's files goes through here, relative to the descriptor of the folder that the store holds for
// its process where the name lies in it. A name that the store makes is made exclusively, and held as an owned name;
// only a name that is still the file made there is removed again. What stands in the save's place is moved aside and
// the fresh file put there by one keep-and-swap. Reading a file's bytes goes by its path, as SQLite's reads do; the
// calls that SQLite makes itself are its own.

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

/// A name that the store made, and the file that it made there.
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
/// Whether the folder of `path`, as its path names it, is no longer there: moved or deleted while the game ran.
bool FolderIsGone(const std::filesystem::path& path);

/// Up to `count` bytes of the file at `path` from `at`, fewer where it ends first; none where it cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::uint64_t at = 0,
                                     std::size_t count = std::numeric_limits<std::size_t>::max());

/// The save folder, held for this process: other processes are kept out of it, and out of the save's file wherever a
/// link leads to it. Released by the system however the process ends, so a crash leaves no stale lock.
class SaveFolder {
public:
    /// Makes the folder where it is missing. Throws `StoreError` where it cannot be used, or another process holds it.
    explicit SaveFolder(const std::filesystem::path& folder);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    /// Holds the file at `path` too, wherever it is, if it is one and none is held yet. Throws `StoreError` where
    /// another process holds it.
    void TakeFile(const std::filesystem::path& path);
    /// Lets go of the file that `TakeFile` held, which the save's path no longer leads to.
    void LetGoOfFile();

    /// Which file `path` leads to, through links where `followLinks`; none where nothing is there, or it cannot be
    /// told.
    [[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path,
                                                         bool followLinks = true) const;
    /// Whether nothing is at `path`, not even a link.
    [[nodiscard]] bool IsFree(const std::filesystem::path& path) const;
    /// Whether `path` is a folder itself, not a link to one.
    [[nodiscard]] bool IsFolder(const std::filesystem::path& path) const;
    [[nodiscard]] std::optional<std::uintmax_t> SizeOf(const std::filesystem::path& path) const;
    /// Where `path` leads now: the file itself, or where the links at the path lead, to the last.
    [[nodiscard]] std::filesystem::path Place(const std::filesystem::path& path) const;
    /// Where SQLite keeps its files beside the file at `path`: beside it, or, where `path` is a link, beside the file
    /// that it leads to, by its whole path.
    [[nodiscard]] std::filesystem::path WhereItsFilesLie(const std::filesystem::path& path) const;
    /// What stands at `path`, through links where `followLinks`; none, with `errno` set, where that cannot be told.
    [[nodiscard]] std::optional<struct stat> StatusOf(const std::filesystem::path& path, bool followLinks = true) const;
    /// Where the link at `path` leads; none where it is no link.
    [[nodiscard]] std::optional<std::filesystem::path> LinkAt(const std::filesystem::path& path) const;

    /// The first number of `Numbered` at which neither a file nor any that SQLite keeps beside it (its log, say)
    /// stands: where a save, or the log found beside it, is kept under a name that says why.
    [[nodiscard]] int FreeNumber(const std::filesystem::path& base, std::string_view why) const;
    /// Makes the name that `FreeNumber` gives, as `Make` does, into `made`: a name that another takes meanwhile is
    /// passed over.
    std::error_code MakeNumberedFile(const std::filesystem::path& base, std::string_view why, OwnedName& made,
                                     const std::filesystem::path& copyOf = {}) const;
    /// The files, not links, that stand at the names `Numbered` gives, in the order of their numbers.
    [[nodiscard]] std::vector<std::filesystem::path> NumberedFiles(const std::filesystem::path& base,
                                                                   std::string_view why) const;

    /// The names in `folder`; none where it cannot be read.
    [[nodiscard]] std::vector<std::string> NamesIn(const std::filesystem::path& folder) const;

    /// Removes the name, if it still leads to the file made there: another program's file in its place is its own.
    void Remove(const OwnedName& made) const;
    /// Removes the file at `path`, and whatever SQLite keeps beside it where `withItsFiles`.
    void Remove(const std::filesystem::path& path, bool withItsFiles = false) const;
    /// Moves `from` to `to`, in the place of what stands there.
    std::error_code Move(const std::filesystem::path& from, const std::filesystem::path& to) const;
    /// Moves `from` to `to` only where nothing stands there, as a copy where the two lie on different disks.
    std::error_code MoveToAFreeName(const std::filesystem::path& from, const std::filesystem::path& to) const;
    /// Makes the names in `folder` that were made or changed last survive a power loss.
    void Sync(const std::filesystem::path& folder) const;

    /// Makes the store's own work folder of `fresh`, exclusively, into `work`, and an empty `fresh` file in it. A file
    /// or folder of its name is refused with `std::errc::file_exists`: another program's, or one that the start left.
    std::error_code MakeFresh(const std::filesystem::path& fresh, OwnedName& work) const;
    /// Removes the `fresh` file, whatever SQLite keeps beside it, and its work folder, if that is still the one made.
    void RemoveFresh(const std::filesystem::path& fresh, const OwnedName& work) const;

    /// The one move that puts the `fresh` file, synced, in the save's `place`: what stands there is first kept as
    /// `other` (unless that is empty, where nothing stands there, or `keptAlready`), as a second name of it where the
    /// disk has them, or as a synced copy; the log beside it goes beside that where `moveLog`; the folder is synced,
    /// the fresh file takes the place, and the folder is synced again. Gives the system's reason where any of that
    /// fails, with the folder as it was.
    std::error_code KeepAndSwap(const std::filesystem::path& place, const std::filesystem::path& fresh,
                                const std::filesystem::path& other, bool keptAlready, bool moveLog) const;

    /// Cuts the log at `path` to nothing and gives it `bytes` of room again, in zeros, where the disk has them.
    void HoldRoom(const std::filesystem::path& path, std::int64_t bytes) const;

private:
    /// The descriptor and the name to reach `path` by: relative to the folder's where it lies in the folder, or by the
    /// whole path where a link leads elsewhere.
    [[nodiscard]] std::pair<int, std::string> At(const std::filesystem::path& path) const;
    /// Makes `made`'s name, exclusively, and gives which file it is: an empty file where `copyOf` is empty, or else a
    /// second name of it where `secondName` and the disk has them, or a synced copy (the library's copy would tell a
    /// disk that fills up halfway as a failure to read or write). Gives the system's reason where it cannot.
    std::error_code Make(OwnedName& made, const std::filesystem::path& copyOf, bool secondName) const;

    std::filesystem::path _folder;
    int _descriptor = -1;
    FileIdentity _identity;
    int _file = -1;
};

}  // namespace Engine
