#pragma once

#include <sys/resource.h>

#include <csignal>

/// While it lives no file of this process can grow beyond `bytes`, as on a disk that has no more room.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        const rlimit none{bytes, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }

private:
    void (*_handler)(int);
    rlimit _limit{};
};
