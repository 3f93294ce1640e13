/*
 * Checks how UserDataFolder picks a folder from XDG_DATA_HOME and HOME. Each trial sets both
 * variables through objects that live for one turn of the loop, asks for the folder of "game", and
 * compares the path or expects a std::runtime_error. The old values come back as the turn ends, so
 * no trial sees what another has set.
 */
#include "engine/app/save_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

/// Sets an environment variable, or takes it away, for as long as it lives.
class Environment {
public:
    Environment(const char* name, const char* value) : _name(name) {
        // Copied at once, because the pointer that getenv gives may no longer hold after the
        // setenv or unsetenv below.
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would put the old value back a second time, at its own end.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SaveFolderTest, FollowsTheBaseDirectoryConventionAndIgnoresPathsThatAreNotWhole) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;  // none where no folder can be found
    };
    // "data" is no absolute path, so it counts as if unset and HOME decides; with "home/player"
    // HOME falls out too, and nothing is left to build on.
    const std::array<Case, 6> cases = {{
        {"/data", "/home/player", "/data/game"},
        {nullptr, "/home/player", "/home/player/.local/share/game"},
        {"", "/home/player", "/home/player/.local/share/game"},
        {"data", "/home/player", "/home/player/.local/share/game"},
        {"", "home/player", nullptr},
        {nullptr, nullptr, nullptr},
    }};
    for (const Case& trial : cases) {
        const Environment dataHome("XDG_DATA_HOME", trial.dataHome);
        const Environment home("HOME", trial.home);
        const std::string asked =
            std::string(trial.dataHome ? trial.dataHome : "(none)") + ", " + (trial.home ? trial.home : "(none)");
        if (trial.folder == nullptr) {
            EXPECT_THROW(UserDataFolder("game"), std::runtime_error) << asked;
        } else {
            EXPECT_EQ(UserDataFolder("game"), trial.folder) << asked;
        }
    }
}

}  // namespace
}  // namespace Engine
