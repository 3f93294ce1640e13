#pragma once

#include <fmt/format.h>

#include <string>

/// Minutes and seconds, as in "01:30".
inline std::string ClockText(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}
