#pragma once

#include <span>

namespace Engine {

/// Whether the font reader can take these bytes without reading outside them. The reader trusts its input: it follows
/// each offset and count that the file gives, and stops the program on some that make no sense. So the file is checked
/// first, as far as the reader goes: every table lies in the file and adds up to the sum that the file gives for it,
/// and each structure that the reader walks (the character map, the metrics, the outlines and their parts, the
/// kerning) has the room that its counts and offsets claim. A font damaged anywhere in its tables, cut short or with a
/// wrong directory is refused.
bool IsReadableFont(std::span<const unsigned char> bytes);

}  // namespace Engine
