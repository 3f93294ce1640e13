#include "engine/storage/save_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>

#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

}  // namespace

fs::path Numbered(const fs::path& base, std::string_view why, int number) {
    return fmt::format("{}.{}-{}", base.string(), why, number);
}

Room RoomOfTheDisk(const fs::path& path) {
    fs::path folder = path;
    std::error_code unknown;
    while (!fs::is_directory(folder, unknown) && folder.has_relative_path()) folder = folder.parent_path();
    struct statvfs disk {};
    if (statvfs(folder.c_str(), &disk) != 0) return Room::Some;
    // Some file systems keep no count of files, and make as many as their room allows.
    if (disk.f_files > 0 && disk.f_favail == 0) return Room::NoFiles;
    return disk.f_bavail == 0 ? Room::NoBytes : Room::Some;
}

std::optional<NotWritable> NotWritableHere(const fs::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ||
        (errno != EACCES && errno != EPERM)) {
        return std::nullopt;
    }
    if (status.st_uid == geteuid()) return NotWritable{};
    passwd user{};
    passwd* found = nullptr;
    std::array<char, 4096> names{};
    if (getpwuid_r(status.st_uid, &user, names.data(), names.size(), &found) == 0 && found != nullptr) {
        return NotWritable{found->pw_name};
    }
    return NotWritable{"number " + std::to_string(status.st_uid)};
}

std::vector<fs::path> MissingFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path path = folder; !path.empty(); path = path.parent_path()) {
        struct stat found {};
        if (lstat(path.c_str(), &found) == 0 || errno != ENOENT) break;
        missing.push_back(path);
        if (path == path.parent_path()) break;
    }
    return missing;
}

void RemoveFolders(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) rmdir(folder.c_str());
}

std::optional<std::pair<fs::path, fs::path>> LinkToNothingOn(const fs::path& path) {
    for (fs::path on = path; !on.empty(); on = on.parent_path()) {
        std::error_code unknown;
        if (fs::is_symlink(fs::symlink_status(on, unknown)) &&
            fs::status(on, unknown).type() == fs::file_type::not_found) {
            return std::pair(on, fs::read_symlink(on, unknown));
        }
        if (on == on.parent_path()) break;
    }
    return std::nullopt;
}

std::optional<std::string> ReadBytes(const fs::path& path, std::uint64_t at, std::size_t count) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> bytes(std::in_place);
    std::array<char, 64 * 1024> part{};
    while (bytes && bytes->size() < count) {
        const std::size_t wanted = std::min(part.size(), count - bytes->size());
        const ssize_t got = pread(descriptor, part.data(), wanted, static_cast<off_t>(at + bytes->size()));
        if (got == 0) break;
        if (got > 0) bytes->append(part.data(), static_cast<std::size_t>(got));
        if (got < 0 && errno != EINTR) bytes.reset();
    }
    close(descriptor);
    return bytes;
}

bool FolderIsGone(const fs::path& path) {
    struct stat folder {};
    return stat(path.parent_path().c_str(), &folder) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

SaveFolder::SaveFolder(const fs::path& folder) : _folder(fs::absolute(folder)) {
    if (const std::optional<std::string> link = DanglingLink(folder)) throw FolderUnusable(folder, *link);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw Unwritable(folder, error);
    // Files are made in it and looked up by name, which takes both.
    if (access(folder.c_str(), W_OK | X_OK) != 0) throw Unwritable(folder, LastError());
    // The folder itself, which cannot be deleted while it holds the save, as a file beside the save could be.
    _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_descriptor < 0) throw Unwritable(folder, LastError());
    struct stat held {};
    if (fstat(_descriptor, &held) == 0) _identity = {held.st_dev, held.st_ino};
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;
    error = LastError();
    close(_descriptor);
    if (error != std::errc::operation_would_block) throw Unwritable(folder, error);
    throw HeldByAnother(folder, true);
}

SaveFolder::~SaveFolder() {
    if (_file >= 0) close(_file);
    close(_descriptor);
}

