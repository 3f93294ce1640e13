/* Loaded into the game by scripts/faults/disk: the rename of a file whose whole path begins with KILLED_AT_RENAME_OF
 * kills the process instead, as a kill between that file's write and its rename would; whether the rename names the
 * file by its path, or relative to a folder's descriptor. Every other call goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void KillAt(int folder, const char* from) {
    const char* killedAt = getenv("KILLED_AT_RENAME_OF");
    if (killedAt == NULL || *killedAt == '\0') return;
    char whole[PATH_MAX * 2] = "";
    if (from[0] != '/' && folder != AT_FDCWD) {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
        const ssize_t length = readlink(link, whole, PATH_MAX);
        if (length < 0) return;
        whole[length] = '\0';
        strcat(whole, "/");
    }
    strncat(whole, from, PATH_MAX);
    if (strncmp(whole, killedAt, strlen(killedAt)) == 0) raise(SIGKILL);
}

int rename(const char* from, const char* to) {
    KillAt(AT_FDCWD, from);
    int (*real)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    KillAt(fromFolder, from);
    int (*real)(int, const char*, int, const char*) =
        (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    return real(fromFolder, from, toFolder, to);
}
