#pragma once

#include <string>

namespace Engine {

/// Keeps the save folder in the browser's own storage. After every picture the page copies the files that its frames
/// changed, and hands them to the browser's database in one transaction, so that what it keeps is the state between
/// two frames. When the browser refuses, as a full disk does on the desktop, the player is told once; the files stay
/// in memory meanwhile, and the page asks again each second until the browser takes them.
class BrowserSaves {
public:
    /// Call between pictures, when no frame is under way.
    void AfterFrames();

private:
    std::string _failure;
};

}  // namespace Engine
