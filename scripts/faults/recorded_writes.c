/* Loaded into the game by scripts/faults/power_loss: every write, sync, truncation, removal and renaming of a file
 * whose name begins with RECORDED_WRITES_OF (the save's path), named by its path or relative to a folder's descriptor,
 * is appended to the file RECORDED_WRITES_TO, in the order in which the game made them, with the bytes written. Each
 * record is a kind ('W' write, 'S' sync, 'T' truncation, 'U' removal, 'R' renaming), the name's length and the name
 * (two of each for a renaming), and for a write or a truncation the offset or the length and then the bytes, all
 * numbers as 64 bits of this machine's order. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static pthread_mutex_t mutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
static int record = -1;

/* Whether the descriptor's file is recorded; its whole name goes to `path`. */
static int recorded_name(const char* name) {
    const char* prefix = getenv("RECORDED_WRITES_OF");
    return prefix != NULL && strncmp(name, prefix, strlen(prefix)) == 0;
}

static int recorded(int descriptor, char* path, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, size - 1);
    if (length < 0) return 0;
    path[length] = '\0';
    return recorded_name(path);
}

static ssize_t (*real_write)(int, const void*, size_t);

static void put(const void* bytes, size_t size) {
    if (record < 0) {
        const char* to = getenv("RECORDED_WRITES_TO");
        if (to == NULL) return;
        record = open(to, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (record < 0) return;
    }
    if (real_write == NULL) real_write = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    for (const char* at = bytes; size > 0;) {
        const ssize_t written = real_write(record, at, size);
        if (written <= 0) abort(); /* a record with a gap would mislead */
        at += written;
        size -= (size_t)written;
    }
}

static void put_number(int64_t number) { put(&number, sizeof number); }

static void put_name(const char* name) {
    put_number((int64_t)strlen(name));
    put(name, strlen(name));
}

static void put_write(const char* path, const void* bytes, int64_t offset, ssize_t written) {
    if (written <= 0) return;
    put("W", 1);
    put_name(path);
    put_number(offset);
    put_number(written);
    put(bytes, (size_t)written);
}

/* A write at an offset, by the named call. */
static ssize_t written_at(const char* name, int descriptor, const void* bytes, size_t size, off_t offset) {
    ssize_t (*real)(int, const void*, size_t, off_t) = dlsym(RTLD_NEXT, name);
    char path[4096];
    if (!recorded(descriptor, path, sizeof path)) return real(descriptor, bytes, size, offset);
    pthread_mutex_lock(&mutex);
    const ssize_t written = real(descriptor, bytes, size, offset);
    const int error = errno;
    put_write(path, bytes, offset, written);
    pthread_mutex_unlock(&mutex);
    errno = error;
    return written;
}

ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset) {
    return written_at("pwrite", descriptor, bytes, size, offset);
}
ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off_t offset) {
    return written_at("pwrite64", descriptor, bytes, size, offset);
}

ssize_t write(int descriptor, const void* bytes, size_t size) {
    if (real_write == NULL) real_write = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    char path[4096];
    if (descriptor <= 2 || descriptor == record || !recorded(descriptor, path, sizeof path)) {
        return real_write(descriptor, bytes, size);
    }
    pthread_mutex_lock(&mutex);
    const off_t offset = lseek(descriptor, 0, SEEK_CUR);
    const ssize_t written = real_write(descriptor, bytes, size);
    const int error = errno;
    put_write(path, bytes, offset, written);
    pthread_mutex_unlock(&mutex);
    errno = error;
    return written;
}

static int synced(const char* name, int descriptor) {
    int (*real)(int) = dlsym(RTLD_NEXT, name);
    char path[4096];
    if (!recorded(descriptor, path, sizeof path)) return real(descriptor);
    pthread_mutex_lock(&mutex);
    const int status = real(descriptor);
    const int error = errno;
    if (status == 0) {
        put("S", 1);
        put_name(path);
    }
    pthread_mutex_unlock(&mutex);
    errno = error;
    return status;
}

