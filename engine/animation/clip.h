#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

/// How far a joint is from rest, in the axes of its parent.
struct JointPose {
    Vector3 move;
    Vector3 turn;  ///< Euler angles in degrees.
    Vector3 scale{1, 1, 1};
};

/// The keys of one property of one joint.
struct Track {
    struct Key {
        float time = 0;  ///< A share of the clip's length.
        Vector3 value;
        Vector3 slope;
    };

    int joint = 0;
    Vector3 JointPose::*property = &JointPose::turn;
    std::vector<Key> keys;  ///< At least one, in order of time.
    float phase = 0;        ///< How far ahead of its looping clip the track runs.

    /// Joins the end to the beginning if `loop`, and gives the keys slopes that never overshoot them.
    void Smooth(bool loop);
    Vector3 Sample(float time, bool linear) const;
};

/// A movement of a model's joints, and the animator state that plays it.
struct Clip {
    struct Event {
        float time = 0;  ///< A share of the clip's length.
        std::string name;
    };

    std::string name;
    float length = 1;  ///< Seconds.
    bool loop = false;
    bool linear = false;  ///< Moves evenly between keys, as a wheel does.
    std::vector<Track> tracks;
    std::vector<Event> events;

    std::string trigger;     ///< Starts this state from any other.
    bool locked = false;     ///< Triggers are dropped while it plays.
    int next = -1;           ///< The clip that follows its end; without one the last pose is held.
    bool overlay = false;    ///< What it has no keys for goes on moving as in `next`, which loops.
    std::string blendFloat;  ///< The float that fades this clip, at 0, into `blendTo`, at 1.
    int blendTo = -1;

    /// Writes the properties that have keys, as they are `seconds` into the clip.
    void Sample(float seconds, std::span<JointPose> poses) const;
};

}  // namespace Engine
