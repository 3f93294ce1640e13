/* Loaded into the game by scripts/faults/disk: the rename of a file whose whole path begins with KILLED_AT_RENAME_OF
 * kills the process instead, as a kill between that file's write and its rename would. Every other call goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

int rename(const char* from, const char* to) {
    const char* killedAt = getenv("KILLED_AT_RENAME_OF");
    if (killedAt != NULL && *killedAt != '\0' && strncmp(from, killedAt, strlen(killedAt)) == 0) raise(SIGKILL);
    int (*real)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    return real(from, to);
}
