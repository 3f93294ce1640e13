#pragma once

// How the save lies in its folder and on the disk, for every part of the store that makes, opens or moves its files.

#include <array>

namespace Engine {

inline constexpr const char* kFileName = "save.db";
/// What SQLite may leave beside the database, and the database itself.
inline constexpr std::array<const char*, 4> kFileSuffixes = {"-wal", "-shm", "-journal", ""};

/// The words that name what is kept beside the save under a numbered name (`save.db.damaged-1`, `save.db.other-1`):
/// a save or a log that could not be read, and a log written over another file or a file found in the save's place.
inline constexpr const char* kKeptDamaged = "damaged";
inline constexpr const char* kKeptOther = "other";

/// The word that named a whole rewrite's fresh file (`save.db.new-1`) before the work folder, which a start finishes.
inline constexpr const char* kFresh = "new";

/// The work folder beside the save's place (`save.db-new`) in which a whole rewrite fills its fresh file, named as
/// SQLite names the files it keeps beside the save: everything in it is the store's own.
inline constexpr const char* kWorkFolder = "-new";

/// The log's format: its head, and the head of each frame, before the page that the frame holds. Its first word is
/// this number, with its last bit saying in which order the words of its sums are.
inline constexpr int kLogHeadBytes = 32;
inline constexpr int kLogFrameHeadBytes = 24;
inline constexpr unsigned kLogMagic = 0x377f0682;

/// The size of a page in a new file: a frame's commit adds about 5 kB of pages to the log in play, against 8 kB in
/// pages of 4 kB, so that the log holds more frames before it must be folded back.
inline constexpr int kPageBytes = 1024;

/// When the log begins again, its file is filled with zeros to this size (see `LogLayer`), more than folding lets it
/// reach, which keeps its room on a full disk for the commits that wait, under 128 kB with a frame past `kMostBytes`.
inline constexpr int kLogBytes = 120 * 1024;

}  // namespace Engine
