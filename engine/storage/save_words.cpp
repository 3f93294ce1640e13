/*
 * Turns failures and events of the save into the sentences that the player reads. A cause is
 * worded first, as a clause with no full stop, from SQLite's status, the system's error or a look
 * at the disk; the error builders then set it into a full sentence and hand the bare clause to
 * `StoreError` beside it, so that `CannotSave` can put a cause into a sentence of its own. The
 * notices for the start and for play are plain strings, chosen by flags that the caller passes.
 * Nothing is kept between calls, but some causes depend on what the disk shows at the time of the
 * call, not at the time of the failure.
 */
#include "engine/storage/save_words.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <utility>

#include "engine/app/quoted.h"
#include "engine/app/whole_file.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/sql_calls.h"
#include "engine/storage/unfinished_rewrite.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Causes that more than one failure may give.
constexpr const char* kDiskFull = "the disk is full";
constexpr const char* kDiskReadOnly = "the disk is read-only";
constexpr const char* kFileReadOnly = "the file is read-only";
constexpr const char* kHeldByAnother = "another copy of the game is running with it";

/// What the disk that holds `path` lacks, where it lacks room: bytes, or files, of which a disk may run out first.
std::optional<std::string> LackOfRoom(const fs::path& path) {
    // Asked after the failure, so room freed in between gives none here, and the callers fall back
    // on the words for the error code.
    const Room room = RoomOfTheDisk(path);
    if (room == Room::Some) return std::nullopt;
    return room == Room::NoFiles ? "the disk can hold no more files" : kDiskFull;
}

/// Which of the save's files this user may not write, and why, where one may not be: SQLite tells any of them as the
/// save itself being read-only. A run of the game by another user (as root) may have left the log behind.
std::optional<std::string> RefusingFile(const fs::path& file) {
    const std::array<std::pair<const char*, const char*>, 3> parts = {{
        {"", "the file"},
        {"-wal", "the log of its last changes"},
        {"-shm", "the index of its log"},
    }};
    // The first part that is refused is the one told: where both the save and its log are
    // read-only, only the save is named.
    for (const auto& [suffix, what] : parts) {
        const std::string path = file.string() + suffix;
        const std::optional<NotWritable> refused = NotWritableHere(path);
        if (!refused) continue;
        // The save itself needs no path, as the sentence around this names it; a log or an index
        // is named between commas, so that the verb can follow in either case.
        const std::string named = *suffix == '\0' ? std::string(what) : fmt::format("{}, {},", what, Quoted(path));
        if (refused->owner.empty()) return named + " is read-only";
        return fmt::format("{} belongs to another user, {}, and is read-only to you", named, refused->owner);
    }
    return std::nullopt;
}

// Expects `why` as a clause without its full stop, which is added here; the clause alone goes
// along as the second argument.
StoreError CannotBeSavedTo(const fs::path& path, const std::string& why) {
    return StoreError(fmt::format("The game cannot be saved to {}: {}.", Quoted(path.string()), why), why);
}

}  // namespace

std::string Plainly(const SqlError& error) {
    const int status = error.status;
    const int systemError = error.systemError;
    // The system's error is that of its last failed call, which is this one's only where SQLite blames the system.
    const bool bySystem =
        status == SQLITE_IOERR || status == SQLITE_FULL || status == SQLITE_READONLY || status == SQLITE_CANTOPEN;
    // The system's error goes before SQLite's status because it is finer: SQLITE_IOERR with ENOSPC
    // is told as a full disk, where the status alone would give "the disk cannot be written".
    if (bySystem && systemError == ENOSPC) return kDiskFull;
    if (bySystem && systemError == EDQUOT) return "your share of the disk is used up";
    if (bySystem && systemError == EFBIG) return "the save file may not grow";
    if (bySystem && systemError == EROFS) return kDiskReadOnly;
    if (bySystem && (systemError == EACCES || systemError == EPERM)) return kFileReadOnly;
    // Reached where SQLite does not blame the system, or where the system's error is none of those
    // above: SQLITE_FULL with no system error is still told as a full disk.
    switch (status) {
        case SQLITE_FULL:
            return kDiskFull;
        case SQLITE_READONLY:
            return kFileReadOnly;
        case SQLITE_IOERR:
            return "the disk cannot be written";
        // The store's own table puts no constraint on `value`, and a key that is there already is
        // replaced, so a constraint that fails points to a table made with other rules.
        case SQLITE_CONSTRAINT:
            return "the file comes from another version of the game and refuses this one's writes";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "the file is damaged";
        default:
            return error.what();
    }
}