int fsync(int descriptor) { return synced("fsync", descriptor); }
int fdatasync(int descriptor) { return synced("fdatasync", descriptor); }

static int truncated(const char* name, int descriptor, off_t length) {
    int (*real)(int, off_t) = dlsym(RTLD_NEXT, name);
    char path[4096];
    if (!recorded(descriptor, path, sizeof path)) return real(descriptor, length);
    pthread_mutex_lock(&mutex);
    const int status = real(descriptor, length);
    const int error = errno;
    if (status == 0) {
        put("T", 1);
        put_name(path);
        put_number(length);
    }
    pthread_mutex_unlock(&mutex);
    errno = error;
    return status;
}

int ftruncate(int descriptor, off_t length) { return truncated("ftruncate", descriptor, length); }
int ftruncate64(int descriptor, off_t length) { return truncated("ftruncate64", descriptor, length); }

/* A removal of a file, by the named call. */
static int removed(const char* call, const char* name) {
    int (*real)(const char*) = dlsym(RTLD_NEXT, call);
    if (!recorded_name(name)) return real(name);
    pthread_mutex_lock(&mutex);
    const int status = real(name);
    const int error = errno;
    if (status == 0) {
        put("U", 1);
        put_name(name);
    }
    pthread_mutex_unlock(&mutex);
    errno = error;
    return status;
}

int unlink(const char* name) { return removed("unlink", name); }

/* The whole path that `name` names relative to the folder open as `folder`, in `path`. */
static const char* whole_path(int folder, const char* name, char* path, size_t size) {
    if (name[0] == '/' || folder == AT_FDCWD) return name;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    const ssize_t length = readlink(link, path, size / 2);
    if (length < 0) return name;
    snprintf(path + length, size - (size_t)length, "/%s", name);
    return path;
}

int unlinkat(int folder, const char* name, int flags) {
    int (*real)(int, const char*, int) = dlsym(RTLD_NEXT, "unlinkat");
    char path[8192];
    const char* whole = whole_path(folder, name, path, sizeof path);
    if ((flags & AT_REMOVEDIR) != 0 || !recorded_name(whole)) return real(folder, name, flags);
    pthread_mutex_lock(&mutex);
    const int status = real(folder, name, flags);
    const int error = errno;
    if (status == 0) {
        put("U", 1);
        put_name(whole);
    }
    pthread_mutex_unlock(&mutex);
    errno = error;
    return status;
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    int (*real)(int, const char*, int, const char*) = dlsym(RTLD_NEXT, "renameat");
    char fromPath[8192];
    char toPath[8192];
    const char* wholeFrom = whole_path(fromFolder, from, fromPath, sizeof fromPath);
    const char* wholeTo = whole_path(toFolder, to, toPath, sizeof toPath);
    if (!recorded_name(wholeFrom) && !recorded_name(wholeTo)) return real(fromFolder, from, toFolder, to);
    pthread_mutex_lock(&mutex);
    const int status = real(fromFolder, from, toFolder, to);
    const int error = errno;
    if (status == 0) {
        put("R", 1);
        put_name(wholeFrom);
        put_name(wholeTo);
    }
    pthread_mutex_unlock(&mutex);
    errno = error;
    return status;
}
int remove(const char* name) { return removed("remove", name); }

int rename(const char* from, const char* to) {
    int (*real)(const char*, const char*) = dlsym(RTLD_NEXT, "rename");
    if (!recorded_name(from) && !recorded_name(to)) return real(from, to);
    pthread_mutex_lock(&mutex);
    const int status = real(from, to);
    const int error = errno;
    if (status == 0) {
        put("R", 1);
        put_name(from);
        put_name(to);
    }
    pthread_mutex_unlock(&mutex);
    errno = error;
    return status;
}
