/*
 * Wraps the system's file calls through which a save is copied, kept under another name and
 * replaced. MakeFresh prepares an empty file in a work folder, and KeepAndSwap later renames such
 * a file over the save, after keeping the old one by a second name or through CopyFile and moving
 * its log through MoveToAFreeName. The functions share no state but errno, which has to be read
 * straight after the call that failed, before another can change it. Most failures come back as
 * error codes, while removals and folder syncs report nothing.
 */
#include "engine/storage/file_operations.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "engine/storage/save_layout.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

/// Whether a file and all that SQLite keeps beside it are free at `path`.
bool AllFree(const fs::path& path) {
    return std::all_of(kFileSuffixes.begin(), kFileSuffixes.end(),
                       [&path](const char* suffix) { return IsFree(path.string() + suffix); });
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const fs::path& path, bool followLinks) {
    struct stat found {};
    // Without following, a link is identified as itself and not as the file that it leads to.
    if ((followLinks ? stat(path.c_str(), &found) : lstat(path.c_str(), &found)) != 0) return std::nullopt;
    return FileIdentity{found.st_dev, found.st_ino};
}

void OwnedName::Remove() const {
    // A name that is gone gives no identity, which equals no stored one, so nothing is unlinked.
    if (IdentityOf(path, false) == identity) unlink(path.c_str());
}

bool IsFree(const fs::path& path) {
    std::error_code unknown;
    // Only a definite "not found" counts as free. A path that cannot be examined gives another
    // type, and so counts as taken.
    return fs::symlink_status(path, unknown).type() == fs::file_type::not_found;
}

fs::path Numbered(const fs::path& base, std::string_view why, int number) {
    // For `save.db`, `old` and 2 this gives `save.db.old-2`.
    return fmt::format("{}.{}-{}", base.string(), why, number);
}

int FreeNumber(const fs::path& base, std::string_view why) {
    // Gaps are filled: with 1 and 3 taken, the answer is 2. The answer reserves nothing, so the
    // name has to be made exclusively afterwards.
    int number = 1;
    while (!AllFree(Numbered(base, why, number))) ++number;
    return number;
}

std::error_code MakeNumberedFile(const fs::path& base, std::string_view why, OwnedName& made, const fs::path& copyOf) {
    for (int number = FreeNumber(base, why);; ++number) {
        // Checked for each number, since the exclusive creation below guards the main name only,
        // and not a log left beside it.
        if (!AllFree(Numbered(base, why, number))) continue;
        made.path = Numbered(base, why, number);
        std::error_code error;
        if (copyOf.empty()) {
            const int descriptor = open(made.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (descriptor < 0) error = LastError();
            if (descriptor >= 0 && close(descriptor) != 0) error = LastError();
        } else {
            error = CopyFile(copyOf, made.path);
        }
        // Another program took the name between the check and the creation, so the next number is
        // tried. Any other error would meet the next number too, and ends the search.
        if (error == std::errc::file_exists) continue;
        if (error) return error;
        if (const std::optional<FileIdentity> identity = IdentityOf(made.path, false)) made.identity = *identity;
        return {};
    }
}

std::vector<fs::path> NumberedFiles(const fs::path& base, std::string_view why) {
    const std::string prefix = fmt::format("{}.{}-", base.filename().string(), why);
    std::vector<std::pair<unsigned long, fs::path>> found;
    std::error_code unknown;
    for (const auto& entry : fs::directory_iterator(base.parent_path(), unknown)) {
        const std::string name = entry.path().filename();
        const std::string number = name.starts_with(prefix) ? name.substr(prefix.size()) : std::string();
        // Nine digits reach at most 999999999, which fits an unsigned long of 32 bits, so that
        // std::stoul below cannot throw.
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (entry.symlink_status(unknown).type() == fs::file_type::regular) {
            found.emplace_back(std::stoul(number), entry.path());
        }
    }
    // Sorted by the number and not by the name, which would put 10 before 2.
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& [number, path] : found) files.push_back(std::move(path));
    return files;
}