std::string Plainly(const std::error_code& reason) {
    // These comparisons go by the portable meaning of the code, whatever its category. They stand
    // before `WhyThePathFails`, so for these errors the words here win.
    if (reason == std::errc::filename_too_long) return "its name is too long";
    if (reason == std::errc::permission_denied || reason == std::errc::operation_not_permitted) {
        return "you are not allowed into it, or into a folder on its way";
    }
    // Only in these two categories is the number taken for the system's error; the same number in
    // another category would mean something else.
    if (reason.category() == std::generic_category() || reason.category() == std::system_category()) {
        if (std::optional<std::string> words = WhyThePathFails(reason.value())) return *std::move(words);
    }
    if (reason == std::errc::read_only_file_system) return kDiskReadOnly;
    if (reason == std::errc::no_space_on_device) return kDiskFull;
    if (reason == std::errc::file_too_large) return "a file there may not grow so large";
    return reason.message();
}

std::string WhyRefused(const fs::path& file, const SqlError& error) {
    // A refusal may show in SQLite's status or only in the system's error, so either is enough to
    // look at the files. Other failures skip the look, since a read-only file found by chance
    // would be blamed for them.
    const bool isRefused = error.status == SQLITE_READONLY || error.status == SQLITE_CANTOPEN ||
                           error.systemError == EACCES || error.systemError == EPERM;
    // The most telling cause goes first. With SQLITE_CANTOPEN and EACCES over a log that another
    // user owns, this names the log and its owner, where `Plainly` would say only that the file is
    // read-only.
    if (const std::optional<std::string> part = isRefused ? RefusingFile(file) : std::nullopt) return *part;
    // A disk that can make no more files leaves SQLite unable to make the log, which it tells as no more than that.
    const bool mayLackRoom =
        error.status == SQLITE_CANTOPEN || error.status == SQLITE_IOERR || error.status == SQLITE_FULL;
    if (const std::optional<std::string> room = mayLackRoom ? LackOfRoom(file) : std::nullopt) return *room;
    return Plainly(error);
}

std::optional<std::string> DanglingLink(const fs::path& path) {
    const std::optional<std::pair<fs::path, fs::path>> link = LinkToNothingOn(path);
    if (!link) return std::nullopt;
    // The link named may be a folder on the way, not `path` itself.
    return fmt::format("{} is a link to {}, which does not exist", Quoted(link->first.string()),
                       Quoted(link->second.string()));
}

StoreError Unwritable(const fs::path& folder, const std::error_code& reason) {
    // ENOSPC stands for a lack of bytes and a lack of files alike, so the disk is asked which it
    // is. If it has room again by now, the answer is "the disk is full" from `Plainly`.
    const std::string why =
        reason == std::errc::no_space_on_device ? LackOfRoom(folder).value_or(Plainly(reason)) : Plainly(reason);
    return StoreError(fmt::format("The save folder {} cannot be written: {}.", Quoted(folder.string()), why), why);
}

StoreError InTheWay(const fs::path& taken) {
    const std::string why = fmt::format("{} is in the way, and is not the game's to remove", Quoted(taken.string()));
    return StoreError(fmt::format("The saved game cannot be written anew: {}.", why), why);
}

StoreError FolderUnusable(const fs::path& folder, const std::string& why) {
    return StoreError(fmt::format("The save folder {} cannot be used: {}.", Quoted(folder.string()), why), why);
}

StoreError HeldByAnother(const fs::path& path, bool folder) {
    // `folder` changes only the noun in the sentence; the cause is the same for both.
    return StoreError(fmt::format("Another copy of the game is already running with the {} {}.",
                                  folder ? "save folder" : "saved game", Quoted(path.string())),
                      kHeldByAnother);
}

StoreError CannotBeOpened(const fs::path& path, const std::string& why) {
    return StoreError(fmt::format("The saved game {} cannot be opened: {}.", Quoted(path.string()), why), why);
}

StoreError NoSaveCanBeMade(const fs::path& place) {
    return StoreError(fmt::format("No saved game can be made in {}.", Quoted(place.string())),
                      "a new saved game made there cannot be read");
}

