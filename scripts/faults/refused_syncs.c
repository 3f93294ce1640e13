/* Loaded into the game by scripts/faults/disk: fsync and fdatasync fail with EIO, as on a disk whose room beneath its
 * file system has run out, for the files that REFUSED_SYNCS_OF names (whole paths, separated by colons), while the file
 * that REFUSED_SYNCS_WHILE names exists. Where REFUSED_WRITES is set too, their writes fail meanwhile with ENOSPC, as on
 * a full disk. Every other call goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <sys/types.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int refused(int descriptor) {
    const char* names = getenv("REFUSED_SYNCS_OF");
    const char* switched = getenv("REFUSED_SYNCS_WHILE");
    if (names == NULL || switched == NULL || access(switched, F_OK) != 0) return 0;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0) return 0;
    path[length] = '\0';
    for (const char* name = names; *name != '\0';) {
        const char* end = strchr(name, ':');
        const size_t size = end != NULL ? (size_t)(end - name) : strlen(name);
        if (size == (size_t)length && strncmp(name, path, size) == 0) return 1;
        name += end != NULL ? size + 1 : size;
    }
    return 0;
}

int fsync(int descriptor) {
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (!refused(descriptor)) return real(descriptor);
    errno = EIO;
    return -1;
}

int fdatasync(int descriptor) {
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    if (!refused(descriptor)) return real(descriptor);
    errno = EIO;
    return -1;
}

static int writeRefused(int descriptor) {
    return getenv("REFUSED_WRITES") != NULL && refused(descriptor);
}

ssize_t write(int descriptor, const void* bytes, size_t count) {
    ssize_t (*real)(int, const void*, size_t) = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (!writeRefused(descriptor)) return real(descriptor, bytes, count);
    errno = ENOSPC;
    return -1;
}

/* A write at an offset, by the named call, unless it is refused. */
static ssize_t written_at(const char* name, int descriptor, const void* bytes, size_t count, off64_t offset) {
    ssize_t (*real)(int, const void*, size_t, off64_t) =
        (ssize_t (*)(int, const void*, size_t, off64_t))dlsym(RTLD_NEXT, name);
    if (!writeRefused(descriptor)) return real(descriptor, bytes, count, offset);
    errno = ENOSPC;
    return -1;
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    return written_at("pwrite", descriptor, bytes, count, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset) {
    return written_at("pwrite64", descriptor, bytes, count, offset);
}
