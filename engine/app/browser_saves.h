#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// Keeps the save folder in the browser's own storage. The page writes the folder there in one transaction of the
/// browser's database, so that what it keeps is the state between two frames; this asks it to after every picture
/// whose frames changed a file, and tells the player once when the browser refuses, as a full disk is told on the
/// desktop. The files stay in memory meanwhile, and the next change tries again.
class BrowserSaves {
public:
    explicit BrowserSaves(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Call between pictures, when no frame is under way.
    void AfterFrames();

private:
    static constexpr double kRetryMs = 1000;

    std::filesystem::file_time_type LastChange() const;

    std::filesystem::path _folder;
    std::filesystem::file_time_type _written{};
    std::string _failure;
    double _askedMs = 0;
};

}  // namespace Engine
