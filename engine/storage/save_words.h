#pragma once

// What the player is told about the save, each message written here once: why a folder or a file cannot be used, why
// progress is not saved, and what happened to the save at the start or in play.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/storage/store_value.h"

namespace Engine {

struct SqlError;
struct UnfinishedRewrite;

/// The cause of a failed SQLite call, or what the system's error means for a folder or a file, in a few plain words.
std::string Plainly(const SqlError& error);
std::string Plainly(const std::error_code& reason);

/// Why the save cannot be opened, as plainly as its files and the disk tell it.
std::string WhyRefused(const std::filesystem::path& file, const SqlError& error);

/// Names a link to nothing on the way to `path`, which the start must leave as it is: its drive may not be there yet.
std::optional<std::string> DanglingLink(const std::filesystem::path& path);

/// Why the save folder or the save cannot be used, opened, made or saved to: `InTheWay` names a file that the game did
/// not make under the name that the save is written anew under. `CannotSave` is shown while commits fail.
StoreError Unwritable(const std::filesystem::path& folder, const std::error_code& reason);
StoreError FolderUnusable(const std::filesystem::path& folder, const std::string& why);
StoreError HeldByAnother(const std::filesystem::path& path, bool folder);
StoreError CannotBeOpened(const std::filesystem::path& path, const std::string& why);
StoreError NoSaveCanBeMade(const std::filesystem::path& place);
StoreError InTheWay(const std::filesystem::path& taken);
StoreError Refused(const std::filesystem::path& path, const SqlError& error);
StoreError FolderGone(const std::filesystem::path& path);
StoreError HeldBackByAReader(const std::filesystem::path& path);
std::string CannotSave(const StoreError& error);

/// Logged once a commit goes through after some failed.
inline constexpr const char* kSavedAgain = "The game is saved again.";

/// Where a notice says that the files kept aside stay, after the word "kept": `kept`, and its log where `withLog`, on
/// the desktop; the browser's storage for the page in the browser, whose files the player cannot open.
std::string WhereKept(const std::filesystem::path& kept, bool withLog);

/// What the start tells: the damaged save is kept as `setAside`; the log found beside the save is kept beside a copy of
/// the file as `kept`, since the file was empty or missing, the log was written for another copy, or is damaged.
std::string DamagedNotice(const std::filesystem::path& setAside);
std::string LogKeptNotice(const std::filesystem::path& kept, bool hadNoFile, bool foreign);

enum class HowTakenAway {
    /// Another file was put in its place.
    Replaced,
    /// Another program wrote over it in place.
    WrittenOver,
    Deleted,
    /// Its folder was moved or deleted.
    FolderGone,
};

/// The save at `path` was taken away in play and not written whole in its place since: what the next start finds.
std::string TakenAwayNotice(const std::filesystem::path& path, HowTakenAway how);

/// The save at `path` was replaced in play, by the file now kept as `other`, deleted where that is empty, or written
/// over in place (`writtenOver`); and the game's progress is written whole in its place.
std::string SavedWholeNotice(const std::filesystem::path& path, const std::filesystem::path& other, bool writtenOver);

/// The last run was stopped in a whole rewrite of the save, which the start has finished, or found cut short; `after`
/// is what the start says next, if anything, and `newGame` whether a new game begins.
std::string UnfinishedRewriteNotice(const UnfinishedRewrite& rewrite, bool newGame, const std::string& after);

}  // namespace Engine