void SaveFolder::TakeFile(const fs::path& path) {
    // The save may be a link to a file that another folder's save leads to as well, or a second name of it: the file
    // itself is held, as the folder is. Anything but a file is refused when it is opened, and is not touched here.
    const std::optional<struct stat> found = StatusOf(path);
    if (_file >= 0 || !found || !S_ISREG(found->st_mode)) return;
    // Never closed while the database is open: closing a descriptor of the file would drop SQLite's own locks on it.
    const auto [folder, name] = At(path);
    _file = openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_file < 0 || flock(_file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    LetGoOfFile();
    std::error_code unknown;
    throw HeldByAnother(fs::canonical(path, unknown), false);
}

void SaveFolder::LetGoOfFile() {
    if (_file >= 0) close(_file);
    _file = -1;
}

std::pair<int, std::string> SaveFolder::At(const fs::path& path) const {
    const fs::path relative = path.lexically_relative(_folder);
    // A folder moved or deleted in play is gone for the game, which reaches nothing more through its old path.
    struct stat named {};
    if (relative.empty() || relative.is_absolute() || *relative.begin() == ".." || stat(_folder.c_str(), &named) != 0 ||
        FileIdentity{named.st_dev, named.st_ino} != _identity) {
        return {AT_FDCWD, path.string()};
    }
    return {_descriptor, relative.string()};
}

std::optional<struct stat> SaveFolder::StatusOf(const fs::path& path, bool followLinks) const {
    const auto [folder, name] = At(path);
    struct stat found {};
    if (fstatat(folder, name.c_str(), &found, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return found;
}

std::optional<FileIdentity> SaveFolder::IdentityOf(const fs::path& path, bool followLinks) const {
    const std::optional<struct stat> found = StatusOf(path, followLinks);
    return found ? std::optional(FileIdentity{found->st_dev, found->st_ino}) : std::nullopt;
}

OwnedName SaveFolder::Own(const fs::path& path) const {
    return {path, IdentityOf(path, false).value_or(FileIdentity())};
}

bool SaveFolder::IsFree(const fs::path& path) const {
    return !StatusOf(path, false) && (errno == ENOENT || errno == ENOTDIR);
}

bool SaveFolder::IsFolder(const fs::path& path) const {
    const std::optional<struct stat> found = StatusOf(path, false);
    return found && S_ISDIR(found->st_mode);
}

std::optional<std::uintmax_t> SaveFolder::SizeOf(const fs::path& path) const {
    const std::optional<struct stat> found = StatusOf(path);
    return found ? std::optional(static_cast<std::uintmax_t>(found->st_size)) : std::nullopt;
}

std::optional<fs::path> SaveFolder::LinkAt(const fs::path& path) const {
    const auto [folder, name] = At(path);
    std::array<char, 4096> target{};
    const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
    return fs::path(std::string(target.data(), static_cast<std::size_t>(length)));
}

bool SaveFolder::IsHeldByAnother(const fs::path& path) const {
    const auto [folder, name] = At(path);
    const int descriptor = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;  // over the whole file, from its start
    const bool held = descriptor >= 0 && fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    if (descriptor >= 0) close(descriptor);
    return held;
}

fs::path SaveFolder::Place(const fs::path& path) const {
    fs::path place = path;
    // As the system follows them, to a bound that a circle of links reaches.
    for (int links = 0; links < 40; ++links) {
        const std::optional<fs::path> to = LinkAt(place);
        if (!to) break;
        place = to->is_absolute() ? *to : place.parent_path() / *to;
    }
    return place;
}

fs::path SaveFolder::WhereItsFilesLie(const fs::path& path) const {
    std::error_code unknown;
    return Place(path) != path ? fs::canonical(path, unknown) : path;
}

int SaveFolder::FreeNumber(const fs::path& base, std::string_view why) const {
    int number = 1;
    const auto taken = [&](const char* suffix) { return !IsFree(Numbered(base, why, number).string() + suffix); };
    while (std::any_of(kFileSuffixes.begin(), kFileSuffixes.end(), taken)) ++number;
    return number;
}

std::error_code SaveFolder::MakeNumberedFile(const fs::path& base, std::string_view why, OwnedName& made,
                                             const fs::path& copyOf, bool secondName) const {
    for (int number = FreeNumber(base, why);; number = std::max(number + 1, FreeNumber(base, why))) {
        made.path = Numbered(base, why, number);
        const std::error_code error = Make(made, copyOf, secondName);
        if (error != std::errc::file_exists) return error;
    }
}

std::vector<fs::path> SaveFolder::NumberedFiles(const fs::path& base, std::string_view why) const {
    const std::string prefix = fmt::format("{}.{}-", base.filename().string(), why);
    std::multimap<unsigned long, fs::path> found;
    for (const std::string& named : NamesIn(base.parent_path())) {
        const std::string number = named.starts_with(prefix) ? named.substr(prefix.size()) : std::string();
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::optional<struct stat> file = StatusOf(base.parent_path() / named, false);
        if (file && S_ISREG(file->st_mode)) found.emplace(std::stoul(number), base.parent_path() / named);
    }
    std::vector<fs::path> files;
    for (auto& [number, path] : found) files.push_back(std::move(path));
    return files;
}

std::vector<std::string> SaveFolder::NamesIn(const fs::path& folder) const {
    const auto [in, name] = At(folder / ".");
    const int listed = openat(in, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const entries = listed >= 0 ? fdopendir(listed) : nullptr;
    if (entries == nullptr && listed >= 0) close(listed);
    std::vector<std::string> names;
    while (const dirent* entry = entries != nullptr ? readdir(entries) : nullptr) {
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            names.emplace_back(entry->d_name);
    }
    if (entries != nullptr) closedir(entries);
    return names;
}

std::error_code SaveFolder::Make(OwnedName& made, const fs::path& copyOf, bool secondName) const {
    const auto [fromFolder, fromName] = At(copyOf);
    const auto [toFolder, toName] = At(made.path);
    if (!copyOf.empty() && secondName && linkat(fromFolder, fromName.c_str(), toFolder, toName.c_str(), 0) == 0) {
        made.identity = IdentityOf(made.path, false).value_or(FileIdentity());
        return {};
    }
    const int in = copyOf.empty() ? -1 : openat(fromFolder, fromName.c_str(), O_RDONLY | O_CLOEXEC);
    if (!copyOf.empty() && in < 0) return LastError();
    struct stat status {};
    const mode_t mode = in >= 0 && fstat(in, &status) == 0 ? status.st_mode & 07777 : 0644;
    const int out = openat(toFolder, toName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    std::error_code error = out < 0 ? LastError() : std::error_code();
    std::array<char, 64 * 1024> buffer{};
    for (ssize_t count = 0; !error && in >= 0 && (count = read(in, buffer.data(), buffer.size())) != 0;) {
        if (count < 0 && errno != EINTR) error = LastError();
        for (ssize_t written = 0; !error && written < count;) {
            const ssize_t part = write(out, buffer.data() + written, static_cast<std::size_t>(count - written));
            if (part < 0 && errno != EINTR) error = LastError();
            if (part > 0) written += part;
        }
    }
    // A copy is kept in the place of what it copies, which may go once it returns: it is on the disk for good first.
    if (!error && in >= 0 && fsync(out) != 0) error = LastError();
    if (out >= 0 && close(out) != 0 && !error) error = LastError();
    if (in >= 0) close(in);
    // A copy cut short is no copy: the name, made here, is given up again.
    if (error && out >= 0) unlinkat(toFolder, toName.c_str(), 0);
    if (!error) made.identity = IdentityOf(made.path, false).value_or(FileIdentity());
    return error;
}

void SaveFolder::Remove(const OwnedName& made) const {
    if (IdentityOf(made.path, false) == made.identity) Remove(made.path);
}

void SaveFolder::Remove(const fs::path& path, bool withItsFiles) const {
    for (const char* suffix : kFileSuffixes) {
        if (*suffix != '\0' && !withItsFiles) continue;
        const auto [folder, name] = At(path.string() + suffix);
        unlinkat(folder, name.c_str(), 0);
    }
}

std::error_code SaveFolder::Move(const fs::path& from, const fs::path& to) const {
    const auto [fromFolder, fromName] = At(from);
    const auto [toFolder, toName] = At(to);
    return renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code SaveFolder::MoveToAFreeName(const fs::path& from, const fs::path& to) const {
    // A second name is made only where none is, and the first then goes; a disk that has none renames only onto
    // nothing, or (the browser's files, which only the game writes) after a look at whether the name is free.
    const auto [fromFolder, fromName] = At(from);
    const auto [toFolder, toName] = At(to);
    // A second name that a run stopped between the two left is the move half made.
    if (linkat(fromFolder, fromName.c_str(), toFolder, toName.c_str(), 0) == 0 ||
        (errno == EEXIST && IdentityOf(to, false) && IdentityOf(to, false) == IdentityOf(from, false))) {
        return unlinkat(fromFolder, fromName.c_str(), 0) == 0 ? std::error_code() : LastError();
    }
    if (errno == EXDEV) {
        OwnedName copy{to};
        if (const std::error_code error = Make(copy, from, false)) return error;
        if (unlinkat(fromFolder, fromName.c_str(), 0) == 0) return {};
        const std::error_code error = LastError();
        Remove(copy);
        return error;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return LastError();
#ifdef RENAME_NOREPLACE
    if (renameat2(fromFolder, fromName.c_str(), toFolder, toName.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL) return LastError();
#endif
    if (!IsFree(to)) return std::make_error_code(std::errc::file_exists);
    return Move(from, to);
}

void SaveFolder::Sync(const fs::path& folder) const {
    const auto [in, name] = At(folder / ".");
    const int descriptor = openat(in, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

std::error_code SaveFolder::MakeFresh(const fs::path& fresh, OwnedName& work) const {
    const auto [folder, name] = At(fresh.parent_path());
    if (mkdirat(folder, name.c_str(), 0755) != 0) return LastError();
    work = {fresh.parent_path(), IdentityOf(fresh.parent_path(), false).value_or(FileIdentity())};
    OwnedName file{fresh};
    const std::error_code error = Make(file, {}, false);
    if (error) RemoveFresh(fresh, work);
    return error;
}

void SaveFolder::RemoveFresh(const fs::path& fresh, const OwnedName& work) const {
    // Whatever lies in the folder that the store made is its own, or SQLite's for it.
    if (IdentityOf(work.path, false) != work.identity) return;
    Remove(fresh, true);
    const auto [folder, name] = At(work.path);
    unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

std::error_code SaveFolder::KeepAndSwap(const fs::path& place, const fs::path& fresh, fs::path& other, bool keptAlready,
                                        bool moveLog) const {
    const fs::path placeLog = place.string() + "-wal";
    OwnedName kept{other};
    const bool keeps = !other.empty() && !keptAlready;
    std::error_code error = keeps ? Make(kept, place, true) : std::error_code();
    if (error == std::errc::file_exists) error = MakeNumberedFile(place, kKeptOther, kept, place, true);
    if (keeps) other = kept.path;
    const fs::path otherLog = other.string() + "-wal";
    bool movedLog = false;
    // A log goes only beside a file kept: where nothing stood in the place, there is no name to keep it under.
    if (!error && moveLog && !other.empty()) {
        error = MoveToAFreeName(placeLog, otherLog);
        movedLog = !error;
    }
    // The names kept are on the disk before the fresh file takes the place's: a power loss leaves one or the other.
    if (!error && !other.empty()) Sync(place.parent_path());
    if (!error) error = Move(fresh, place);
    if (error) {
        if (movedLog) MoveToAFreeName(otherLog, placeLog);
        if (keeps) Remove(kept);
        return error;
    }
    Sync(place.parent_path());
    return {};
}

void SaveFolder::HoldRoom(const fs::path& path, std::int64_t bytes) const {
    // A descriptor of its own: closing it drops no lock of SQLite's, which takes none on the log.
    const auto [folder, name] = At(path);
    const int descriptor = openat(folder, name.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    posix_fallocate(descriptor, 0, bytes);
    close(descriptor);
}

}  // namespace Engine