fs::path Place(const fs::path& path) {
    fs::path place = path;
    // As the system follows them, to a bound that a circle of links reaches.
    for (int links = 0; links < 40; ++links) {
        std::error_code unknown;
        if (!fs::is_symlink(fs::symlink_status(place, unknown))) break;
        const fs::path target = fs::read_symlink(place, unknown);
        if (unknown) break;
        // A relative target counts from the folder of the link, not from the working folder:
        // `/a/save` leading to `b/save` gives `/a/b/save`.
        place = target.is_absolute() ? target : place.parent_path() / target;
    }
    return place;
}

void Remove(const fs::path& path) {
    unlink(path.c_str());
}

void RemoveWithItsFiles(const fs::path& path) {
    for (const char* suffix : kFileSuffixes) Remove(path.string() + suffix);
}

std::optional<std::uintmax_t> SizeOf(const fs::path& path) {
    struct stat found {};
    if (stat(path.c_str(), &found) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(found.st_size);
}

bool FolderIsGone(const fs::path& path) {
    struct stat folder {};
    // ENOTDIR means that a part of the path is now a file. Other failures, such as a folder that
    // may not be searched, do not show that it is gone.
    return stat(path.parent_path().c_str(), &folder) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsFolder(const fs::path& path) {
    struct stat found {};
    return lstat(path.c_str(), &found) == 0 && S_ISDIR(found.st_mode);
}

std::error_code MakeFresh(const fs::path& fresh) {
    const fs::path work = fresh.parent_path();
    if (mkdir(work.c_str(), 0755) != 0 && errno != EEXIST) return LastError();
    // EEXIST is let through above for a folder left by an earlier run, but it also comes for a
    // file or a link, which is told apart here.
    if (!IsFolder(work)) return std::make_error_code(std::errc::file_exists);
    // Leftovers go first, or the exclusive open below would fail on them, and an old log would
    // stand beside the new file.
    RemoveWithItsFiles(fresh);
    const int made = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    const std::error_code error = made < 0 || close(made) != 0 ? LastError() : std::error_code();
    // The error is already stored, so rmdir may change errno. It removes only an empty folder, so
    // one that holds anything else stays.
    if (error) rmdir(work.c_str());
    return error;
}

void RemoveFresh(const fs::path& fresh) {
    RemoveWithItsFiles(fresh);
    // Works only once the folder is empty, hence after the files.
    rmdir(fresh.parent_path().c_str());
}

std::error_code MoveToAFreeName(const fs::path& from, const fs::path& to) {
    // A second name is made only where none is, and the first then goes; a disk that has no second names is asked
    // whether the name is free first.
    if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? std::error_code() : LastError();
    // Only these two errors are taken to mean that the disk has no second names. Others, EEXIST
    // among them, are the answer: going on to rename would replace a file at `to`.
    if (errno != EPERM && errno != EOPNOTSUPP) return LastError();
    if (!IsFree(to)) return std::make_error_code(std::errc::file_exists);
    return rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code CopyFile(const fs::path& from, const fs::path& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return LastError();
    struct stat status {};
    // The copy is created with the permission bits of the source, less what the process's umask
    // takes away. A failed fstat gives -1 as a failed open does, so that the line below reads
    // errno for either.
    const int out = fstat(in, &status) == 0
                        ? open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777)
                        : -1;
    std::error_code error = out < 0 ? LastError() : std::error_code();
    std::array<char, 64 * 1024> buffer{};
    for (ssize_t count = 0; !error && (count = read(in, buffer.data(), buffer.size())) != 0;) {
        if (count < 0) {
            // An interrupted read is no failure: the loop simply reads again.
            if (errno != EINTR) error = LastError();
            continue;
        }
        for (ssize_t written = 0; !error && written < count;) {
            // A write may take less than asked: of 65536 bytes read, 40000 may go first, and the
            // next call then starts at 40000 with 25536 left.
            const ssize_t part = write(out, buffer.data() + written, static_cast<std::size_t>(count - written));
            if (part < 0 && errno != EINTR) error = LastError();
            if (part > 0) written += part;
        }
    }
    // A copy is kept in the place of what it copies, which may go once it returns: it is on the disk for good first.
    if (!error && fsync(out) != 0) error = LastError();
    // Closing may be the first to report a failed write, but it does not replace an earlier
    // reason.
    if (out >= 0 && close(out) != 0 && !error) error = LastError();
    close(in);
    // A copy cut short is no copy: the name, made here, is given up again.
    if (error && out >= 0) unlink(to.c_str());
    return error;
}

void SyncFolder(const fs::path& folder) {
    // A folder is synced through a descriptor opened for reading. One that cannot be opened is
    // left unsynced, and the caller is not told.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

std::error_code KeepAndSwap(const fs::path& place, const fs::path& fresh, const fs::path& other, bool keptAlready,
                            bool moveLog) {
    const fs::path placeLog = place.string() + "-wal";
    const fs::path otherLog = other.string() + "-wal";
    // Set only for a name made by this call, so that undoing never removes one that was
    // `keptAlready`.
    std::optional<OwnedName> kept;
    bool movedLog = false;
    std::error_code error;
    if (!other.empty() && !keptAlready) {
        // A second name costs no copying, and the rename below changes only what `place` leads to,
        // so the old file lives on under `other`.
        if (link(place.c_str(), other.c_str()) != 0) error = CopyFile(place, other);
        if (!error) kept = OwnedName{other, IdentityOf(other, false).value_or(FileIdentity())};
    }
    if (!error && moveLog) {
        // Moved before the rename, since SQLite looks for a log of this name beside the file it
        // opens, and the old log does not belong to the fresh file.
        error = MoveToAFreeName(placeLog, otherLog);
        movedLog = !error;
    }
    // The names kept are on the disk before the fresh file takes the place's: a power loss leaves one or the other.
    if (!error && !other.empty()) SyncFolder(place.parent_path());
    if (!error && rename(fresh.c_str(), place.c_str()) != 0) error = LastError();
    if (error) {
        // Undone in the reverse order: the log returns to its file before the kept name goes.
        if (movedLog) MoveToAFreeName(otherLog, placeLog);
        if (kept) kept->Remove();
        return error;
    }
    SyncFolder(place.parent_path());
    return {};
}

Room RoomOfTheDisk(const fs::path& path) {
    fs::path folder = path;
    std::error_code unknown;
    while (!fs::is_directory(folder, unknown) && folder.has_relative_path()) folder = folder.parent_path();
    struct statvfs disk {};
    // A disk that gives no figures is taken to have room, so that no shortage is reported without
    // evidence.
    if (statvfs(folder.c_str(), &disk) != 0) return Room::Some;
    // Some file systems keep no count of files, and make as many as their room allows.
    if (disk.f_files > 0 && disk.f_favail == 0) return Room::NoFiles;
    // f_bavail counts the blocks open to ordinary users, without those reserved for the system.
    return disk.f_bavail == 0 ? Room::NoBytes : Room::Some;
}

std::optional<NotWritable> NotWritableHere(const fs::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return std::nullopt;
    // Other reasons, such as a disk mounted read-only, have nothing to do with the file's owner,
    // and give none here.
    if (errno != EACCES && errno != EPERM) return std::nullopt;
    if (status.st_uid == geteuid()) return NotWritable{};
    // name:password:number:...
    std::ifstream users("/etc/passwd");
    const std::string number = std::to_string(status.st_uid);
    for (std::string line; std::getline(users, line);) {
        const std::size_t name = line.find(':');
        const std::size_t numberAt = name == std::string::npos ? name : line.find(':', name + 1);
        if (numberAt == std::string::npos) continue;
        // In `player:x:1000:1000:` the second colon is at 8 and the third at 13, so the 13 - 8 - 1
        // = 4 characters from 9 are compared. The whole field has to match, so 100 does not pass
        // for 1000.
        if (line.compare(numberAt + 1, line.find(':', numberAt + 1) - numberAt - 1, number) == 0) {
            return NotWritable{line.substr(0, name)};
        }
    }
    // Reached when the list cannot be read or does not name the owner, as with accounts kept
    // elsewhere.
    return NotWritable{"number " + number};
}

}  // namespace Engine
