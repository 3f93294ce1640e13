#pragma once

#include <cstddef>

namespace Engine {

/// The bytes that the processor fetches from memory at once, on the desktop and on the phones alike.
inline constexpr std::size_t kCacheLine = 64;

/// Whether the bytes from `first` up to `end` of an object that starts on a cache line lie on one line.
///
/// The checks of a class's layout take its fields' places from `offsetof`. A class with virtual functions, or with
/// fields of its own beside those of its base, is not of standard layout, so the compilers warn there, though both
/// answer it as for any class without virtual bases: the checks silence that warning around themselves alone.
constexpr bool IsOnOneLine(std::size_t first, std::size_t end) {
    return first < end && first / kCacheLine == (end - 1) / kCacheLine;
}

}  // namespace Engine
