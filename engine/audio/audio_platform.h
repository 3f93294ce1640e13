#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <future>
#include <vector>

/// What the sound of the desktop and of the browser do differently. `audio_desktop.cpp` and `audio_browser.cpp` each
/// define all of it, and the build takes the one of its platform; `audio_output.cpp` holds everything they share.
namespace Engine::AudioPlatform {

/// A device as it was opened, with the attributes its context must be made with. The device is null when there is
/// none; whoever takes it closes it.
struct Opened {
    ALCdevice* device = nullptr;
    const ALCint* attributes = nullptr;
};

/// The machine's own device.
Opened OpenDefault();
/// A device that is heard only through `Render`. Throws where the platform has none.
Opened OpenLoopback();
/// Moves a loopback device on by as many stereo samples as `samples` holds, and writes them there.
void Render(ALCdevice* device, std::vector<float>& samples);

/// Readies a new source to play the game's stereo clips as they were made.
void PrepareSource(ALuint source);
/// Whether a clip's samples are made on a thread of their own, or when it is first played.
std::launch Synthesis();

}  // namespace Engine::AudioPlatform
