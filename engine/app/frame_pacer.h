#pragma once

#include <algorithm>
#include <cmath>

#include "engine/app/time.h"

namespace Engine {

/// Turns the time that passes into whole frames of 1/60 s.
class FramePacer {
public:
    /// A machine that cannot keep up with this many frames a picture plays in slow motion.
    static constexpr int kMostFramesPerPicture = 5;

    /// The frames of one picture, for a window that aims for that many pictures a second.
    static int FramesPerPicture(int picturesPerSecond) {
        const float pictureTime = 1.0f / static_cast<float>(std::max(picturesPerSecond, 1));
        const auto frames = static_cast<int>(std::lround(pictureTime / Time::kFixedDeltaTime));
        return std::clamp(frames, 1, kMostFramesPerPicture);
    }

    /// The frames to run now that `seconds` more have passed.
    int TakeFrames(double seconds) {
        _owed += seconds / Time::kFixedDeltaTime;
        const int frames = static_cast<int>(std::min<double>(_owed + kEarliness, kMostFramesPerPicture));
        _owed -= frames;
        if (_owed >= 1 - kEarliness) _owed = 0;
        return frames;
    }

    /// How long after the last `TakeFrames` that many frames are due.
    double SecondsUntil(int frames) const { return (frames - _owed) * Time::kFixedDeltaTime; }

private:
    /// A frame may run this share of its time early, so that a timer's jitter does not make it 0 frames, then 2.
    static constexpr double kEarliness = 0.25;

    double _owed = 0;
};

}  // namespace Engine
