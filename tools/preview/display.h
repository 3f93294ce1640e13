#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Preview {

/// What to put on show, and how to look at it. Angles are in degrees.
struct Display {
    /// Scenes, stages, templates or models, as docs/content/look.md describes.
    std::vector<std::string> items;
    /// How many stand in a row; 0 picks a number that suits the picture.
    int columns = 0;
    /// Leaves every item where its file puts it, so that they form one place.
    bool inPlace = false;
    /// The items' yaw. By default models face the camera and the rest stay as they are.
    std::optional<float> turn;
    /// Switches on what the files leave inactive.
    bool showHidden = false;
    bool ground = true;

    /// Played by every animator that has it.
    std::string clip;
    /// Starts the particle effects, which otherwise wait for the game.
    bool playEffects = false;
    float seconds = 0;

    float pitch = 30;
    float yaw = 0;
    /// By default the camera frames everything.
    std::optional<float> distance;
    std::optional<Engine::Vector3> target;
};

/// Builds the display and a camera in the running application's scene.
void SetUp(const Display& display);

}  // namespace Preview
