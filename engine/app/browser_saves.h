#pragma once

#include <string>

namespace Engine {

/// Keeps the save folder in the browser's own storage. After every picture the page copies the files that its frames
/// changed, and hands them to the browser's database in one transaction, so that what it keeps is the state between
/// two frames. When the browser refuses, as a full disk does on the desktop, the failure is logged once and the
/// player's notice stands until a write goes through again; the files stay in memory meanwhile, and the page asks
/// again each second. What the page warns of at the start (a browser that keeps nothing, a second tab that nothing
/// keeps off the save) is shown for a while over the first scenes.
class BrowserSaves {
public:
    /// Call between pictures, when no frame is under way.
    void AfterFrames();

private:
    /// What the notice says now, or nothing.
    std::string Notice() const;

    std::string _failure;
    std::string _warning;
    float _warnedUntil = -1;
    bool _started = false;
    bool _noticeShown = false;
};

}  // namespace Engine