// Words the error by its codes alone, without the look at the files and the disk that `WhyRefused`
// takes.
StoreError Refused(const fs::path& path, const SqlError& error) {
    return CannotBeSavedTo(path, Plainly(error));
}

StoreError FolderGone(const fs::path& path) {
    return CannotBeSavedTo(path, "the save folder is gone");
}

StoreError HeldBackByAReader(const fs::path& path) {
    return CannotBeSavedTo(path, "another program is reading the save file");
}

std::string CannotSave(const StoreError& error) {
    // Takes the cause and not the error's whole sentence: a full disk gives "Progress can't be
    // saved: the disk is full."
    return fmt::format("Progress can't be saved: {}.", error.Cause().empty() ? "the disk refuses it" : error.Cause());
}

std::string DamagedNotice(const fs::path& setAside) {
    return fmt::format("The saved game is damaged, so a new one begins. The old file is kept {}.",
                       WhereKept(setAside, false));
}

std::string LogKeptNotice(const fs::path& kept, bool hadNoFile, bool foreign) {
    // Goes before `foreign`, which makes no difference where there was no file to go on from.
    if (hadNoFile) {
        return fmt::format(
            "The saved game was empty or missing, so a new game begins. The last changes found beside it are kept {}.",
            WhereKept(kept, true));
    }
    return fmt::format(
        "The saved game's last changes {}, so it goes on without them: the last stages won may be missing. They are "
        "kept {}.",
        foreign ? "were written for another copy of it" : "are damaged", WhereKept(kept, true));
}

std::string TakenAwayNotice(const fs::path& path, HowTakenAway how) {
    const std::string save = Quoted(path.string());
    const auto said = [](const std::string& what, const char* found) {
        return fmt::format("{} while the game ran, and the next start finds {}.", what, found);
    };
    switch (how) {
        case HowTakenAway::Replaced:
            return said("Another file was put in place of the saved game " + save, "that file");
        case HowTakenAway::WrittenOver:
            return said("The saved game " + save + " was written over by another program", "what it wrote");
        case HowTakenAway::Deleted:
            return said("The saved game " + save + " was deleted", "no saved game");
        // Leaves the switch for the return below it, which names the folder instead of the save.
        case HowTakenAway::FolderGone:
            break;
    }
    return said("The save folder " + Quoted(path.parent_path().string()) + " was moved or deleted", "no saved game");
}

std::string SavedWholeNotice(const fs::path& path, const fs::path& other, bool writtenOver) {
    // Tested before `other` is looked at, so a save that was written over needs a name in `other`;
    // only without this flag does an empty `other` mean that the save was deleted.
    if (writtenOver) {
        return fmt::format(
            "The saved game {} was written over by another program while the game ran, so the game's progress is "
            "saved whole in its place, and what was written there is kept as {}.",
            Quoted(path.string()), Quoted(other.string()));
    }
    if (other.empty()) {
        return fmt::format(
            "The saved game {} was deleted while the game ran, so its progress is saved whole again in its place.",
            Quoted(path.string()));
    }
    return fmt::format(
        "Another file was put in place of the saved game {} while the game ran, so the game's progress is saved whole "
        "in its place, and the other file is kept as {}.",
        Quoted(path.string()), Quoted(other.string()));
}

std::string UnfinishedRewriteNotice(const UnfinishedRewrite& rewrite, bool newGame, const std::string& after) {
    const std::string save = Quoted(rewrite.save.string());
    std::string said;
    if (!rewrite.finished) {
        said = fmt::format(
            "The last run stopped before it had saved the game's progress whole in place of the saved game {}{}", save,
            !after.empty() ? "."
            : newGame      ? ", so a new game begins."
                           : ", so the game goes on from the file that is there: the last stages won may be missing.");
    } else {
        // A finished rewrite holds the game's progress, so `newGame` is not asked here. The kept
        // file is mentioned only where there was one.
        said = fmt::format(
            "The last run stopped while it saved the game's progress whole in place of the saved game {}, so that is "
            "done now: the game goes on from its own progress{}.",
            save,
            rewrite.other.empty()
                ? ""
                : fmt::format(", and the file that was in its place is kept as {}", Quoted(rewrite.other.string())));
    }
    return after.empty() ? said : said + " " + after;
}

}  // namespace Engine
