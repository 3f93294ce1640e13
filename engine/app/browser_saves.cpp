#include "engine/app/browser_saves.h"

#include <emscripten.h>

#include <utility>

#include "engine/app/log.h"
#include "engine/app/notice.h"
#include "engine/app/time.h"

// The page's side: its write of what changed in the save folder, the browser's message when the last one failed, and
// what it found at the start that the player must know.
EM_JS(void, KeepSaves, (), { Module.keepSaves(); });
EM_JS(int, PageTextSize, (const char* name), {
    const text = Module[UTF8ToString(name)];
    return text ? lengthBytesUTF8(text) + 1 : 0;
});
EM_JS(void, CopyPageText, (const char* name, char* text, int size),
      { stringToUTF8(Module[UTF8ToString(name)], text, size); });
// What the notice shows, for whoever watches the page.
EM_JS(void, ReportNotice, (const char* text), { Module.saveNotice = UTF8ToString(text); });

namespace Engine {
namespace {

constexpr float kSecondsWarned = 12;
constexpr const char* kFailureNotice = "Your progress could not be saved in this browser. The game keeps trying.";

/// A text that the page keeps in `Module[name]`, or nothing.
std::string PageText(const char* name) {
    const int size = PageTextSize(name);
    if (size == 0) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    CopyPageText(name, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

}  // namespace

void BrowserSaves::AfterFrames() {
    if (!std::exchange(_started, true)) {
        _warning = PageText("savesWarning");
        _warnedUntil = Time::Unscaled() + kSecondsWarned;
    }
    const std::string failure = PageText("saveFailure");
    if (!failure.empty() && _failure.empty()) Log::Warning("The browser refused to keep the saved game: " + failure);
    _failure = failure;
    if (!Notice().empty() && !std::exchange(_noticeShown, true)) {
        ShowNoticeWhile([this] {
            std::string text = Notice();
            if (text.empty()) _noticeShown = false;
            ReportNotice(text.c_str());
            return text;
        });
    }
    // The page finds what changed, and waits after a refusal before it asks again.
    KeepSaves();
}

std::string BrowserSaves::Notice() const {
    if (!_failure.empty()) return kFailureNotice;
    if (!_warning.empty() && Time::Unscaled() < _warnedUntil) return _warning;
    return {};
}

}  // namespace Engine
