#include "engine/storage/store_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>
#include <system_error>

#include "engine/storage/log_layer.h"
#include "engine/storage/save_layout.h"
#include "engine/storage/save_words.h"
#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// The folder, if SQLite can open the save and the files beside it there: it takes paths shorter than the system does.
const fs::path& ShortEnough(const fs::path& folder) {
    std::size_t longest = 0;
    for (const char* suffix : kFileSuffixes) longest = std::max(longest, std::string_view(suffix).size());
    const std::size_t length = (fs::absolute(folder) / kFileName).string().size() + longest;
    if (length > static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname)) {
        throw Unwritable(folder, std::make_error_code(std::errc::filename_too_long));
    }
    return folder;
}

}  // namespace

StoreFile::StoreFile(const fs::path& folder)
    : _folder(ShortEnough(folder)), _path(fs::absolute(folder) / kFileName), _folds(_path) {
    _folder.TakeFile(_path);
}

StoreFile::~StoreFile() {
    if (!_database) return;
    // Closing folds what is left of the log, which the file must still be the game's own to take.
    _folds.End();
    if (!_folds.AsLeft().MayFold(_database.get())) FoldLogOnClose(_database.get(), false);
    if (_takenAway) LeaveTakenAway();
}

void StoreFile::Close() {
    if (_database) FoldLogOnClose(_database.get(), false);
    _folds.End();
    _database.reset();
}

}  // namespace Engine
