#include "engine/app/browser_saves.h"

#include <emscripten.h>

#include <algorithm>
#include <system_error>

#include "engine/app/log.h"
#include "engine/app/notice.h"

// The page's side: its write of the save folder, and the browser's message when the last one failed.
EM_JS(void, KeepSaves, (), { Module.keepSaves(); });
EM_JS(int, SaveFailureSize, (), { return Module.saveFailure ? lengthBytesUTF8(Module.saveFailure) + 1 : 0; });
EM_JS(void, CopySaveFailure, (char* text, int size), { stringToUTF8(Module.saveFailure, text, size); });

namespace Engine {
namespace {

/// The browser's message when the page's last write failed, or nothing.
std::string SaveFailure() {
    const int size = SaveFailureSize();
    if (size == 0) return {};
    std::string message(static_cast<std::size_t>(size), '\0');
    CopySaveFailure(message.data(), size);
    message.resize(message.size() - 1);
    return message;
}

}  // namespace

std::filesystem::file_time_type BrowserSaves::LastChange() const {
    std::filesystem::file_time_type last{};
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(_folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        last = std::max(last, entry->last_write_time(error));
    }
    return last;
}

void BrowserSaves::AfterFrames() {
    const std::string failure = SaveFailure();
    if (!failure.empty() && _failure.empty()) {
        Log::Warning("The browser refused to keep the saved game: " + failure);
        ShowNotice("Your progress could not be saved in this browser. The game keeps trying.");
    }
    _failure = failure;

    // A refused write is asked again once a second, changed or not, until the browser takes it.
    const double now = emscripten_get_now();
    const std::filesystem::file_time_type changed = LastChange();
    const bool retry = !_failure.empty() && now - _askedMs >= kRetryMs;
    if (changed == _written && !retry) return;
    if (!_failure.empty() && !retry) return;
    _written = changed;
    _askedMs = now;
    KeepSaves();
}

}  // namespace Engine
