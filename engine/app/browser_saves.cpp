#include "engine/app/browser_saves.h"

#include <emscripten.h>

#include "engine/app/log.h"
#include "engine/app/notice.h"

// The page's side: its write of what changed in the save folder, and the browser's message when the last one failed.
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

void BrowserSaves::AfterFrames() {
    const std::string failure = SaveFailure();
    if (!failure.empty() && _failure.empty()) {
        Log::Warning("The browser refused to keep the saved game: " + failure);
        ShowNotice("Your progress could not be saved in this browser. The game keeps trying.");
    }
    _failure = failure;
    // The page finds what changed, and waits after a refusal before it asks again.
    KeepSaves();
}

}  // namespace Engine
