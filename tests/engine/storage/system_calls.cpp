/*
 * Defines the C library's link, rename, open and sync calls for this program, so that a call made
 * here by those names lands in these functions first. Each looks at the one shared Disk, does what
 * a test has set there, and passes on what it does not refuse to the next definition of the same
 * name. The narrower calls funnel into the wider ones (rename to renameat to renameat2, link to
 * linkat, open to openat), so a setting is handled in one place; open64 goes straight on and heeds
 * only `callOnMaking`. Tests fill in the Disk before the calls it is to affect.
 */
#include "tests/engine/storage/system_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <string_view>

namespace Engine {
namespace {

// RTLD_NEXT searches past the object that holds this code, so the wrapper gets the system's
// function; an ordinary lookup could give the wrapper back and recurse for ever. Callers keep the
// result in a static, one lookup for each place of use.
template <class Call>
Call Real(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

std::string PathOf(int descriptor) {
    std::array<char, 4096> path{};
    // readlink writes no terminating zero, so the string is built from the length it returns; a
    // failure gives an empty path.
    const ssize_t length = readlink(fmt::format("/proc/self/fd/{}", descriptor).c_str(), path.data(), path.size());
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

/// Whether `path` is the one `wanted` names, whole or as a name in its folder.
bool Names(const std::string& wanted, const char* path) {
    if (wanted.empty() || path == nullptr) return false;
    const std::string_view named(path);
    // With "/s/a.db" wanted, "/s/a.db" and "a.db" match but "s/a.db" does not. The added slash
    // keeps "a.db" from matching "/s/aa.db".
    return wanted == named || (named.find('/') == std::string_view::npos && wanted.ends_with("/" + std::string(named)));
}

/// Where `whole` is the name that another program is to make first, makes it, as that program would.
void MakeFirst(const std::string& whole) {
    Disk& disk = TheDisk();
    if (!Names(disk.madeFirst, whole.c_str())) return;
    // Cleared before the file is made, so the setting works once, even if the making fails.
    disk.madeFirst.clear();
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    // O_EXCL leaves a file that already stands there untouched. The real openat is used so that
    // this making does not run the hooks of the wrapper below.
    const int other = real(AT_FDCWD, whole.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (other < 0) return;
    [[maybe_unused]] const ssize_t written = write(other, disk.madeFirstBytes.data(), disk.madeFirstBytes.size());
    close(other);
}

/// Puts a file of another program's at `whole`, in the place of whatever stands there.
void PutThere(const std::string& whole) {
    // Made before the file it replaces goes, so that the two are never the same file on the disk.
    const std::string other = whole + ".another";
    // MakeFirst acts only on the name held in `madeFirst`, so the name is set just for the next
    // line; a name still waiting there is lost.
    TheDisk().madeFirst = other;
    MakeFirst(other);
    static const auto open = Real<int (*)(int, const char*, int, ...)>("openat");
    if (TheDisk().putHeld >= 0) close(TheDisk().putHeld);
    // Opened under its first name, before the rename: the descriptor follows the file, not the
    // name, so it still holds this file once it stands at `whole`.
    TheDisk().putHeld = open(AT_FDCWD, other.c_str(), O_RDONLY | O_CLOEXEC);
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    // The system's own rename, so this move is neither recorded nor refused and sets off no other
    // hook.
    real(other.c_str(), whole.c_str());
}

/// Whether a rename from `whole` is refused; where it is, another program puts a file of its own at the name that
/// `replacedOnRefusal` gives, if any, meanwhile.
bool Refused(const std::string& whole) {
    Disk& disk = TheDisk();
    if (!Names(disk.refusesRenameFrom, whole.c_str())) return false;
    if (!disk.replacedOnRefusal.empty()) PutThere(disk.replacedOnRefusal);
    // Set last, because the calls inside PutThere may change errno. Neither name is cleared, so
    // every later rename from this path is refused too.
    errno = EACCES;
    return true;
}

/// Where `whole` is to be made and is the name that `callOnMaking` gives, runs `call`.
void CallOnMaking(const std::string& whole, int flags) {
    Disk& disk = TheDisk();
    if ((flags & O_CREAT) == 0 || !Names(disk.callOnMaking, whole.c_str())) return;
    // Cleared before the call runs, so that a call which itself makes this path does not start
    // itself again.
    disk.callOnMaking.clear();
    disk.call();
}

}  // namespace

// Compares inode numbers, without the device, so `path` should be on the same file system as the
// file put there. With nothing held, fstat fails on -1 and the answer is false.
bool Disk::IsPut(const std::string& path) const {
    struct stat put {};
    struct stat found {};
    return fstat(putHeld, &put) == 0 && stat(path.c_str(), &found) == 0 && found.st_ino == put.st_ino;
}

void Disk::LetGoOfPut() {
    if (putHeld >= 0) close(putHeld);
    putHeld = -1;
}

// Built on first use, so a wrapper called while other globals are still being set up finds it
// ready.
Disk& TheDisk() {
    static Disk disk;
    return disk;
}

// With `folder` open on "/tmp/s", "a.db" gives "/tmp/s/a.db". Under AT_FDCWD a relative name comes
// back as it is, and null gives an empty string.
std::string FullPath(int folder, const char* name) {
    if (name == nullptr || *name == '/' || folder == AT_FDCWD) return name != nullptr ? name : "";
    return PathOf(folder) + "/" + name;
}

}  // namespace Engine

using Engine::TheDisk;

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (TheDisk().refusesLinks) {
        errno = EPERM;
        return -1;
    }
    // Recorded before the real call, so the event is there even if the link then fails; a refused
    // link leaves none.
    TheDisk().Record(fmt::format("linked to {}", Engine::FullPath(toFolder, to)));
    static const auto real = Engine::Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int link(const char* from, const char* to) {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    Engine::Disk& disk = TheDisk();
    const std::string whole = Engine::FullPath(toFolder, to);
    // Comes before everything else, so a refused rename leaves no event and puts nothing at the
    // target.
    if (Engine::Refused(Engine::FullPath(fromFolder, from))) return -1;
    // The other file lands after the caller's own checks and just before the real rename. With
    // RENAME_NOREPLACE in `flags` the rename then fails with EEXIST; with 0 it replaces that file.
    if (Engine::Names(disk.putBeforeRenameTo, whole.c_str())) {
        disk.putBeforeRenameTo.clear();
        Engine::PutThere(whole);
    }
    disk.Record(fmt::format("renamed to {}", whole));
    static const auto real = Engine::Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const int renamed = real(fromFolder, from, toFolder, to, flags);
    // _exit runs no destructors or exit handlers and flushes no streams, so what is on the disk is
    // what a sudden end right after the rename would leave.
    if (renamed == 0 && Engine::Names(disk.endsAfterRenameTo, whole.c_str())) _exit(0);
    if (renamed == 0 && Engine::Names(disk.putOnRenameTo, whole.c_str())) {
        disk.putOnRenameTo.clear();
        Engine::PutThere(disk.putThere);
    }
    return renamed;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return renameat2(fromFolder, from, toFolder, to, 0);
}

extern "C" int rename(const char* from, const char* to) {
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
    va_list more;
    va_start(more, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(more, int)) : 0;
    va_end(more);
    // Runs before the real open, so a caller that passes O_EXCL meets the other program's file and
    // gets EEXIST. MakeFirst does not look at the flags, so they are tested here; CallOnMaking
    // tests them itself.
    if ((flags & O_CREAT) != 0) Engine::MakeFirst(Engine::FullPath(folder, path));
    Engine::CallOnMaking(Engine::FullPath(folder, path), flags);
    static const auto real = Engine::Real<int (*)(int, const char*, int, ...)>("openat");
    return real(folder, path, flags, mode);
}

/// SQLite's own opening of its files.
extern "C" int open64(const char* path, int flags, ...) {
    va_list more;
    va_start(more, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(more, int)) : 0;
    va_end(more);
    Engine::CallOnMaking(path, flags);
    static const auto real = Engine::Real<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

extern "C" int open(const char* path, int flags, ...) {
    va_list more;
    va_start(more, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(more, int)) : 0;
    va_end(more);
    return openat(AT_FDCWD, path, flags, mode);
}

extern "C" int fsync(int descriptor) {
    TheDisk().Record("synced " + Engine::PathOf(descriptor));
    static const auto real = Engine::Real<int (*)(int)>("fsync");
    return real(descriptor);
}

// Leaves the same "synced" text as fsync, so the recorded events do not tell the two apart.
extern "C" int fdatasync(int descriptor) {
    TheDisk().Record("synced " + Engine::PathOf(descriptor));
    static const auto real = Engine::Real<int (*)(int)>("fdatasync");
    return real(descriptor);
}
